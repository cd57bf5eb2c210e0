// eglshim.dll: the entry point and the three EGL functions of its own. Every
// other export forwards to eglshim_org (see exports.txt).
#include "egl_functions.h"
#include "vendor_bindings.h"

#include <windows.h>

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        qx::shim::BindVendorLibraries();
    } else if (reason == DLL_PROCESS_DETACH) {
        qx::shim::ReleaseVendorLibraries();
    }
    return TRUE;
}

EGLBoolean EGLAPIENTRY eglChooseConfig(EGLDisplay display, const EGLint* attribList,
                                       EGLConfig* configs, EGLint configSize, EGLint* numConfig) {
    return qx::shim::ShimChooseConfig(display, attribList, configs, configSize, numConfig);
}

EGLSurface EGLAPIENTRY eglCreateWindowSurface(EGLDisplay display, EGLConfig config,
                                              EGLNativeWindowType window,
                                              const EGLint* attribList) {
    return qx::shim::ShimCreateWindowSurface(display, config, window, attribList);
}

EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    return qx::shim::ShimSwapBuffers(display, surface);
}

} // extern "C"
