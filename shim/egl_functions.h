// The three EGL functions the shim implements itself; the DLL exports them
// under their EGL names.
#pragma once

#include "egl_types.h"

namespace qx::shim {

EGLBoolean ShimChooseConfig(EGLDisplay display, const EGLint* attribList, EGLConfig* configs,
                            EGLint configSize, EGLint* numConfig);
EGLSurface ShimCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                   const EGLint* attribList);
EGLBoolean ShimSwapBuffers(EGLDisplay display, EGLSurface surface);

} // namespace qx::shim
