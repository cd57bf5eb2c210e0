// eglshim.dll: the entry point and the EGL functions of its own. Every other export
// forwards to eglshim_org (see exports.txt).
#include "egl_functions.h"
#include "vendor_bindings.h"

#include <windows.h>

#include <cstring>

namespace {

using AnyFunction = __eglMustCastToProperFunctionPointerType;

bool Named(const char* name, const char* own) {
    return name != nullptr && std::strcmp(name, own) == 0;
}

} // namespace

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

// A driver answers the shim's own names with its own functions, which a program would then
// call past the shim: a swap neither flushed nor paced. Every other name is the vendor's.
AnyFunction EGLAPIENTRY eglGetProcAddress(const char* name) {
    if (Named(name, "eglChooseConfig")) {
        return reinterpret_cast<AnyFunction>(&eglChooseConfig);
    }
    if (Named(name, "eglCreateWindowSurface")) {
        return reinterpret_cast<AnyFunction>(&eglCreateWindowSurface);
    }
    if (Named(name, "eglSwapBuffers")) {
        return reinterpret_cast<AnyFunction>(&eglSwapBuffers);
    }
    return qx::shim::VendorProcAddress(name);
}

} // extern "C"
