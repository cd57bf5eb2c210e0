// The shim's own functions, imported as a GL application imports them.
#pragma once

#include "egl_types.h"

extern "C" {
__declspec(dllimport) EGLBoolean EGLAPIENTRY
    eglChooseConfig(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*);
__declspec(dllimport) EGLSurface EGLAPIENTRY
    eglCreateWindowSurface(EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*);
__declspec(dllimport) EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay, EGLSurface);
__declspec(dllimport) EGLBoolean EGLAPIENTRY eglDestroySurface(EGLDisplay, EGLSurface);
__declspec(dllimport) EGLBoolean EGLAPIENTRY eglTerminate(EGLDisplay);
__declspec(dllimport) __eglMustCastToProperFunctionPointerType EGLAPIENTRY
    eglGetProcAddress(const char*);
}
