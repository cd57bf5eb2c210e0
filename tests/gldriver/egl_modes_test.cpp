// A GL program through the shim and the driver in each mode: the config it gets for
// an OpenGL ES 1 request, and how its swaps are paced.
#include "egl_support.h"
#include "settings_key.h"

#include <gtest/gtest.h>

namespace {

using egl_test::Attrib;

const std::vector<EGLint> kEs1Request = {EGL_RED_SIZE,
                                         4,
                                         EGL_GREEN_SIZE,
                                         4,
                                         EGL_BLUE_SIZE,
                                         4,
                                         EGL_DEPTH_SIZE,
                                         16,
                                         EGL_SURFACE_TYPE,
                                         EGL_WINDOW_BIT,
                                         EGL_RENDERABLE_TYPE,
                                         EGL_OPENGL_ES_BIT,
                                         EGL_NONE};
constexpr int kFrameTime = 20;
constexpr int kSwaps = 10;

void UseMode(int mode) {
    settings_key::Delete();
    settings_key::SetDword(settings_key::ThisProgramPath(), mode);
    settings_key::SetDword(L"FrameTime", kFrameTime);
}

double Now() {
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The driver's own eglChooseConfig, past the shim.
EGLConfig FirstFromDriver(EGLDisplay display, const std::vector<EGLint>& list) {
    using ChooseFn =
        EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*);
    const HMODULE driver = GetModuleHandleW(L"eglshim_org.dll");
    EXPECT_NE(driver, nullptr);
    const auto choose = reinterpret_cast<ChooseFn>(
        reinterpret_cast<void*>(GetProcAddress(driver, "eglChooseConfig")));
    EXPECT_NE(choose, nullptr);
    EXPECT_NE(reinterpret_cast<void*>(choose), reinterpret_cast<void*>(&eglChooseConfig));
    EGLConfig config = nullptr;
    EGLint count = 0;
    EXPECT_TRUE(choose(display, list.data(), &config, 1, &count));
    EXPECT_EQ(count, 1);
    return config;
}

// A window surface and an OpenGL ES 1 context on the program's first config, current.
class TScene {
public:
    explicit TScene(EGLDisplay display) : Display_(display) {
        EGLint count = 0;
        EXPECT_TRUE(eglChooseConfig(display, kEs1Request.data(), &Config, 1, &count));
        Surface = eglCreateWindowSurface(display, Config, Window_.Get(), nullptr);
        Context = eglCreateContext(display, Config, EGL_NO_CONTEXT, nullptr);
        EXPECT_NE(Surface, EGL_NO_SURFACE);
        EXPECT_NE(Context, EGL_NO_CONTEXT);
        EXPECT_TRUE(eglMakeCurrent(display, Surface, Surface, Context));
    }
    ~TScene() {
        eglMakeCurrent(Display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(Display_, Context);
        eglDestroySurface(Display_, Surface);
    }

    // Milliseconds the swaps took.
    double Swap(int swaps) {
        const double start = Now();
        for (int i = 0; i < swaps; ++i) {
            EXPECT_TRUE(eglSwapBuffers(Display_, Surface));
        }
        return Now() - start;
    }

    EGLConfig Config = nullptr;
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;

private:
    egl_test::TWindow Window_;
    EGLDisplay Display_;
};

class EglModes : public testing::Test {
protected:
    void TearDown() override { settings_key::Delete(); }
};

TEST_F(EglModes, ModeZeroGetsWhatTheDriverGivesForTheProgramsOwnList) {
    UseMode(0);
    const egl_test::TDisplay display;
    const std::vector<EGLConfig> got = egl_test::Choose(display.Get(), kEs1Request);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), FirstFromDriver(display.Get(), kEs1Request));
    EXPECT_EQ(Attrib(display.Get(), got.front(), EGL_DEPTH_SIZE), 16);
}

void* Export(const wchar_t* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name));
}

void* ProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The driver answers every name with a function of its own, the shim's three too: for those
// the program gets the shim's, for the rest the driver's.
TEST_F(EglModes, ProcAddressGivesTheShimsThreeAndTheDriversOthers) {
    for (const char* name : {"eglChooseConfig", "eglCreateWindowSurface", "eglSwapBuffers"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ProcAddress(name), Export(L"libEGL.dll", name));
        EXPECT_NE(ProcAddress(name), Export(L"eglshim_org.dll", name));
    }
    EXPECT_EQ(ProcAddress("eglGetDisplay"), Export(L"eglshim_org.dll", "eglGetDisplay"));
    void* const drawTexture = ProcAddress("glDrawTexiOES");
    EXPECT_NE(drawTexture, nullptr);
    EXPECT_EQ(drawTexture, Export(L"libgles_cm.dll", "glDrawTexiOES"));
    EXPECT_EQ(ProcAddress(nullptr), nullptr);
}

struct TPacedMode {
    int Mode;
    // The thread's error after swapping a surface destroyed while current: the
    // driver's eglSwapBuffers fails with EGL_BAD_SURFACE, and the eglWaitClient the
    // shim calls after it in mode 2 leaves EGL_BAD_CURRENT_SURFACE.
    EGLint ErrorAfterSwappingAGoneSurface;
};

void PrintTo(const TPacedMode& c, std::ostream* out) {
    *out << "mode " << c.Mode;
}

class EglPacedModes : public EglModes, public testing::WithParamInterface<TPacedMode> {};

TEST_P(EglPacedModes, RaiseTheConfigToFiveSixFiveDepth24) {
    UseMode(GetParam().Mode);
    const egl_test::TDisplay display;
    const std::vector<EGLConfig> got = egl_test::Choose(display.Get(), kEs1Request);
    ASSERT_FALSE(got.empty());
    EXPECT_GE(Attrib(display.Get(), got.front(), EGL_RED_SIZE), 5);
    EXPECT_GE(Attrib(display.Get(), got.front(), EGL_GREEN_SIZE), 6);
    EXPECT_GE(Attrib(display.Get(), got.front(), EGL_BLUE_SIZE), 5);
    EXPECT_GE(Attrib(display.Get(), got.front(), EGL_DEPTH_SIZE), 24);
}

TEST_P(EglPacedModes, SpaceSwapsByTheFrameTime) {
    UseMode(GetParam().Mode);
    const egl_test::TDisplay display;
    TScene scene(display.Get());
    const double took = scene.Swap(kSwaps);
    std::printf("mode %d: %d swaps in %.1f ms\n", GetParam().Mode, kSwaps, took);
    // The shim reads a millisecond clock: a period it counts as the frame time may be
    // up to a millisecond shorter on this finer one, once over the run.
    EXPECT_GE(took, (kSwaps - 1) * kFrameTime - 1);
}

TEST_P(EglPacedModes, WaitForTheClientAfterTheSwapInModeTwoOnly) {
    UseMode(GetParam().Mode);
    const egl_test::TDisplay display;
    TScene scene(display.Get());
    EXPECT_TRUE(eglDestroySurface(display.Get(), scene.Surface));
    eglGetError();
    EXPECT_FALSE(eglSwapBuffers(display.Get(), scene.Surface));
    EXPECT_EQ(eglGetError(), GetParam().ErrorAfterSwappingAGoneSurface);
}

INSTANTIATE_TEST_SUITE_P(Modes, EglPacedModes,
                         testing::Values(TPacedMode{1, EGL_BAD_SURFACE},
                                         TPacedMode{2, EGL_BAD_CURRENT_SURFACE},
                                         TPacedMode{3, EGL_BAD_SURFACE}),
                         [](const testing::TestParamInfo<TPacedMode>& info) {
                             return "Mode" + std::to_string(info.param.Mode);
                         });

} // namespace
