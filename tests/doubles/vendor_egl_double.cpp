// eglshim_org.dll double: every name the shim forwards or binds. The bound ones
// record what they receive (eglTerminate too); the config calls answer from the configs a test
// gives it; every other one answers with its own identity.
#include "double_log.h"

#include <windows.h>

#include <cstdint>

#define QX_DOUBLE_FUNCTION(name, place)                                                            \
    extern "C" __declspec(dllexport) std::intptr_t name() {                                        \
        return kVendorEglIdBase + place;                                                           \
    }
#include "vendor_egl_functions.inc"

namespace {

constexpr std::int32_t kNone = 0x3038;
constexpr std::int32_t kDontCare = -1;
constexpr std::int32_t kBlueSize = 0x3022;
constexpr std::int32_t kGreenSize = 0x3023;
constexpr std::int32_t kRedSize = 0x3024;
constexpr std::int32_t kDepthSize = 0x3025;
constexpr std::int32_t kConfigId = 0x3028;
constexpr unsigned int kTrue = 1;
constexpr unsigned int kFalse = 0;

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

const TDoubleConfig* FindConfig(const TDoubleRecord& r, void* handle) {
    for (int i = 0; i < r.ConfigCount && i < kDoubleConfigRoom; ++i) {
        if (reinterpret_cast<void*>(static_cast<std::intptr_t>(r.Configs[i].Id)) == handle) {
            return &r.Configs[i];
        }
    }
    return nullptr;
}

// The config's value of a key it has; false for any other key.
bool ValueOf(const TDoubleConfig& config, std::int32_t key, std::int32_t& value) {
    switch (key) {
    case kBlueSize:
        value = config.Blue;
        return true;
    case kGreenSize:
        value = config.Green;
        return true;
    case kRedSize:
        value = config.Red;
        return true;
    case kDepthSize:
        value = config.Depth;
        return true;
    case kConfigId:
        value = config.Id;
        return true;
    default:
        return false;
    }
}

bool Meets(const TDoubleConfig& config, const std::int32_t* list) {
    for (const std::int32_t* pair = list; pair != nullptr && pair[0] != kNone; pair += 2) {
        std::int32_t has = 0;
        if (!ValueOf(config, pair[0], has) || pair[1] == kDontCare) {
            continue;
        }
        if (pair[0] == kConfigId ? has != pair[1] : has < pair[1]) {
            return false;
        }
    }
    return true;
}

// The configs meeting the list, in the order given: their count, and as many of them as
// fit into configs when it is there.
unsigned int AnswerFromConfigs(const TDoubleRecord& r, const std::int32_t* list, void** configs,
                               std::int32_t size, std::int32_t* numConfig) {
    if (numConfig == nullptr) {
        return kFalse;
    }
    std::int32_t found = 0;
    for (int i = 0; i < r.ConfigCount && i < kDoubleConfigRoom; ++i) {
        if (list != nullptr && !Meets(r.Configs[i], list)) {
            continue;
        }
        if (configs == nullptr) {
            ++found;
        } else if (found < size) {
            configs[found++] = reinterpret_cast<void*>(static_cast<std::intptr_t>(r.Configs[i].Id));
        }
    }
    *numConfig = found;
    return kTrue;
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

__declspec(dllexport) unsigned int __stdcall eglTerminate(void* display) {
    DoubleRecordEvent(kEventTerminate);
    DoubleRecord()->TerminateDisplay = display;
    return Identity<unsigned int>(kPlace_eglTerminate);
}

__declspec(dllexport) unsigned int __stdcall eglDestroySurface(void* display, void* surface) {
    TDoubleRecord& r = *DoubleRecord();
    DoubleRecordEvent(kEventDestroySurface);
    r.DestroyDisplay = display;
    r.DestroyedSurface = surface;
    return Identity<unsigned int>(kPlace_eglDestroySurface);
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
    if (r.ChooseFailures > 0) {
        --r.ChooseFailures;
        return kFalse;
    }
    if (r.ConfigCount > 0) {
        return AnswerFromConfigs(r, list, static_cast<void**>(configs), size, numConfig);
    }
    return r.ChooseConfigResult;
}

__declspec(dllexport) unsigned int __stdcall eglGetConfigs(void*, void** configs, std::int32_t size,
                                                           std::int32_t* numConfig) {
    const TDoubleRecord& r = *DoubleRecord();
    if (r.ConfigCount == 0) {
        return Identity<unsigned int>(kPlace_eglGetConfigs);
    }
    return AnswerFromConfigs(r, nullptr, configs, size, numConfig);
}

__declspec(dllexport) unsigned int __stdcall eglGetConfigAttrib(void*, void* config,
                                                                std::int32_t attribute,
                                                                std::int32_t* value) {
    const TDoubleRecord& r = *DoubleRecord();
    if (r.ConfigCount == 0) {
        return Identity<unsigned int>(kPlace_eglGetConfigAttrib);
    }
    const TDoubleConfig* found = FindConfig(r, config);
    std::int32_t answer = 0;
    if (found == nullptr || value == nullptr || !ValueOf(*found, attribute, answer)) {
        return kFalse;
    }
    *value = answer;
    return kTrue;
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
    const int swap = r.EventCounts[kEventSwapBuffers] - 1;
    if (swap < kRecordedSwaps) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        r.SwapCounters[swap] = now.QuadPart;
    }
    r.SwapDisplay = display;
    r.SwapSurface = surface;
    return r.SwapBuffersResult;
}

// As many drivers do: any name of its own, the shim's ones too.
__declspec(dllexport) void* __stdcall eglGetProcAddress(const char* name) {
    DoubleRecordEvent(kEventGetProcAddress);
    DoubleRecord()->ProcName = name;
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&eglGetProcAddress), &self);
    return name != nullptr ? reinterpret_cast<void*>(GetProcAddress(self, name)) : nullptr;
}

__declspec(dllexport) unsigned int __stdcall eglWaitClient() {
    DoubleRecordEvent(kEventWaitClient);
    return DoubleRecord()->WaitClientResult;
}

} // extern "C"
