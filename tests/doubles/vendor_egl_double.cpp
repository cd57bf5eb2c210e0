// eglshim_org.dll double: every name the shim forwards or binds. The bound ones
// record what they receive; every other one answers with its own identity.
#include "double_log.h"

#include <cstdint>

#define QX_DOUBLE_FUNCTION(name, place)                                                            \
    extern "C" __declspec(dllexport) std::intptr_t name() {                                        \
        return kVendorEglIdBase + place;                                                           \
    }
#include "vendor_egl_functions.inc"

namespace {

constexpr std::int32_t kNone = 0x3038;

enum TVendorPlace : std::intptr_t {
#define QX_DOUBLE_PLACE(name, place) kPlace_##name = place,
#include "vendor_egl_places.inc"
#undef QX_DOUBLE_PLACE
};

template <typename T> T Identity(TVendorPlace place) {
    return (T)(kVendorEglIdBase + place);
}

// Copies by pairs up to and including the terminating pair: the shim ends its lists
// with two EGL_NONE, so lists handed to this double need the entry after EGL_NONE.
void CopyList(TDoubleRecord& r, const std::int32_t* list) {
    r.ChooseListLength = 0;
    r.ChooseListCut = false;
    for (int i = 0; list != nullptr; i += 2) {
        if (i + 2 > kRecordedListEntries) {
            r.ChooseListCut = true;
            return;
        }
        r.ChooseListCopy[i] = list[i];
        r.ChooseListCopy[i + 1] = list[i + 1];
        r.ChooseListLength = i + 2;
        if (list[i] == kNone) {
            return;
        }
    }
}

} // namespace

extern "C" {

// Called with arguments by programs built with the EGL declarations: a 32-bit
// __stdcall function must pop exactly the arguments it declares.
__declspec(dllexport) void* __stdcall eglGetDisplay(void*) {
    return Identity<void*>(kPlace_eglGetDisplay);
}

__declspec(dllexport) unsigned int __stdcall eglInitialize(void*, std::int32_t*, std::int32_t*) {
    return Identity<unsigned int>(kPlace_eglInitialize);
}

__declspec(dllexport) unsigned int __stdcall eglTerminate(void*) {
    return Identity<unsigned int>(kPlace_eglTerminate);
}

__declspec(dllexport) unsigned int __stdcall eglChooseConfig(void* display,
                                                             const std::int32_t* list,
                                                             void* configs, std::int32_t size,
                                                             std::int32_t* numConfig) {
    TDoubleRecord& r = *DoubleRecord();
    DoubleRecordEvent(kEventChooseConfig);
    r.ChooseDisplay = display;
    r.ChooseList = list;
    CopyList(r, list);
    r.ChooseConfigs = configs;
    r.ChooseConfigSize = size;
    r.ChooseNumConfig = numConfig;
    return r.ChooseConfigResult;
}

__declspec(dllexport) void* __stdcall eglCreateWindowSurface(void* display, void* config,
                                                             void* window,
                                                             const std::int32_t* attribs) {
    TDoubleRecord& r = *DoubleRecord();
    DoubleRecordEvent(kEventCreateWindowSurface);
    r.SurfaceDisplay = display;
    r.SurfaceConfig = config;
    r.SurfaceWindow = window;
    r.SurfaceAttribs = attribs;
    return r.CreateWindowSurfaceResult;
}

__declspec(dllexport) unsigned int __stdcall eglSwapBuffers(void* display, void* surface) {
    TDoubleRecord& r = *DoubleRecord();
    DoubleRecordEvent(kEventSwapBuffers);
    r.SwapDisplay = display;
    r.SwapSurface = surface;
    return r.SwapBuffersResult;
}

__declspec(dllexport) unsigned int __stdcall eglWaitClient() {
    DoubleRecordEvent(kEventWaitClient);
    return DoubleRecord()->WaitClientResult;
}

} // extern "C"
