#include "demo_egl.h"

TDemoEgl::~TDemoEgl() {
    if (Display == EGL_NO_DISPLAY) {
        return;
    }
    eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (Context != EGL_NO_CONTEXT) {
        eglDestroyContext(Display, Context);
    }
    if (Surface != EGL_NO_SURFACE) {
        eglDestroySurface(Display, Surface);
    }
    eglTerminate(Display);
}

bool TDemoEgl::Fail(const char* call) {
    Failure_ = call;
    Error_ = eglGetError();
    return false;
}

bool TDemoEgl::Start(EGLNativeWindowType window, const RConfigSizes& asked) {
    Display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (Display == EGL_NO_DISPLAY) {
        return Fail("eglGetDisplay");
    }
    if (!eglInitialize(Display, nullptr, nullptr)) {
        Display = EGL_NO_DISPLAY;
        return Fail("eglInitialize");
    }
    const EGLint request[] = {
        EGL_RED_SIZE,        asked.Red,         EGL_GREEN_SIZE, asked.Green,      EGL_BLUE_SIZE,
        asked.Blue,          EGL_DEPTH_SIZE,    asked.Depth,    EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(Display, request, &config, 1, &count) || count < 1) {
        return Fail("eglChooseConfig");
    }
    eglGetConfigAttrib(Display, config, EGL_RED_SIZE, &Got_.Red);
    eglGetConfigAttrib(Display, config, EGL_GREEN_SIZE, &Got_.Green);
    eglGetConfigAttrib(Display, config, EGL_BLUE_SIZE, &Got_.Blue);
    eglGetConfigAttrib(Display, config, EGL_DEPTH_SIZE, &Got_.Depth);
    eglGetConfigAttrib(Display, config, EGL_CONFIG_ID, &ConfigId_);
    Surface = eglCreateWindowSurface(Display, config, window, nullptr);
    if (Surface == EGL_NO_SURFACE) {
        return Fail("eglCreateWindowSurface");
    }
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    Context = eglCreateContext(Display, config, EGL_NO_CONTEXT, version);
    if (Context == EGL_NO_CONTEXT) {
        return Fail("eglCreateContext");
    }
    if (!eglMakeCurrent(Display, Surface, Surface, Context)) {
        return Fail("eglMakeCurrent");
    }
    return true;
}
