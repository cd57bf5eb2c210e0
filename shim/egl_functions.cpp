#include "egl_functions.h"

#include "attrib_rewrite.h"
#include "common/registry_names.h"
#include "frame_counter.h"
#include "frame_pacer.h"
#include "run_record.h"
#include "settings.h"
#include "shim_state.h"

namespace qx::shim {

namespace {

bool FoundNone(EGLBoolean result, const EGLint* numConfig) {
    return result == EGL_FALSE || (numConfig != nullptr && *numConfig == 0);
}

// The commands go to the driver before the swap. In mode 3 the frame then waits until
// FrameTime has passed since the previous vendor swap, so that the screen shows frames
// FrameTime apart; its first swap has nothing to wait for.
void BeforeVendorSwap(std::int32_t mode) {
    if (Bindings.Flush != nullptr) {
        Bindings.Flush();
    }
    if (mode == kModeSmooth) {
        const std::uint64_t now = Clock.Now();
        Tracking.LastSwapTime =
            Tracking.LastSwapTime == 0
                ? now
                : WaitForFrameEnd(Settings.PacedFrameTime, Tracking.LastSwapTime, now);
    }
}

// Modes 1 and 2 (and any mode the shim does not know) wait after the swap, so that the
// program's swaps return FrameTime apart; the first swap starts the clock. swapped: the
// clock's reading as the vendor's swap returned.
void AfterVendorSwap(std::int32_t mode, std::uint64_t swapped) {
    if (mode == kModeSmooth) {
        return;
    }
    if (Tracking.LastSwapTime == 0) {
        Tracking.LastSwapTime = swapped;
    }
    std::uint64_t now = swapped;
    if (mode == kModeAntiStutter && Bindings.WaitClient != nullptr) {
        Bindings.WaitClient();
        now = Clock.Now();
    }
    Tracking.LastSwapTime = WaitForFrameEnd(Settings.PacedFrameTime, Tracking.LastSwapTime, now);
}

EGLBoolean VendorSwap(EGLDisplay display, EGLSurface surface) {
    return Bindings.SwapBuffers != nullptr ? Bindings.SwapBuffers(display, surface) : EGL_FALSE;
}

} // namespace

EGLBoolean ShimChooseConfig(EGLDisplay display, const EGLint* attribList, EGLConfig* configs,
                            EGLint configSize, EGLint* numConfig) {
    ReadSettings();
    if (Bindings.ChooseConfig == nullptr) {
        return EGL_FALSE;
    }
    if (Settings.CurrentMode == kModeOriginal) {
        return Bindings.ChooseConfig(display, attribList, configs, configSize, numConfig);
    }
    EGLint rewritten[kRewrittenListEntries];
    const EGLint* request = RewriteAttribList(attribList, rewritten);
    const EGLBoolean result =
        Bindings.ChooseConfig(display, request, configs, configSize, numConfig);
    // A raised request that the driver cannot meet would leave the application with no config
    // where it would have run without the shim: it gets what it asked for instead. The count
    // query and the call that fills the configs fall back alike.
    if (request != attribList && FoundNone(result, numConfig)) {
        return Bindings.ChooseConfig(display, attribList, configs, configSize, numConfig);
    }
    return result;
}

EGLSurface ShimCreateWindowSurface(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                   const EGLint* attribList) {
    // A program that picks its config from the vendor's list never chooses one here: it gets
    // its mode, its frame time and its place in the registry before its first swap instead.
    if (!Settings.Read) {
        ReadSettings();
    }
    const EGLSurface surface =
        Bindings.CreateWindowSurface != nullptr
            ? Bindings.CreateWindowSurface(display, config, window, attribList)
            : EGL_NO_SURFACE;
    Tracking.LastWindowSurface = surface;
    return surface;
}

__eglMustCastToProperFunctionPointerType VendorProcAddress(const char* name) {
    return Bindings.GetProcAddress != nullptr ? Bindings.GetProcAddress(name) : nullptr;
}

// The tracked surface's swaps are counted in every mode, each as the vendor's swap hands the
// frame on (one that failed showed nothing); the same reading starts the wait of modes 1 and
// 2. Mode 0 adds that one reading of the clock, and nothing else.
EGLBoolean ShimSwapBuffers(EGLDisplay display, EGLSurface surface) {
    if (surface != Tracking.LastWindowSurface) {
        return VendorSwap(display, surface);
    }
    const std::int32_t mode = Settings.CurrentMode;
    if (mode != kModeOriginal) {
        BeforeVendorSwap(mode);
    }
    const EGLBoolean result = VendorSwap(display, surface);
    const std::uint64_t swapped = Clock.Now();
    if (result != EGL_FALSE) {
        CountSwap(swapped);
    }
    if (mode != kModeOriginal) {
        AfterVendorSwap(mode, swapped);
    }
    return result;
}

EGLBoolean ShimDestroySurface(EGLDisplay display, EGLSurface surface) {
    if (surface == Tracking.LastWindowSurface) {
        EndRun();
    }
    return Bindings.DestroySurface != nullptr ? Bindings.DestroySurface(display, surface)
                                              : EGL_FALSE;
}

EGLBoolean ShimTerminate(EGLDisplay display) {
    EndRun();
    return Bindings.Terminate != nullptr ? Bindings.Terminate(display) : EGL_FALSE;
}

} // namespace qx::shim
