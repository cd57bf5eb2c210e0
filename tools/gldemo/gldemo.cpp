// A small GL program for trying the shim: it links against eglshim as a GL
// application links against its EGL library and shows, from one start to the next,
// who answers its calls, what configuration request reaches the vendor, and the
// frame periods it gets.
#include "double_log.h"
#include "egl_types.h"

#include "common/registry_names.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 36;

// The vendor double's record, when the vendor library is the double.
const TDoubleRecord* VendorRecord() {
    const HMODULE log = GetModuleHandleW(L"doublelog.dll");
    if (log == nullptr) {
        return nullptr;
    }
    using RecordFn = const TDoubleRecord* (*)();
    const auto record =
        reinterpret_cast<RecordFn>(reinterpret_cast<void*>(GetProcAddress(log, "DoubleRecord")));
    return record != nullptr ? record() : nullptr;
}

void PrintWho(const char* name, const void* function, long long answer) {
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = L"?";
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(function), &module)) {
        GetModuleFileNameW(module, path, MAX_PATH);
    }
    const wchar_t* file = wcsrchr(path, L'\\');
    std::printf("  %-24s answered by %-16ls -> 0x%llx\n", name, file != nullptr ? file + 1 : path,
                answer);
}

// The registry as this program finds it: its own mode, or -1 when it has none.
std::int32_t StoredDword(const wchar_t* name) {
    std::int32_t value = -1;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS) {
        return -1;
    }
    return value;
}

const char* KeyName(EGLint key) {
    switch (key) {
    case EGL_BLUE_SIZE:
        return "EGL_BLUE_SIZE";
    case EGL_GREEN_SIZE:
        return "EGL_GREEN_SIZE";
    case EGL_RED_SIZE:
        return "EGL_RED_SIZE";
    case EGL_DEPTH_SIZE:
        return "EGL_DEPTH_SIZE";
    case EGL_SURFACE_TYPE:
        return "EGL_SURFACE_TYPE";
    case EGL_NONE:
        return "EGL_NONE";
    default:
        return "?";
    }
}

void PrintList(const char* title, const EGLint* list, int length) {
    std::printf("%s\n   ", title);
    for (int i = 0; i < length; ++i) {
        if (i % 2 == 0 && list[i] != EGL_NONE) {
            std::printf(" %s %d,", KeyName(list[i]), list[i + 1]);
            ++i;
        } else {
            std::printf(" %s", KeyName(list[i]));
        }
    }
    std::printf("\n");
}

// Rendering work that varies from frame to frame, 1 to 12 ms.
void SimulateRendering(int frame) {
    Sleep(1 + (frame * 7) % 12);
}

double Now() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::int32_t modeBefore = StoredDword(self);
    std::printf("gldemo: %ls\n", self);
    if (modeBefore < 0) {
        std::printf("registry: no mode stored for this program yet (first start)\n");
    } else {
        std::printf("registry: mode %d stored for this program\n", modeBefore);
    }

    std::printf("calls:\n");
    const EGLDisplay display = eglGetDisplay(nullptr);
    PrintWho("eglGetDisplay", reinterpret_cast<void*>(&eglGetDisplay),
             reinterpret_cast<long long>(display));
    PrintWho("eglInitialize", reinterpret_cast<void*>(&eglInitialize),
             eglInitialize(display, nullptr, nullptr));
    PrintWho("eglGetError", reinterpret_cast<void*>(&eglGetError), eglGetError());

    const EGLint request[] = {EGL_RED_SIZE,     8,
                              EGL_GREEN_SIZE,   8,
                              EGL_BLUE_SIZE,    8,
                              EGL_DEPTH_SIZE,   16,
                              EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
                              EGL_NONE,         EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLBoolean chosen = eglChooseConfig(display, request, &config, 1, &count);
    PrintWho("eglChooseConfig", reinterpret_cast<void*>(&eglChooseConfig), chosen);
    const EGLSurface surface = eglCreateWindowSurface(display, config, nullptr, nullptr);
    PrintWho("eglCreateWindowSurface", reinterpret_cast<void*>(&eglCreateWindowSurface),
             reinterpret_cast<long long>(surface));
    PrintWho("eglSwapBuffers", reinterpret_cast<void*>(&eglSwapBuffers),
             eglSwapBuffers(display, surface));

    const std::int32_t modeAfter = StoredDword(self);
    if (modeBefore < 0 && modeAfter >= 0) {
        std::printf("registry: this program was added with DefaultMode %d\n", modeAfter);
    }
    std::printf("mode in effect: %d, FrameTime stored: %d (-1 = absent, 17 ms built in)\n",
                modeAfter, StoredDword(qx::kFrameTimeName));

    PrintList("request of the program:", request, 11);
    const TDoubleRecord* record = VendorRecord();
    if (record != nullptr && record->ChooseListLength > 0) {
        PrintList("request the vendor received:", record->ChooseListCopy, record->ChooseListLength);
    }

    const int flushesBefore = record != nullptr ? record->EventCounts[kEventGlFlush] : 0;
    const int waitsBefore = record != nullptr ? record->EventCounts[kEventWaitClient] : 0;
    std::vector<double> periods;
    double last = Now();
    for (int frame = 0; frame < kFrames; ++frame) {
        SimulateRendering(frame);
        eglSwapBuffers(display, surface);
        const double now = Now();
        periods.push_back(now - last);
        last = now;
    }
    std::printf("frame periods over %d swaps with 1-12 ms of rendering (ms):\n   ", kFrames);
    for (std::size_t i = 0; i < periods.size(); ++i) {
        std::printf(" %.1f", periods[i]);
    }
    double sum = 0;
    for (double p : periods) {
        sum += p;
    }
    std::printf("\n    mean %.1f, min %.1f, max %.1f\n", sum / kFrames,
                *std::min_element(periods.begin(), periods.end()),
                *std::max_element(periods.begin(), periods.end()));
    if (record != nullptr) {
        std::printf("vendor calls during the swaps: glFlush %d, eglWaitClient %d\n",
                    record->EventCounts[kEventGlFlush] - flushesBefore,
                    record->EventCounts[kEventWaitClient] - waitsBefore);
    }
    eglTerminate(display);
    return 0;
}
