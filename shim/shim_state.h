// The shim's process-wide state: settings, the vendor bindings, the tracked
// surface and the pacer's clock (the swaps' count is frame_counter.h's). One copy per
// process, not locked.
#pragma once

#include "egl_types.h"

#include <windows.h>

#include <cstdint>

namespace qx::shim {

using ChooseConfigFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint,
                                                EGLint*);
using CreateWindowSurfaceFn = EGLSurface(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLNativeWindowType,
                                                       const EGLint*);
using SwapBuffersFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);
using DestroySurfaceFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);
using TerminateFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay);
using WaitClientFn = EGLBoolean(EGLAPIENTRY*)();
using FlushFn = void(EGLAPIENTRY*)();
using GetProcAddressFn = __eglMustCastToProperFunctionPointerType(EGLAPIENTRY*)(const char*);

struct TShimSettings {
    std::int32_t DefaultMode = 1;
    std::uint32_t FrameTime = 17; // ms, the last "FrameTime" read
    std::int32_t CurrentMode = DefaultMode;
    // What the pacer uses: this application's own frame time, or else FrameTime.
    std::uint32_t PacedFrameTime = FrameTime;
    bool Read = false; // the registry has been read in this process
};

// Set once at process attach; each may stay null.
struct TShimBindings {
    HMODULE VendorEgl = nullptr;
    HMODULE Gles = nullptr;
    ChooseConfigFn ChooseConfig = nullptr;
    SwapBuffersFn SwapBuffers = nullptr;
    CreateWindowSurfaceFn CreateWindowSurface = nullptr;
    DestroySurfaceFn DestroySurface = nullptr;
    TerminateFn Terminate = nullptr;
    WaitClientFn WaitClient = nullptr;
    GetProcAddressFn GetProcAddress = nullptr;
    FlushFn Flush = nullptr;
};

struct TSurfaceTracking {
    EGLSurface LastWindowSurface = EGL_NO_SURFACE;
    std::uint64_t LastSwapTime = 0; // a reading of the pacer's clock; 0 = not yet set
};

// The pacer's only way to time: tests put a driven clock here.
struct TPacerClock {
    std::uint64_t (*Now)();
    void(WINAPI* Sleep)(DWORD);
    std::uint64_t TicksPerSecond;
    std::uint64_t Mask; // readings wrap at Mask + 1
};

extern TShimSettings Settings;
extern TShimBindings Bindings;
extern TSurfaceTracking Tracking;
extern TPacerClock Clock;

} // namespace qx::shim
