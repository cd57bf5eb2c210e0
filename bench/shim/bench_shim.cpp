// Benchmarks of eglshim.dll (loaded from build/bin, the vendor doubles beside this
// program): (a) pacing precision, (b) the wrapped swap's own cost against a direct
// call of the vendor's swap, (c) the cost of one eglChooseConfig with its registry
// reads. argv[1]: the folder for the table and the frame-period plot.
#include "egl_types.h"
#include "png_image.h"

#include "common/registry_names.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPacedFrames = 600;
constexpr std::int32_t kFrameTime = 17; // ms
constexpr double kMaxWorkMs = 15.0;     // rendering work spread over 0..15 ms
constexpr int kSwapCalls = 200000;      // per round of (b)
constexpr int kSwapRounds = 5;          // best round counts
constexpr int kChooseCalls = 300;
constexpr double kTargetMedianMs = 0.5;
constexpr double kTargetP99Ms = 1.5;
constexpr double kTargetOverheadNs = 1000.0;

using ChooseConfigFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint,
                                                EGLint*);
using CreateWindowSurfaceFn = EGLSurface(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLNativeWindowType,
                                                       const EGLint*);
using SwapBuffersFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);

template <typename Fn> Fn Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

double Ms() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void BusyWork(double ms) {
    const double end = Ms() + ms;
    while (Ms() < end) {
    }
}

// A registry value of the settings key put back as it was when the bench ends.
class TSavedValue {
public:
    explicit TSavedValue(std::wstring name) : Name_(std::move(name)) {
        DWORD size = sizeof(Value_);
        Present_ = RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name_.c_str(),
                                RRF_RT_REG_DWORD, nullptr, &Value_, &size) == ERROR_SUCCESS;
    }
    ~TSavedValue() {
        if (Present_) {
            Set(Value_);
        } else {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name_.c_str());
        }
    }
    void Set(std::int32_t value) const {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name_.c_str(), REG_DWORD, &value,
                        sizeof(value));
    }

private:
    std::wstring Name_;
    std::int32_t Value_ = 0;
    bool Present_ = false;
};

struct TShim {
    ChooseConfigFn Choose;
    CreateWindowSurfaceFn Create;
    SwapBuffersFn Swap;
    SwapBuffersFn VendorSwap;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1, static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5));
    return values[index];
}

// (a) Periods of paced frames, each with its own amount of work.
std::vector<double> MeasurePacing(const TShim& shim, EGLSurface surface) {
    std::vector<double> periods;
    unsigned seed = 12345;
    shim.Swap(nullptr, surface); // starts the shim's clock
    double last = Ms();
    for (int i = 0; i < kPacedFrames; ++i) {
        seed = seed * 1103515245u + 12345u;
        BusyWork(kMaxWorkMs * ((seed >> 8) % 1001) / 1000.0);
        shim.Swap(nullptr, surface);
        const double now = Ms();
        periods.push_back(now - last);
        last = now;
    }
    return periods;
}

// (b) ns per call, best of several rounds.
double NsPerSwap(SwapBuffersFn swap, EGLSurface surface) {
    double best = 1e30;
    for (int round = 0; round < kSwapRounds; ++round) {
        const double start = Ms();
        for (int i = 0; i < kSwapCalls; ++i) {
            swap(nullptr, surface);
        }
        best = std::min(best, (Ms() - start) * 1e6 / kSwapCalls);
    }
    return best;
}

void Plot(const std::vector<double>& periods, const std::wstring& path) {
    constexpr int kWidth = 640, kHeight = 320, kMaxMs = 40;
    TPngImage image(kWidth, kHeight, 0xFFFFFF);
    const auto y = [&](double ms) {
        return kHeight - 1 - static_cast<int>(ms * (kHeight - 1) / kMaxMs);
    };
    for (int ms = 0; ms <= kMaxMs; ms += 5) {
        image.FillRect(0, y(ms), kWidth, y(ms) + 1, 0xDDDDDD);
    }
    image.FillRect(0, y(kFrameTime), kWidth, y(kFrameTime) + 1, 0xE04040);
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const int x = 20 + static_cast<int>(i * (kWidth - 40) / periods.size());
        const int py = y(std::min<double>(periods[i], kMaxMs));
        image.FillRect(x, py - 1, x + 2, py + 1, 0x2050C0);
    }
    if (!image.Save(path)) {
        std::printf("bench_shim: cannot write %ls\n", path.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: bench_shim OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folderA = argv[1];
    const std::wstring folder(folderA.begin(), folderA.end());

    const HMODULE module = LoadLibraryW(QX_SHIM_DLL_W);
    const HMODULE vendor = GetModuleHandleW(L"eglshim_org.dll");
    if (module == nullptr || vendor == nullptr) {
        std::printf("bench_shim: cannot load the shim with the vendor double\n");
        return 1;
    }
    const TShim shim = {Lookup<ChooseConfigFn>(module, "eglChooseConfig"),
                        Lookup<CreateWindowSurfaceFn>(module, "eglCreateWindowSurface"),
                        Lookup<SwapBuffersFn>(module, "eglSwapBuffers"),
                        Lookup<SwapBuffersFn>(vendor, "eglSwapBuffers")};

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const TSavedValue frameTime(qx::kFrameTimeName);
    const TSavedValue mode(self);
    const EGLint request[] = {EGL_RED_SIZE, 8, EGL_DEPTH_SIZE, 16, EGL_NONE, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;

    mode.Set(qx::kModeFast);
    frameTime.Set(kFrameTime);
    shim.Choose(nullptr, request, &config, 1, &count);
    const EGLSurface surface = shim.Create(nullptr, config, nullptr, nullptr);
    const std::vector<double> periods = MeasurePacing(shim, surface);
    std::vector<double> deviations;
    double sum = 0;
    for (double p : periods) {
        deviations.push_back(std::fabs(p - kFrameTime));
        sum += p;
    }
    const double mean = sum / periods.size();
    const double median = Percentile(deviations, 0.5);
    const double p99 = Percentile(deviations, 0.99);

    frameTime.Set(0);
    shim.Choose(nullptr, request, &config, 1, &count);
    const double directNs = NsPerSwap(shim.VendorSwap, surface);
    const double wrappedNs = NsPerSwap(shim.Swap, surface);
    const double overheadNs = wrappedNs - directNs;

    const double chooseStart = Ms();
    for (int i = 0; i < kChooseCalls; ++i) {
        shim.Choose(nullptr, request, &config, 1, &count);
    }
    const double chooseUs = (Ms() - chooseStart) * 1000.0 / kChooseCalls;

    char table[2048];
    std::snprintf(table, sizeof(table),
                  "%-52s %12s %12s %s\n"
                  "(a) %d paced frames, FrameTime %d ms, work 0-%.0f ms\n"
                  "    mean period (ms)                                 %12.3f %12s\n"
                  "    median |period - FrameTime| (ms)                 %12.3f %12s %s\n"
                  "    99th percentile |period - FrameTime| (ms)        %12.3f %12s %s\n"
                  "(b) swap with FrameTime 0, %d calls, best of %d\n"
                  "    direct vendor swap (ns/call)                     %12.1f\n"
                  "    wrapped swap (ns/call)                           %12.1f\n"
                  "    added by the wrap (ns/call)                      %12.1f %12s %s\n"
                  "    ratio wrapped / direct                           %12.2f\n"
                  "(c) eglChooseConfig with its registry reads (us/call)  %10.1f\n"
                  "plot: bench_shim_periods.png, x = frame 1..%d, y = 0..40 ms (grid 5 ms), red = "
                  "FrameTime\n",
                  "figure", "measured", "target", "", kPacedFrames, kFrameTime, kMaxWorkMs, mean,
                  "", median, "<= 0.5", median <= kTargetMedianMs ? "met" : "MISSED", p99, "<= 1.5",
                  p99 <= kTargetP99Ms ? "met" : "MISSED", kSwapCalls, kSwapRounds, directNs,
                  wrappedNs, overheadNs, "<= 1000",
                  overheadNs <= kTargetOverheadNs ? "met" : "MISSED", wrappedNs / directNs,
                  chooseUs, kPacedFrames);
    std::fputs(table, stdout);

    FILE* out = _wfopen((folder + L"\\bench_shim.txt").c_str(), L"w");
    if (out != nullptr) {
        std::fputs(table, out);
        std::fputs("\nperiods (ms):\n", out);
        for (double p : periods) {
            std::fprintf(out, "%.3f\n", p);
        }
        std::fclose(out);
    }
    Plot(periods, folder + L"\\bench_shim_periods.png");
    FreeLibrary(module);
    return 0;
}
