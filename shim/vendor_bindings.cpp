/*
 * Loads the vendor's EGL library and the GLES library and fills Bindings with the entry points
 * that the shim forwards to. The two are bound independently, so one may be missing while the
 * other works. Callers must test a pointer for null before using it.
 */
#include "vendor_bindings.h"

#include "shim_state.h"
#include "wince_compat.h"

namespace qx::shim {

namespace {

template <typename Fn> Fn Lookup(HMODULE module, const wchar_t* name) {
    // A name the library does not export gives null, which is stored as it is.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddressW(module, name)));
}

} // namespace

void BindVendorLibraries() {
    Bindings.VendorEgl = LoadLibraryW(L"eglshim_org.dll");
    Bindings.Gles = LoadLibraryW(L"libGLESv2.dll");
    if (Bindings.VendorEgl != nullptr) {
        Bindings.ChooseConfig = Lookup<ChooseConfigFn>(Bindings.VendorEgl, L"eglChooseConfig");
        Bindings.SwapBuffers = Lookup<SwapBuffersFn>(Bindings.VendorEgl, L"eglSwapBuffers");
        Bindings.CreateWindowSurface =
            Lookup<CreateWindowSurfaceFn>(Bindings.VendorEgl, L"eglCreateWindowSurface");
        Bindings.DestroySurface =
            Lookup<DestroySurfaceFn>(Bindings.VendorEgl, L"eglDestroySurface");
        Bindings.Terminate = Lookup<TerminateFn>(Bindings.VendorEgl, L"eglTerminate");
        Bindings.WaitClient = Lookup<WaitClientFn>(Bindings.VendorEgl, L"eglWaitClient");
        Bindings.GetProcAddress =
            Lookup<GetProcAddressFn>(Bindings.VendorEgl, L"eglGetProcAddress");
    }
    if (Bindings.Gles != nullptr) {
        Bindings.Flush = Lookup<FlushFn>(Bindings.Gles, L"glFlush");
    }
}

// Bindings keeps its handles and pointers afterwards, so this may run only once per bind, and
// nothing may call through them later.
void ReleaseVendorLibraries() {
    if (Bindings.VendorEgl != nullptr) {
        FreeLibrary(Bindings.VendorEgl);
    }
    if (Bindings.Gles != nullptr) {
        FreeLibrary(Bindings.Gles);
    }
}

} // namespace qx::shim
