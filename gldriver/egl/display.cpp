#include "display.h"

#include "native_objects.h"
#include "pixel_configs.h"

namespace qx::gldriver {

namespace {

int FirstUsableFormat(const std::vector<TConfig>& configs) {
    return configs.empty() ? 0 : configs.front().PixelFormat;
}

// Looks up the WGL extensions with a context of the helper's format made current
// for the moment; the thread's own binding comes back afterwards.
void LoadWgl(TWglFunctions& wgl, THelperWindow& helper, int pixelFormat) {
    if (wgl.Loaded || !helper.SetFormat(pixelFormat)) {
        return;
    }
    const TGlContext rc(wglCreateContext(helper.Dc()));
    if (rc.Get() == nullptr) {
        return;
    }
    const TKeepCurrent keep;
    if (wglMakeCurrent(helper.Dc(), rc.Get())) {
        wgl.Load(helper.Dc());
    }
}

} // namespace

EGLint TDisplay::Initialize(TWglFunctions& wgl) {
    if (Initialized_) {
        return EGL_SUCCESS;
    }
    THelperWindow helper;
    const HDC dc = Native != nullptr ? Native : helper.Dc();
    if (dc == nullptr) {
        return EGL_NOT_INITIALIZED;
    }
    // A first pass finds a format for the context the extensions need; the second
    // reads what only the extensions tell.
    LoadWgl(wgl, helper, FirstUsableFormat(ConfigsFromPixelFormats(dc, TWglFunctions())));
    Configs_ = ConfigsFromPixelFormats(dc, wgl);
    if (Configs_.empty()) {
        return EGL_NOT_INITIALIZED;
    }
    Initialized_ = true;
    return EGL_SUCCESS;
}

void TDisplay::Terminate() {
    Surfaces.Clear();
    Contexts.Clear();
    Configs_.clear();
    Initialized_ = false;
}

const TConfig* TDisplay::FindConfig(EGLConfig config) const {
    const std::uintptr_t id = HandleValue(config);
    if (id == 0 || id > Configs_.size()) {
        return nullptr;
    }
    return &Configs_[id - 1];
}

EGLConfig TDisplay::ConfigHandle(const TConfig& config) {
    return MakeHandle<EGLConfig>(static_cast<std::uintptr_t>(config.Id()));
}

} // namespace qx::gldriver
