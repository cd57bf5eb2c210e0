// A rendering context: a desktop GL context made for the config's pixel format,
// standing for OpenGL ES 1 or 2.
#pragma once

#include "config.h"
#include "native_objects.h"

namespace qx::gldriver {

struct TContext {
    TContext(const TConfig& config, HGLRC rc, EGLint clientVersion)
        : Config(config), Rc(rc), ClientVersion(clientVersion) {}

    const TConfig Config;
    const TGlContext Rc;
    const EGLint ClientVersion;
    EGLContext Handle = EGL_NO_CONTEXT;
    DWORD BoundThread = 0; // the thread it is current to
};

} // namespace qx::gldriver
