// Every failure of the EGL entry points gives its EGL error code, per thread, and
// nothing crashes: made-up, stale and mixed-up handles, uninitialised displays,
// unknown attributes, bad windows and mismatched bindings.
#include "egl_support.h"
#include "settings_key.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using egl_test::TWindow;

// Names no renderable type, so EGL's default of OpenGL ES 1 applies.
constexpr EGLint kEs1Window[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_NONE};

// A display with a config, a window surface and a context on it, each made on first use.
class TObjects {
public:
    // The settings are written before the first EGL call made through this object, since the
    // display is not opened until Display() is called.
    TObjects() {
        // The shim passes requests through untouched in mode 0.
        settings_key::Delete();
        settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    }
    ~TObjects() {
        // Unbinds first, because EGL keeps a current context and its surfaces alive past
        // eglTerminate until they are released. The results are ignored, as a case may already
        // have terminated the display. Window_ is destroyed after this body, so the surface goes
        // before its window.
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(Display());
        settings_key::Delete();
    }

    // Initialises the display on the first call alone. After Terminate() the handle is still
    // remembered, so this returns the terminated display without initialising it again, which the
    // cases ending in AfterTerminate depend on.
    EGLDisplay Display() {
        if (Display_ == EGL_NO_DISPLAY) {
            Display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            eglInitialize(Display_, nullptr, nullptr);
        }
        return Display_;
    }
    EGLConfig Config() {
        if (Config_ == nullptr) {
            EGLint count = 0;
            // Room for one, so this is the first config in EGL's order. If none is found Config_
            // stays null and the next call tries again.
            eglChooseConfig(Display(), kEs1Window, &Config_, 1, &count);
        }
        return Config_;
    }
    // A config of another pixel format than Config().
    EGLConfig OtherConfig() {
        // Compares the pixel format index, not the handle, as two different configs might name the
        // same format. Gives null when all configs have the format of Config().
        for (EGLConfig config : egl_test::AllConfigs(Display())) {
            if (egl_test::Attrib(Display(), config, EGL_NATIVE_VISUAL_ID) !=
                egl_test::Attrib(Display(), Config(), EGL_NATIVE_VISUAL_ID)) {
                return config;
            }
        }
        return nullptr;
    }
    HWND Window() { return Window_.Get(); }
    // The handle is remembered even after eglDestroySurface, so later calls return the stale
    // handle and do not make a new surface. DestroySurfaceTwice needs exactly that.
    EGLSurface Surface() {
        if (Surface_ == EGL_NO_SURFACE) {
            Surface_ = eglCreateWindowSurface(Display(), Config(), Window(), nullptr);
        }
        return Surface_;
    }
    // Made without attributes, so it is an OpenGL ES 1 context that shares with no other. Like the
    // surface, its handle stays remembered after it has been destroyed.
    EGLContext Context() {
        if (Context_ == EGL_NO_CONTEXT) {
            Context_ = eglCreateContext(Display(), Config(), EGL_NO_CONTEXT, nullptr);
        }
        return Context_;
    }
    // Leaves the remembered handles in place, now stale. A case that needs a config or surface
    // afterwards has to fetch it before this call.
    void Terminate() { eglTerminate(Display()); }

private:
    // The one member that owns something by itself; the handles below are released through
    // eglTerminate.
    TWindow Window_;
    EGLDisplay Display_ = EGL_NO_DISPLAY;
    EGLConfig Config_ = nullptr;
    EGLSurface Surface_ = EGL_NO_SURFACE;
    EGLContext Context_ = EGL_NO_CONTEXT;
};

// Made-up handles that no EGL or window call has given out. Each case passes one of them next to
// valid arguments, so that the error can be traced to that single argument.
const EGLDisplay kBadDisplay = reinterpret_cast<EGLDisplay>(0x1234);
const EGLConfig kBadConfig = reinterpret_cast<EGLConfig>(0x7FFFFFFF);
const EGLSurface kBadSurface = reinterpret_cast<EGLSurface>(0x1234);
const EGLContext kBadContext = reinterpret_cast<EGLContext>(0x1234);
const HWND kBadWindow = reinterpret_cast<HWND>(0xBAD0);
// Used as an attribute key that EGL has to refuse.
constexpr EGLint kUnknown = 0x1234;

// One failing call with the error it must leave. Call is a plain function pointer, so the lambdas
// cannot capture and get all they need from TObjects.
struct TErrorCase {
    const char* Name;
    EGLint Error;
    // Makes the failing call; true when it returned its failure value.
    bool (*Call)(TObjects&);
};

// Each case gets fresh objects, so it may terminate the display or destroy things without touching
// the next one. Objects named in a call's arguments are made before that call starts, which leaves
// its own error as the last one.
const TErrorCase kCases[] = {
    // Bad display.
    {"InitializeMadeUpDisplay", EGL_BAD_DISPLAY,
     [](TObjects&) { return !eglInitialize(kBadDisplay, nullptr, nullptr); }},
    {"QueryStringNoDisplay", EGL_BAD_DISPLAY,
     [](TObjects&) { return eglQueryString(EGL_NO_DISPLAY, EGL_VENDOR) == nullptr; }},
    {"ChooseConfigMadeUpDisplay", EGL_BAD_DISPLAY,
     [](TObjects&) {
         // The count pointer is valid, since a null one is an error of its own, as
         // ChooseConfigWithoutCountPointer shows.
         EGLint count = 0;
         return !eglChooseConfig(kBadDisplay, kEs1Window, nullptr, 0, &count);
     }},
    {"ConfigPassedAsDisplay", EGL_BAD_DISPLAY,
     [](TObjects& o) { return !eglTerminate(static_cast<EGLDisplay>(o.Config())); }},
    {"CreateWindowSurfaceMadeUpDisplay", EGL_BAD_DISPLAY,
     [](TObjects& o) {
         // The config and window are real and belong to an initialised display, leaving the
         // display argument as the one thing wrong.
         return eglCreateWindowSurface(kBadDisplay, o.Config(), o.Window(), nullptr) ==
                EGL_NO_SURFACE;
     }},
    // Display not initialised.
    {"GetConfigsAfterTerminate", EGL_NOT_INITIALIZED,
     [](TObjects& o) {
         o.Display();
         o.Terminate();
         EGLint count = 0;
         // Display() hands back the remembered handle here: a known display, but no longer
         // initialised, hence a different error from a made-up one.
         return !eglGetConfigs(o.Display(), nullptr, 0, &count);
     }},
    {"CreateContextAfterTerminate", EGL_NOT_INITIALIZED,
     [](TObjects& o) {
         // Taken before Terminate(), since Config() could no longer choose one on a terminated
         // display.
         const EGLConfig config = o.Config();
         o.Terminate();
         return eglCreateContext(o.Display(), config, EGL_NO_CONTEXT, nullptr) == EGL_NO_CONTEXT;
     }},
    {"QuerySurfaceAfterTerminate", EGL_NOT_INITIALIZED,
     [](TObjects& o) {
         // Made while the display is still initialised; the query then has a surface that did
         // exist.
         const EGLSurface surface = o.Surface();
         o.Terminate();
         EGLint value = 0;
         return !eglQuerySurface(o.Display(), surface, EGL_WIDTH, &value);
     }},
    // Bad config.
    {"GetConfigAttribNullConfig", EGL_BAD_CONFIG,
     [](TObjects& o) {
         EGLint value = 0;
         return !eglGetConfigAttrib(o.Display(), nullptr, EGL_RED_SIZE, &value);
     }},
    {"GetConfigAttribConfigPastTheLast", EGL_BAD_CONFIG,
     [](TObjects& o) {
         // Treats config handles as numbers counted from 1: with 12 configs the value is 13, the
         // first one past the end.
         const std::uintptr_t past = egl_test::AllConfigs(o.Display()).size() + 1;
         EGLint value = 0;
         return !eglGetConfigAttrib(o.Display(), reinterpret_cast<EGLConfig>(past), EGL_RED_SIZE,
                                    &value);
     }},
    {"CreateWindowSurfaceMadeUpConfig", EGL_BAD_CONFIG,
     [](TObjects& o) {
         return eglCreateWindowSurface(o.Display(), kBadConfig, o.Window(), nullptr) ==
                EGL_NO_SURFACE;
     }},
    {"CreateContextMadeUpConfig", EGL_BAD_CONFIG,
     [](TObjects& o) {
         return eglCreateContext(o.Display(), kBadConfig, EGL_NO_CONTEXT, nullptr) ==
                EGL_NO_CONTEXT;
     }},
    // Bad attribute.
    {"ChooseConfigUnknownKey", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         // The unknown key comes second, after a valid pair, so checking the first key alone would
         // not catch it.
         const EGLint list[] = {EGL_RED_SIZE, 5, kUnknown, 1, EGL_NONE};
         EGLint count = 0;
         return !eglChooseConfig(o.Display(), list, nullptr, 0, &count);
     }},
    {"GetConfigAttribUnknown", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         EGLint value = 0;
         return !eglGetConfigAttrib(o.Display(), o.Config(), kUnknown, &value);
     }},
    {"CreateContextVersionThree", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         // The key is a known one; it is the version 3 that has to be refused, and with the
         // attribute error.
         const EGLint list[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
         return eglCreateContext(o.Display(), o.Config(), EGL_NO_CONTEXT, list) == EGL_NO_CONTEXT;
     }},
    {"CreateWindowSurfaceUnknownKey", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         const EGLint list[] = {kUnknown, 0, EGL_NONE};
         return eglCreateWindowSurface(o.Display(), o.Config(), o.Window(), list) == EGL_NO_SURFACE;
     }},
    {"QuerySurfaceContextAttribute", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         // A real EGL key, but one that belongs to contexts, so a surface query must not accept
         // it.
         EGLint value = 0;
         return !eglQuerySurface(o.Display(), o.Surface(), EGL_CONTEXT_CLIENT_VERSION, &value);
     }},
    {"QueryContextUnknown", EGL_BAD_ATTRIBUTE,
     [](TObjects& o) {
         EGLint value = 0;
         return !eglQueryContext(o.Display(), o.Context(), kUnknown, &value);
     }},
    // Bad window.
    {"CreateWindowSurfaceMadeUpWindow", EGL_BAD_NATIVE_WINDOW,
     [](TObjects& o) {
         return eglCreateWindowSurface(o.Display(), o.Config(), kBadWindow, nullptr) ==
                EGL_NO_SURFACE;
     }},
    {"CreateWindowSurfaceDestroyedWindow", EGL_BAD_NATIVE_WINDOW,
     [](TObjects& o) {
         HWND gone = nullptr;
         {
             // The block ends the TWindow object before the surface is made, while its handle
             // value is kept in gone.
             const TWindow window;
             gone = window.Get();
         }
         return eglCreateWindowSurface(o.Display(), o.Config(), gone, nullptr) == EGL_NO_SURFACE;
     }},
    // Bad surface.
    {"QuerySurfaceMadeUp", EGL_BAD_SURFACE,
     [](TObjects& o) {
         EGLint value = 0;
         return !eglQuerySurface(o.Display(), kBadSurface, EGL_WIDTH, &value);
     }},
    {"DestroySurfaceTwice", EGL_BAD_SURFACE,
     [](TObjects& o) {
         eglDestroySurface(o.Display(), o.Surface());
         // Surface() returns the same handle as in the line above, now destroyed, so this second
         // call has to fail.
         return !eglDestroySurface(o.Display(), o.Surface());
     }},
    {"SurfaceOfAnotherDisplay", EGL_BAD_SURFACE,
     [](TObjects& o) {
         // Gives the default display a surface of its own, so the foreign handle is looked up on a
         // display that does have one.
         o.Surface();
         const HDC dc = GetDC(o.Window());
         // The window's DC gives a display separate from the default one, with its own
         // initialisation.
         const EGLDisplay other = eglGetDisplay(dc);
         eglInitialize(other, nullptr, nullptr);
         // A pbuffer needs no window, so the second display's surface does not compete for the
         // window that already has one.
         const EGLint size[] = {EGL_WIDTH, 4, EGL_HEIGHT, 4, EGL_NONE};
         const EGLint pbuffer[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
         EGLConfig config = nullptr;
         EGLint count = 0;
         eglChooseConfig(other, pbuffer, &config, 1, &count);
         const EGLSurface theirs = eglCreatePbufferSurface(other, config, size);
         ReleaseDC(o.Window(), dc);
         EGLint value = 0;
         // Requires that the other surface was really made. Without this, a failed creation would
         // pass EGL_NO_SURFACE to the query, which fails for another reason.
         return theirs != EGL_NO_SURFACE &&
                !eglQuerySurface(o.Display(), theirs, EGL_WIDTH, &value);
     }},
    {"SwapBuffersMadeUpSurface", EGL_BAD_SURFACE,
     [](TObjects& o) { return !eglSwapBuffers(o.Display(), kBadSurface); }},
    {"SwapBuffersSurfaceNotCurrent", EGL_BAD_SURFACE,
     [](TObjects& o) { return !eglSwapBuffers(o.Display(), o.Surface()); }},
    {"MakeCurrentMadeUpSurface", EGL_BAD_SURFACE,
     [](TObjects& o) {
         // The context is valid, so the made-up surface is what the call has to object to.
         return !eglMakeCurrent(o.Display(), kBadSurface, kBadSurface, o.Context());
     }},
    // Bad context.
    {"QueryContextMadeUp", EGL_BAD_CONTEXT,
     [](TObjects& o) {
         EGLint value = 0;
         return !eglQueryContext(o.Display(), kBadContext, EGL_CONFIG_ID, &value);
     }},
    {"MakeCurrentMadeUpContext", EGL_BAD_CONTEXT,
     [](TObjects& o) {
         // The reverse of the surface case: here the surfaces are real and the context is not.
         return !eglMakeCurrent(o.Display(), o.Surface(), o.Surface(), kBadContext);
     }},
    {"DestroyContextTwice", EGL_BAD_CONTEXT,
     [](TObjects& o) {
         eglDestroyContext(o.Display(), o.Context());
         // Context() still returns the destroyed handle and does not make a new context.
         return !eglDestroyContext(o.Display(), o.Context());
     }},
    {"ShareWithMadeUpContext", EGL_BAD_CONTEXT,
     [](TObjects& o) {
         return eglCreateContext(o.Display(), o.Config(), kBadContext, nullptr) == EGL_NO_CONTEXT;
     }},
    {"SwapIntervalWithoutContext", EGL_BAD_CONTEXT,
     [](TObjects& o) { return !eglSwapInterval(o.Display(), 1); }},
    // Mismatched bindings.
    {"MakeCurrentSurfacesWithoutContext", EGL_BAD_MATCH,
     [](TObjects& o) {
         // Surfaces and context must be given together or left out together. This case and the
         // next take one half each.
         return !eglMakeCurrent(o.Display(), o.Surface(), o.Surface(), EGL_NO_CONTEXT);
     }},
    {"MakeCurrentContextWithoutSurfaces", EGL_BAD_MATCH,
     [](TObjects& o) {
         return !eglMakeCurrent(o.Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, o.Context());
     }},
    {"MakeCurrentContextWithoutReadSurface", EGL_BAD_MATCH,
     [](TObjects& o) {
         // A draw surface without a read surface is refused as well, although the context is
         // valid.
         return !eglMakeCurrent(o.Display(), o.Surface(), EGL_NO_SURFACE, o.Context());
     }},
    {"MakeCurrentContextOfAnotherFormat", EGL_BAD_MATCH,
     [](TObjects& o) {
         // The context itself is valid on this display; its pixel format differs from the
         // surface's, so the two cannot be bound together.
         const EGLContext other =
             eglCreateContext(o.Display(), o.OtherConfig(), EGL_NO_CONTEXT, nullptr);
         return !eglMakeCurrent(o.Display(), o.Surface(), o.Surface(), other);
     }},
    {"WindowSurfaceOfAnotherConfig", EGL_BAD_MATCH,
     [](TObjects& o) {
         // Making a surface fixes the window's pixel format, which Windows allows once per window
         // and which outlasts the surface. The surface is destroyed again so that the call fails
         // for the other format and not with EGL_BAD_ALLOC, as it does in SecondSurfaceOnAWindow.
         o.Surface();
         eglDestroySurface(o.Display(), o.Surface());
         return eglCreateWindowSurface(o.Display(), o.OtherConfig(), o.Window(), nullptr) ==
                EGL_NO_SURFACE;
     }},
    {"PbufferBoundToTexture", EGL_BAD_MATCH,
     [](TObjects& o) {
         // The size is valid, so it is the request to bind the pbuffer to a texture that must be
         // refused.
         const EGLint list[] = {EGL_WIDTH,
                                8,
                                EGL_HEIGHT,
                                8,
                                EGL_TEXTURE_FORMAT,
                                EGL_TEXTURE_RGBA,
                                EGL_TEXTURE_TARGET,
                                EGL_TEXTURE_2D,
                                EGL_NONE};
         return eglCreatePbufferSurface(o.Display(), o.Config(), list) == EGL_NO_SURFACE;
     }},
    // Other parameters.
    {"SecondSurfaceOnAWindow", EGL_BAD_ALLOC,
     [](TObjects& o) {
         // Occupies the window; the call below uses the same config, so the earlier surface is the
         // sole obstacle.
         o.Surface();
         return eglCreateWindowSurface(o.Display(), o.Config(), o.Window(), nullptr) ==
                EGL_NO_SURFACE;
     }},
    {"ChooseConfigWithoutCountPointer", EGL_BAD_PARAMETER,
     [](TObjects& o) { return !eglChooseConfig(o.Display(), kEs1Window, nullptr, 0, nullptr); }},
    {"BindOpenVg", EGL_BAD_PARAMETER, [](TObjects&) { return !eglBindAPI(EGL_OPENVG_API); }},
    {"CurrentSurfaceOfNeitherKind", EGL_BAD_PARAMETER,
     [](TObjects&) { return eglGetCurrentSurface(EGL_NONE) == EGL_NO_SURFACE; }},
    {"PbufferNegativeWidth", EGL_BAD_PARAMETER,
     [](TObjects& o) {
         // The height is valid, leaving the negative width as the reason to fail.
         const EGLint list[] = {EGL_WIDTH, -1, EGL_HEIGHT, 8, EGL_NONE};
         return eglCreatePbufferSurface(o.Display(), o.Config(), list) == EGL_NO_SURFACE;
     }},
    {"PixmapSurfaceOnAWindow", EGL_BAD_NATIVE_PIXMAP,
     [](TObjects& o) {
         // A window handle is not a bitmap, so it must be refused as a pixmap even though the
         // handle itself is live.
         return eglCreatePixmapSurface(o.Display(), o.Config(),
                                       reinterpret_cast<EGLNativePixmapType>(o.Window()),
                                       nullptr) == EGL_NO_SURFACE;
     }},
};

// Readable test names in ctest.
void PrintTo(const TErrorCase& c, std::ostream* out) {
    *out << c.Name;
}

// Runs one test per entry of kCases and keeps no state of its own; the objects live inside the
// test body.
class EglError : public testing::TestWithParam<TErrorCase> {};

TEST_P(EglError, FailsWithItsCodeOnce) {
    TObjects objects;
    const TErrorCase& c = GetParam();
    // The objects a case needs exist before the failing call, so that any error
    // left is the call's own.
    eglGetError();
    // The call must return its failure value as well as set the error, and the two are checked
    // apart.
    EXPECT_TRUE(c.Call(objects));
    EXPECT_EQ(eglGetError(), c.Error) << std::hex << "0x" << c.Error;
    // Reading the error resets it, so a second read gives EGL_SUCCESS.
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Cases, EglError, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TErrorCase>& info) {
                             // The names have to be unique and free of spaces and punctuation, as
                             // GoogleTest builds the test names from them.
                             return std::string(info.param.Name);
                         });

TEST(EglErrorState, IsPerThreadAndClearedBySuccess) {
    TObjects objects;
    // Leaves EGL_BAD_DISPLAY on this thread, which the other thread must not see.
    EXPECT_FALSE(eglInitialize(kBadDisplay, nullptr, nullptr));
    // Starts at -1, which is no EGL error code, so the check below cannot pass unless the thread
    // really wrote its result.
    EGLint seenByOther = -1;
    std::thread other([&seenByOther] { seenByOther = eglGetError(); });
    // The variable is read after the join, so the two threads do not touch it at the same time.
    other.join();
    EXPECT_EQ(seenByOther, EGL_SUCCESS);
    // Nothing has read the error on this thread yet, so the EGL_SUCCESS below has to come from a
    // successful call.
    EXPECT_TRUE(eglInitialize(objects.Display(), nullptr, nullptr));
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
}

TEST(EglDisplay, InitializesAndTerminatesRepeatedlyWithTheVersion) {
    TObjects objects;
    const EGLDisplay display = objects.Display();
    EXPECT_EQ(eglGetDisplay(EGL_DEFAULT_DISPLAY), display);
    // Display() has already initialised the display, so the first round begins on a live display
    // and the later ones on a terminated one.
    for (int round = 0; round < 3; ++round) {
        EGLint major = 0;
        EGLint minor = 0;
        EXPECT_TRUE(eglInitialize(display, &major, &minor));
        // Initialising again without terminating is allowed and gives the version again.
        EXPECT_TRUE(eglInitialize(display, &major, &minor));
        EXPECT_EQ(major, 1);
        EXPECT_EQ(minor, 4);
        EXPECT_STREQ(eglQueryString(display, EGL_VERSION), "1.4 Quessor over desktop OpenGL");
        EXPECT_TRUE(eglTerminate(display));
        // Terminating a display that is already terminated succeeds too and is not an error.
        EXPECT_TRUE(eglTerminate(display));
        // Shows that the display is really down: the query gives null and the error says why. The
        // next round then has to bring it back with the same handle.
        EXPECT_EQ(eglQueryString(display, EGL_VENDOR), nullptr);
        EXPECT_EQ(eglGetError(), EGL_NOT_INITIALIZED);
    }
}

TEST(EglDisplay, WindowDcIsADisplayOfItsOwn) {
    TObjects objects;
    const HDC dc = GetDC(objects.Window());
    const EGLDisplay display = eglGetDisplay(dc);
    EXPECT_NE(display, EGL_NO_DISPLAY);
    EXPECT_NE(display, objects.Display());
    // Asking again with the same DC must give the same display, or a program could not find its
    // objects again.
    EXPECT_EQ(eglGetDisplay(dc), display);
    EXPECT_TRUE(eglInitialize(display, nullptr, nullptr));
    EXPECT_EQ(egl_test::AllConfigs(display).size(), egl_test::AllConfigs(objects.Display()).size());
    // The destructor of TObjects ends just the default display, so this one is ended here, while
    // its DC is still held.
    EXPECT_TRUE(eglTerminate(display));
    ReleaseDC(objects.Window(), dc);
    // Neither the default display nor a DC.
    EXPECT_EQ(eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(objects.Window())),
              EGL_NO_DISPLAY);
}

} // namespace
