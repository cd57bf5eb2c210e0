// The demo's EGL objects: display, the configuration it asked for and got, a window
// surface and an ES 1 context current on it.
#pragma once

#include <EGL/egl.h>

struct RConfigSizes {
    EGLint Red = 0;
    EGLint Green = 0;
    EGLint Blue = 0;
    EGLint Depth = 0;
};

class TDemoEgl {
public:
    TDemoEgl() = default;
    TDemoEgl(const TDemoEgl&) = delete;
    TDemoEgl& operator=(const TDemoEgl&) = delete;
    ~TDemoEgl();

    // Chooses a configuration for asked and makes a context current on window; false with
    // Failure() naming the call that failed.
    bool Start(EGLNativeWindowType window, const RConfigSizes& asked);
    const RConfigSizes& Got() const { return Got_; }
    EGLint ConfigId() const { return ConfigId_; }
    bool Swap() const { return eglSwapBuffers(Display, Surface) == EGL_TRUE; }
    const char* Failure() const { return Failure_; }
    EGLint Error() const { return Error_; }

private:
    bool Fail(const char* call);

    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;
    RConfigSizes Got_;
    EGLint ConfigId_ = 0;
    const char* Failure_ = "";
    EGLint Error_ = EGL_SUCCESS;
};
