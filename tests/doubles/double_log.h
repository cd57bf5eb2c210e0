// What the vendor doubles saw, shared by all of them (doublelog.dll) so that
// tests can check the order of calls across libraries.
#pragma once

#include <cstdint>

#ifdef QX_BUILDING_DOUBLE_LOG
#define QX_DOUBLE_LOG_API __declspec(dllexport)
#else
#define QX_DOUBLE_LOG_API __declspec(dllimport)
#endif

enum TDoubleEvent : std::int32_t {
    kEventGlFlush = 1,
    kEventGlFinish,
    kEventChooseConfig,
    kEventCreateWindowSurface,
    kEventSwapBuffers,
    kEventWaitClient,
    kEventGetProcAddress,
    kEventDestroySurface,
    kEventTerminate,
    kEventCount
};

// Enough for any request a test makes; a longer one is cut and flagged.
inline constexpr int kRecordedListEntries = 1024;
inline constexpr int kRecordedEvents = 4096;
inline constexpr int kRecordedSwaps = 4096;
inline constexpr int kDoubleConfigRoom = 8;

// A config the vendor double offers; its handle is its id.
struct TDoubleConfig {
    std::int32_t Id, Red, Green, Blue, Depth;
};

struct TDoubleRecord {
    // Calls in order; later ones are only counted.
    std::int32_t Events[kRecordedEvents];
    std::int32_t EventTotal;
    std::int32_t EventCounts[kEventCount];

    // The last eglChooseConfig call: its arguments and a copy of its list up to
    // and including the terminating pair (key EGL_NONE and the entry after it).
    void* ChooseDisplay;
    const std::int32_t* ChooseList;
    std::int32_t ChooseListCopy[kRecordedListEntries];
    std::int32_t ChooseListLength;
    bool ChooseListCut;
    void* ChooseConfigs;
    std::int32_t ChooseConfigSize;
    std::int32_t* ChooseNumConfig;

    // The last eglCreateWindowSurface and eglSwapBuffers calls.
    void* SurfaceDisplay;
    void* SurfaceConfig;
    void* SurfaceWindow;
    const std::int32_t* SurfaceAttribs;
    void* SwapDisplay;
    void* SwapSurface;
    // The last eglDestroySurface and eglTerminate calls.
    void* DestroyDisplay;
    void* DestroyedSurface;
    void* TerminateDisplay;

    // The performance counter at each vendor swap, the first kRecordedSwaps of them.
    std::int64_t SwapCounters[kRecordedSwaps];

    // The last eglGetProcAddress call's name, as the vendor received it.
    const char* ProcName;

    // A driver's configs, as a test shapes it. With any, eglChooseConfig answers the
    // request from them as a driver does (each size at least the one asked for, or
    // EGL_DONT_CARE; EGL_CONFIG_ID exactly; other keys met by all), and eglGetConfigs and
    // eglGetConfigAttrib answer from them; with none, all three answer with identities.
    TDoubleConfig Configs[kDoubleConfigRoom];
    std::int32_t ConfigCount;
    // The next this many eglChooseConfig calls fail: EGL_FALSE, outputs untouched.
    std::int32_t ChooseFailures;

    // What the bound vendor functions answer (set by Reset to their identities).
    unsigned int ChooseConfigResult;
    void* CreateWindowSurfaceResult;
    unsigned int SwapBuffersResult;
    unsigned int WaitClientResult;
};

// Identity of each double function: its base plus its 1-based place in its export list.
inline constexpr std::intptr_t kVendorEglIdBase = 0xE6000;
inline constexpr std::intptr_t kGlesCmIdBase = 0xC3000;

extern "C" {
QX_DOUBLE_LOG_API TDoubleRecord* DoubleRecord();
QX_DOUBLE_LOG_API void DoubleReset();
QX_DOUBLE_LOG_API void DoubleRecordEvent(std::int32_t event);
}
