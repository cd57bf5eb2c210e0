// One EGL display: its configs once initialised, and the surfaces and contexts made
// on it.
#pragma once

#include "config.h"
#include "context.h"
#include "handle_table.h"
#include "surface.h"
#include "wgl_functions.h"

#include <vector>

namespace qx::gldriver {

class TDisplay {
public:
    // native is a window's DC, or null for the default display.
    TDisplay(EGLDisplay handle, HDC native) : Handle(handle), Native(native) {}

    // EGL_SUCCESS, or EGL_NOT_INITIALIZED when the desktop offers no usable format.
    EGLint Initialize(TWglFunctions& wgl);
    // Forgets every surface and context; those current to a thread live until released.
    void Terminate();
    bool Initialized() const { return Initialized_; }

    const TConfig* FindConfig(EGLConfig config) const;
    const std::vector<TConfig>& Configs() const { return Configs_; }
    static EGLConfig ConfigHandle(const TConfig& config);

    const EGLDisplay Handle;
    const HDC Native;
    THandleTable<TSurface> Surfaces;
    THandleTable<TContext> Contexts;

private:
    bool Initialized_ = false;
    std::vector<TConfig> Configs_;
};

} // namespace qx::gldriver
