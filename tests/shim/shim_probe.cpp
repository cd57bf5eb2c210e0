// Started by the tests from a folder holding only the libraries a scenario wants:
// loads eglshim.dll from its own folder, finds a config, creates a window surface,
// swaps it and prints what happened, one "name=value" a line. Then it frees the shim, or
// ends with it loaded, as many programs do.
#include "double_log.h"
#include "egl_types.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ChooseConfigFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint,
                                                EGLint*);
using CreateWindowSurfaceFn = EGLSurface(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLNativeWindowType,
                                                       const EGLint*);
using SwapBuffersFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);
using GetConfigsFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLConfig*, EGLint, EGLint*);
using GetConfigAttribFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLint, EGLint*);
using GetProcAddressFn = __eglMustCastToProperFunctionPointerType(EGLAPIENTRY*)(const char*);

constexpr int kDefaultSwaps = 4;

template <typename Fn> Fn Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// What a small phone driver offers: 5-6-5, with and without a 16-bit depth buffer.
void OfferPhoneConfigs() {
    TDoubleRecord& record = *DoubleRecord();
    record.Configs[0] = {1, 5, 6, 5, 0};
    record.Configs[1] = {2, 5, 6, 5, 16};
    record.ConfigCount = 2;
}

// As many engines pick their config: the first of the driver's list with a depth buffer.
EGLConfig PickFromTheList(HMODULE shim) {
    const auto getConfigs = Lookup<GetConfigsFn>(shim, "eglGetConfigs");
    const auto getAttrib = Lookup<GetConfigAttribFn>(shim, "eglGetConfigAttrib");
    EGLConfig configs[8] = {};
    EGLint count = 0;
    if (!getConfigs(nullptr, configs, 8, &count)) {
        return nullptr;
    }
    for (EGLint i = 0; i < count; ++i) {
        EGLint depth = 0;
        if (getAttrib(nullptr, configs[i], EGL_DEPTH_SIZE, &depth) && depth > 0) {
            return configs[i];
        }
    }
    return nullptr;
}

} // namespace

// argv[1]: "choose" asks for a config with eglChooseConfig, "list" picks one from the
// driver's list (a driver with configs), anything else uses none. argv[2]: how many swaps
// (4 unless given). argv[3]: "return" returns with the shim loaded; anything else frees it
// first.
int main(int argc, char** argv) {
    const HMODULE shim = LoadLibraryW((OwnFolder() + L"eglshim.dll").c_str());
    std::printf("loaded=%d\n", shim != nullptr ? 1 : 0);
    if (shim == nullptr) {
        return 2;
    }
    const auto choose = Lookup<ChooseConfigFn>(shim, "eglChooseConfig");
    const auto create = Lookup<CreateWindowSurfaceFn>(shim, "eglCreateWindowSurface");
    const auto swap = Lookup<SwapBuffersFn>(shim, "eglSwapBuffers");
    const auto procAddress = Lookup<GetProcAddressFn>(shim, "eglGetProcAddress");
    std::printf("vendor=%d\n", GetModuleHandleW(L"eglshim_org.dll") != nullptr ? 1 : 0);
    std::printf("gles=%d\n", GetModuleHandleW(L"libGLESv2.dll") != nullptr ? 1 : 0);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::printf("self=%ls\n", self);
    const bool swapByNameIsOwn =
        reinterpret_cast<void*>(procAddress("eglSwapBuffers")) == reinterpret_cast<void*>(swap);
    std::printf("swap_by_name_is_own=%d\n", swapByNameIsOwn ? 1 : 0);
    std::printf("display_by_name=%p\n", reinterpret_cast<void*>(procAddress("eglGetDisplay")));

    const char* way = argc > 1 ? argv[1] : "";
    EGLConfig config = nullptr;
    if (std::strcmp(way, "choose") == 0) {
        const EGLint list[] = {EGL_RED_SIZE, 8, EGL_NONE, EGL_NONE};
        EGLint count = -5;
        std::printf("choose=%u\n", choose(nullptr, list, nullptr, 0, &count));
        std::printf("count=%d\n", count);
    } else if (std::strcmp(way, "list") == 0) {
        OfferPhoneConfigs();
        config = PickFromTheList(shim);
        std::printf("picked=%p\n", config);
    }
    const int swaps = argc > 2 ? std::atoi(argv[2]) : kDefaultSwaps;
    const EGLSurface surface = create(nullptr, config, nullptr, nullptr);
    std::printf("create=%p\n", surface);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    EGLBoolean result = 0;
    for (int i = 0; i < swaps; ++i) {
        result = swap(nullptr, surface);
    }
    QueryPerformanceCounter(&end);
    std::printf("swap=%u\n", result);
    std::printf("swaps_ms=%.1f\n", Milliseconds(start, end));
    const TDoubleRecord& record = *DoubleRecord();
    std::printf("flushes=%d\n", record.EventCounts[kEventGlFlush]);
    std::printf("vendor_swaps=%d\n", record.EventCounts[kEventSwapBuffers]);
    std::printf("client_waits=%d\n", record.EventCounts[kEventWaitClient]);
    std::printf("vendor_chooses=%d\n", record.EventCounts[kEventChooseConfig]);
    if (std::strcmp(argc > 3 ? argv[3] : "", "return") == 0) {
        return 0;
    }
    // Nothing else holds the vendor libraries: after the shim's detach they are gone.
    FreeLibrary(shim);
    std::printf("vendor_after_free=%d\n", GetModuleHandleW(L"eglshim_org.dll") != nullptr ? 1 : 0);
    std::printf("gles_after_free=%d\n", GetModuleHandleW(L"libGLESv2.dll") != nullptr ? 1 : 0);
    return 0;
}
