#include "demo_egl.h"

#include <vector>

namespace {

EGLint Attrib(EGLDisplay display, EGLConfig config, EGLint attribute) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

} // namespace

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

bool TDemoEgl::Choose(const EGLint* request, EGLConfig& config) const {
    EGLint count = 0;
    return eglChooseConfig(Display, request, &config, 1, &count) && count >= 1;
}

// The first config of the driver's list that has at least the sizes asked for, draws into
// windows and runs OpenGL ES 1.
bool TDemoEgl::PickFromList(const RConfigSizes& asked, EGLConfig& config) const {
    EGLint count = 0;
    if (!eglGetConfigs(Display, nullptr, 0, &count) || count < 1) {
        return false;
    }
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (!eglGetConfigs(Display, configs.data(), count, &count)) {
        return false;
    }
    for (EGLint i = 0; i < count; ++i) {
        const EGLConfig c = configs[static_cast<size_t>(i)];
        if (Attrib(Display, c, EGL_RED_SIZE) >= asked.Red &&
            Attrib(Display, c, EGL_GREEN_SIZE) >= asked.Green &&
            Attrib(Display, c, EGL_BLUE_SIZE) >= asked.Blue &&
            Attrib(Display, c, EGL_DEPTH_SIZE) >= asked.Depth &&
            (Attrib(Display, c, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) != 0 &&
            (Attrib(Display, c, EGL_RENDERABLE_TYPE) & EGL_OPENGL_ES_BIT) != 0) {
            config = c;
            return true;
        }
    }
    return false;
}

bool TDemoEgl::Start(EGLNativeWindowType window, const RConfigSizes& asked,
                     const RDemoEglWays& ways) {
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
    if (ways.PickFromList ? !PickFromList(asked, config) : !Choose(request, config)) {
        return Fail(ways.PickFromList ? "eglGetConfigs" : "eglChooseConfig");
    }
    Got_ = {Attrib(Display, config, EGL_RED_SIZE), Attrib(Display, config, EGL_GREEN_SIZE),
            Attrib(Display, config, EGL_BLUE_SIZE), Attrib(Display, config, EGL_DEPTH_SIZE)};
    ConfigId_ = Attrib(Display, config, EGL_CONFIG_ID);
    if (ways.SwapByName) {
        Swap_ = reinterpret_cast<SwapFn>(eglGetProcAddress("eglSwapBuffers"));
        if (Swap_ == nullptr) {
            return Fail("eglGetProcAddress");
        }
    }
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
