// The shim's three own functions, imported as a GL application imports them.
#pragma once

#include "egl_types.h"

extern "C" {
__declspec(dllimport) EGLBoolean EGLAPIENTRY
    eglChooseConfig(EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*)
        QX_PLAIN_IMPORT(eglChooseConfig);
__declspec(dllimport) EGLSurface EGLAPIENTRY
    eglCreateWindowSurface(EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*)
        QX_PLAIN_IMPORT(eglCreateWindowSurface);
__declspec(dllimport) EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay, EGLSurface)
    QX_PLAIN_IMPORT(eglSwapBuffers);
}
