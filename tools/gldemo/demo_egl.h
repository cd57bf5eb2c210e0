// The demo's EGL objects: display, the configuration it asked for and got, a window
// surface and an ES 1 context current on it, reached in one of the ways programs reach
// them.
#pragma once

#include <EGL/egl.h>

struct RConfigSizes {
    EGLint Red = 0;
    EGLint Green = 0;
    EGLint Blue = 0;
    EGLint Depth = 0;
};

// How the program finds its configuration and its swap, as programs of the era do.
struct RDemoEglWays {
    bool PickFromList = false; // eglGetConfigs and eglGetConfigAttrib, not eglChooseConfig
    bool SwapByName = false;   // eglSwapBuffers fetched with eglGetProcAddress
};

class TDemoEgl {
public:
    TDemoEgl() = default;
    TDemoEgl(const TDemoEgl&) = delete;
    TDemoEgl& operator=(const TDemoEgl&) = delete;
    ~TDemoEgl();

    // Chooses a configuration for asked and makes a context current on window; false with
    // Failure() naming the call that failed.
    bool Start(EGLNativeWindowType window, const RConfigSizes& asked, const RDemoEglWays& ways);
    const RConfigSizes& Got() const { return Got_; }
    EGLint ConfigId() const { return ConfigId_; }
    bool Swap() const { return Swap_(Display, Surface) == EGL_TRUE; }
    const char* Failure() const { return Failure_; }
    EGLint Error() const { return Error_; }

private:
    using SwapFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);

    bool Fail(const char* call);
    bool Choose(const EGLint* request, EGLConfig& config) const;
    bool PickFromList(const RConfigSizes& asked, EGLConfig& config) const;

    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;
    SwapFn Swap_ = eglSwapBuffers;
    RConfigSizes Got_;
    EGLint ConfigId_ = 0;
    const char* Failure_ = "";
    EGLint Error_ = EGL_SUCCESS;
};
