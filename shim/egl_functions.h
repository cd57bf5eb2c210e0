// The EGL functions the shim implements itself; the DLL exports them under their EGL
// names, and answers eglGetProcAddress with them.
#pragma once

#include "egl_types.h"

namespace qx::shim {

EGLBoolean ShimChooseConfig(EGLDisplay display, const EGLint* attribList, EGLConfig* configs,
                            EGLint configSize, EGLint* numConfig);
EGLSurface ShimCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                   const EGLint* attribList);
EGLBoolean ShimSwapBuffers(EGLDisplay display, EGLSurface surface);
// Both end the run of counted swaps (the tracked surface's destruction only) and then call
// the vendor's function.
EGLBoolean ShimDestroySurface(EGLDisplay display, EGLSurface surface);
EGLBoolean ShimTerminate(EGLDisplay display);
// The vendor's eglGetProcAddress answer for name; null without one.
__eglMustCastToProperFunctionPointerType VendorProcAddress(const char* name);

} // namespace qx::shim
