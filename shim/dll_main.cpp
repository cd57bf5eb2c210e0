// eglshim.dll: the entry point and the EGL functions of its own. Every other export
// forwards to eglshim_org (see exports.txt).
#include "egl_functions.h"
#include "run_record.h"
#include "vendor_bindings.h"

#include <windows.h>

#include <cstring>

namespace {

using AnyFunction = __eglMustCastToProperFunctionPointerType;

} // namespace

extern "C" {

// A program that ends without eglTerminate or destroying its window surface (many just
// return from WinMain) ends its run here, under the loader lock. At process exit (reserved
// not null) the other threads are gone already, perhaps in the middle of work under a lock,
// the heap's among them: Wine then lets a waiter through to the half-done work, Windows ends
// the process. At FreeLibrary (null) they still run. Either way the record is written with
// the application's path and registry calls only, allocating nothing and calling no vendor
// library (process exit may have detached it first): Wine's registry functions take no lock
// of the process and ask its server, and on CE the registry is the file system process's.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        qx::shim::BindVendorLibraries();
    } else if (reason == DLL_PROCESS_DETACH) {
        qx::shim::EndRun();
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

EGLBoolean EGLAPIENTRY eglDestroySurface(EGLDisplay display, EGLSurface surface) {
    return qx::shim::ShimDestroySurface(display, surface);
}

EGLBoolean EGLAPIENTRY eglTerminate(EGLDisplay display) {
    return qx::shim::ShimTerminate(display);
}

// A driver answers the shim's own names with its own functions, which a program would then
// call past the shim: a swap neither flushed, paced nor counted. Every other name is the
// vendor's.
AnyFunction EGLAPIENTRY eglGetProcAddress(const char* name) {
    struct ROwn {
        const char* Name;
        AnyFunction Function;
    };
    const ROwn own[] = {
        {"eglChooseConfig", reinterpret_cast<AnyFunction>(&eglChooseConfig)},
        {"eglCreateWindowSurface", reinterpret_cast<AnyFunction>(&eglCreateWindowSurface)},
        {"eglDestroySurface", reinterpret_cast<AnyFunction>(&eglDestroySurface)},
        {"eglSwapBuffers", reinterpret_cast<AnyFunction>(&eglSwapBuffers)},
        {"eglTerminate", reinterpret_cast<AnyFunction>(&eglTerminate)},
    };
    for (const ROwn& entry : own) {
        if (name != nullptr && std::strcmp(name, entry.Name) == 0) {
            return entry.Function;
        }
    }
    return qx::shim::VendorProcAddress(name);
}

} // extern "C"
