// Real rendering through the driver: cleared pixels in a window and in a pbuffer,
// shared objects, the current-* queries, deferred destruction, threads, and the
// addresses eglGetProcAddress gives.
#include "egl_support.h"
#include "settings_key.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using egl_test::Attrib;

// Packed as ReadPixel returns them, red in the high byte of the three. GDI's COLORREF has red in
// the low byte, so window pixels are compared with RGB() and not with these.
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;

class EglRender : public testing::Test {
protected:
    // Deleting the key first clears whatever an earlier run left there, such as a frame time, so
    // the program's own entry of 0 is the one value written for these tests.
    void SetUp() override {
        settings_key::Delete();
        settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    }
    void TearDown() override { settings_key::Delete(); }

    // gtest's ASSERT_ macros need a void function, so an empty list is only recorded as a failure
    // here. The null returned then avoids calling front() on an empty vector, and the test goes on
    // to fail at its EGL calls.
    EGLConfig First(const std::vector<EGLint>& list) {
        const std::vector<EGLConfig> configs = egl_test::Choose(Display.Get(), list);
        EXPECT_FALSE(configs.empty());
        return configs.empty() ? nullptr : configs.front();
    }
    // The contexts made here are mostly not destroyed by the tests. ~TDisplay releases the current
    // one and terminates the display, which marks the rest for deletion.
    EGLContext Context(EGLConfig config, EGLint version, EGLContext share = EGL_NO_CONTEXT) {
        const EGLint list[] = {EGL_CONTEXT_CLIENT_VERSION, version, EGL_NONE};
        const EGLContext context = eglCreateContext(Display.Get(), config, share, list);
        EXPECT_NE(context, EGL_NO_CONTEXT);
        return context;
    }

    egl_test::TDisplay Display;
    // The first test expects eglQuerySurface to report exactly this size, so the two must change
    // together.
    egl_test::TWindow Window{64, 48};
};

void Clear(float red, float green, float blue) {
    // glClear is not limited by the viewport, so the whole surface takes the colour whatever
    // glViewport was given.
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(EglRender, WindowSurfaceShowsTheClearedColourBeforeAndAfterTheSwap) {
    const EGLConfig config =
        First({EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    const EGLContext context = Context(config, 1);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, context));
    EXPECT_EQ(eglGetCurrentContext(), context);
    EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), surface);
    EXPECT_EQ(eglGetCurrentSurface(EGL_READ), surface);
    EXPECT_EQ(eglGetCurrentDisplay(), Display.Get());
    EGLint width = 0;
    EGLint height = 0;
    EXPECT_TRUE(eglQuerySurface(Display.Get(), surface, EGL_WIDTH, &width));
    EXPECT_TRUE(eglQuerySurface(Display.Get(), surface, EGL_HEIGHT, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);

    glViewport(0, 0, width, height);
    Clear(1, 0, 0);
    // (32, 24) is the middle of the 64 by 48 surface, read from the back buffer before any swap.
    EXPECT_EQ(egl_test::ReadPixel(32, 24), kRed);
    // The swap shows it in the window, as GDI reads it (the window's own brush is black).
    EXPECT_TRUE(eglSwapBuffers(Display.Get(), surface));
    EXPECT_EQ(egl_test::WindowPixel(Window.Get(), 5, 5), RGB(255, 0, 0));
    // EGL does not by default promise the back buffer's content after a swap, so the test draws
    // again, in another colour. Blue cannot be left over from the red frame.
    Clear(0, 0, 1);
    EXPECT_EQ(egl_test::ReadPixel(60, 40), kBlue);
}

TEST_F(EglRender, PbufferGetsPixelsOfItsOwn) {
    const EGLConfig config = First({EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE});
    const EGLint size[] = {EGL_WIDTH, 16, EGL_HEIGHT, 8, EGL_NONE};
    const EGLSurface pbuffer = eglCreatePbufferSurface(Display.Get(), config, size);
    ASSERT_NE(pbuffer, EGL_NO_SURFACE);
    EGLint width = 0;
    EXPECT_TRUE(eglQuerySurface(Display.Get(), pbuffer, EGL_WIDTH, &width));
    EXPECT_EQ(width, 16);
    // The pbuffer serves for drawing and reading both, so the read-back below cannot come from the
    // fixture's window.
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), pbuffer, pbuffer, Context(config, 2)));
    glViewport(0, 0, 16, 8);
    Clear(0, 1, 0);
    EXPECT_EQ(egl_test::ReadPixel(8, 4), kGreen);
    // A pbuffer has no front buffer to show: swapping does nothing and succeeds.
    EXPECT_TRUE(eglSwapBuffers(Display.Get(), pbuffer));
}

TEST_F(EglRender, SharedContextsSeeEachOthersTextures) {
    // A list with nothing but its end asks for no attribute, so EGL's defaults decide.
    const EGLConfig config = First({EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    const EGLContext first = Context(config, 2);
    const EGLContext sharing = Context(config, 2, first);
    const EGLContext apart = Context(config, 2);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, first));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves the name; the first bind creates the object. Without it
    // glIsTexture would be false in the sharing context too.
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, sharing));
    EXPECT_TRUE(glIsTexture(texture));
    // All three contexts have the same config, version and surface, so only the share argument can
    // explain why the name is unknown here.
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, apart));
    EXPECT_FALSE(glIsTexture(texture));
    // Objects of one client version are not shared with the other.
    EXPECT_EQ(eglCreateContext(Display.Get(), config, first, nullptr), EGL_NO_CONTEXT);
    // A null attribute list asks for version 1, while `first` is of version 2; that is the
    // mismatch.
    EXPECT_EQ(eglGetError(), EGL_BAD_MATCH);
}

TEST_F(EglRender, ContextsAnswerForTheirVersionConfigAndBinding) {
    const EGLConfig config = First({EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    struct TCase {
        EGLint Asked; // 0: no attribute list
        EGLint Version;
    };
    // The first case passes no list at all and must get version 1, EGL's default, just as when 1
    // is asked for by name.
    for (const TCase c : {TCase{0, 1}, TCase{1, 1}, TCase{2, 2}}) {
        const EGLint list[] = {EGL_CONTEXT_CLIENT_VERSION, c.Asked, EGL_NONE};
        const EGLContext context =
            eglCreateContext(Display.Get(), config, EGL_NO_CONTEXT, c.Asked == 0 ? nullptr : list);
        EGLint value = 0;
        EXPECT_TRUE(eglQueryContext(Display.Get(), context, EGL_CONTEXT_CLIENT_VERSION, &value));
        EXPECT_EQ(value, c.Version);
        EXPECT_TRUE(eglQueryContext(Display.Get(), context, EGL_CONFIG_ID, &value));
        EXPECT_EQ(value, Attrib(Display.Get(), config, EGL_CONFIG_ID));
        EXPECT_TRUE(eglQueryContext(Display.Get(), context, EGL_CONTEXT_CLIENT_TYPE, &value));
        EXPECT_EQ(value, EGL_OPENGL_ES_API);
        EXPECT_TRUE(eglQueryContext(Display.Get(), context, EGL_RENDER_BUFFER, &value));
        // A context has no render buffer until it is bound to a surface: EGL_NONE here,
        // EGL_BACK_BUFFER once the window surface is current.
        EXPECT_EQ(value, EGL_NONE);
        EXPECT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, context));
        EXPECT_TRUE(eglQueryContext(Display.Get(), context, EGL_RENDER_BUFFER, &value));
        EXPECT_EQ(value, EGL_BACK_BUFFER);
        // The swap interval and the waits act on what is current, so they come after
        // eglMakeCurrent.
        EXPECT_TRUE(eglSwapInterval(Display.Get(), 0));
        EXPECT_TRUE(eglWaitClient());
        EXPECT_TRUE(eglWaitGL());
        EXPECT_TRUE(eglWaitNative(EGL_CORE_NATIVE_ENGINE));
        // The context is still current, so its destruction is put off until the next case makes
        // another one current, or, for the last case, until ~TDisplay releases it.
        EXPECT_TRUE(eglDestroyContext(Display.Get(), context));
    }
    EXPECT_EQ(eglQueryAPI(), static_cast<EGLenum>(EGL_OPENGL_ES_API));
    EXPECT_TRUE(eglBindAPI(EGL_OPENGL_ES_API));
}

TEST_F(EglRender, DestroyingWhatIsCurrentWaitsForTheRelease) {
    const EGLConfig config = First({EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    const EGLContext context = Context(config, 1);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, context));
    // Both handles are only marked for deletion while they are current, so the query, the clear
    // and the read-back that follow must still work.
    EXPECT_TRUE(eglDestroySurface(Display.Get(), surface));
    EXPECT_TRUE(eglDestroyContext(Display.Get(), context));
    EXPECT_EQ(eglGetCurrentContext(), context);
    Clear(1, 0, 0);
    EXPECT_EQ(egl_test::ReadPixel(1, 1), kRed);
    EXPECT_TRUE(eglMakeCurrent(Display.Get(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT));
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    // The release above finished both destructions. Surface and context are equally gone by now,
    // and the test fixes which of the two is reported: the context.
    EXPECT_FALSE(eglMakeCurrent(Display.Get(), surface, surface, context));
    EXPECT_EQ(eglGetError(), EGL_BAD_CONTEXT);
}

TEST_F(EglRender, AContextIsCurrentToOneThreadAtATime) {
    const EGLConfig config = First({EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    const EGLContext context = Context(config, 1);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, context));
    EGLint otherError = 0;
    // A value that is neither null nor a real context, so EGL_NO_CONTEXT below can only have been
    // written by the thread.
    EGLContext otherCurrent = reinterpret_cast<EGLContext>(1);
    std::thread other([&] {
        eglMakeCurrent(Display.Get(), surface, surface, context);
        // EGL keeps its error per thread, so it must be fetched here and carried out in a
        // variable; the main thread would see only its own. The join before the checks makes the
        // reads of these variables free of races.
        otherError = eglGetError();
        otherCurrent = eglGetCurrentContext();
        eglReleaseThread();
    });
    other.join();
    EXPECT_EQ(otherError, EGL_BAD_ACCESS);
    EXPECT_EQ(otherCurrent, EGL_NO_CONTEXT);
    EXPECT_TRUE(eglReleaseThread());
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    // Released, it may move to another thread.
    std::thread mover([&] {
        otherError =
            eglMakeCurrent(Display.Get(), surface, surface, context) ? EGL_SUCCESS : eglGetError();
        // Without this the context would still be current to a thread that has ended when the
        // fixture takes the display down.
        eglReleaseThread();
    });
    mover.join();
    EXPECT_EQ(otherError, EGL_SUCCESS);
}

// The file name of the module that holds an address, or an empty string for a null address or one
// in no module. The lookup leaves the module's reference count alone, so nothing has to be freed.
std::wstring ModuleOf(const void* address) {
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (address != nullptr && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                 static_cast<LPCWSTR>(address), &module)) {
        GetModuleFileNameW(module, path, MAX_PATH);
    }
    const std::wstring full = path;
    // With no backslash find_last_of gives npos, and npos + 1 wraps to 0, so the text comes back
    // whole: an empty path stays empty. "a\b.dll" gives "b.dll".
    return full.substr(full.find_last_of(L'\\') + 1);
}

const void* Address(const char* name) {
    return reinterpret_cast<const void*>(eglGetProcAddress(name));
}

TEST_F(EglRender, ProcAddressesComeFromTheLibraryOfTheCurrentVersion) {
    // The test doubles stand in for the GLES libraries wherever the phone layout has
    // none; the driver finds them loaded under their names.
    for (const wchar_t* name : {L"libgles_cm.dll", L"libGLESv2.dll"}) {
        const std::wstring path = std::wstring(QX_TEST_DIR_W) + L"\\" + name;
        // A library already loaded under the name is kept. One loaded here stays for the rest of
        // the process, as its handle is not freed.
        if (GetModuleHandleW(name) == nullptr) {
            ASSERT_NE(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH),
                      nullptr);
        }
    }
    const EGLConfig config = First({EGL_NONE});
    const EGLSurface surface = eglCreateWindowSurface(Display.Get(), config, Window.Get(), nullptr);
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, Context(config, 1)));
    EXPECT_EQ(ModuleOf(Address("glFinish")), L"libgles_cm.dll");
    // The same name is asked for again with a version 2 context current, so a driver that
    // remembered its first answer would fail the next check.
    ASSERT_TRUE(eglMakeCurrent(Display.Get(), surface, surface, Context(config, 2)));
    EXPECT_EQ(ModuleOf(Address("glFinish")), L"libGLESv2.dll");
    EXPECT_EQ(ModuleOf(Address("eglGetError")), L"eglshim_org.dll");
    EXPECT_EQ(Address("glNoSuchFunction"), nullptr);
    EXPECT_EQ(Address(nullptr), nullptr);
}

} // namespace
