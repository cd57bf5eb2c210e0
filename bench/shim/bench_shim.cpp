// Benchmarks of eglshim.dll (loaded from build/bin, the vendor doubles beside this
// program): (a) pacing precision in modes 1, 2 and 3, beside the machine's load, (b) the
// wrapped swap's own cost against a direct call of the vendor's swap, in mode 0 (counted only)
// and mode 1 (counted, flushed and paced at FrameTime 0), (c) the cost of one
// eglChooseConfig with its registry reads, (d) the CPU time a paced swap spends waiting in
// modes 1 and 3, (e) how evenly frames of uneven cost reach the vendor in modes 1 and 3.
// argv[1]: the folder for the table and the frame periods (periods_double.csv, drawn by
// scripts/plot-periods.sh).
#include "bench_clock.h"
#include "bench_report.h"
#include "double_log.h"
#include "egl_types.h"
#include "host_load.h"
#include "pacing_series.h"

#include "common/registry_names.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPacedFrames = 600;       // per mode
constexpr std::int32_t kFrameTime = 17; // ms
constexpr double kMaxWorkMs = 15.0;     // rendering work spread over 0..15 ms
constexpr int kSwapCalls = 200000;      // per round of (b)
constexpr int kSwapRounds = 7;          // alternating direct and wrapped; best round counts
constexpr int kChooseCalls = 300;
constexpr int kLoadSampleEvery = 25; // frames between two readings of the run queue
constexpr double kTargetOverheadNs = 200.0;
constexpr int kCpuFrames = 600;                  // per run of (d)
constexpr double kTargetWaitingCpuPercent = 2.0; // of FrameTime, per paced swap
constexpr int kUnevenFrames = 300;               // per mode of (e)
constexpr std::int32_t kUnevenFrameTime = 20;    // ms
constexpr double kShortWorkMs = 3.0;             // (e)'s frames take these in turn
constexpr double kLongWorkMs = 13.0;
constexpr double kTargetUnevenP99Ms = 0.5; // mode 3's |vendor-swap interval - FrameTime|

using ChooseConfigFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint,
                                                EGLint*);
using CreateWindowSurfaceFn = EGLSurface(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLNativeWindowType,
                                                       const EGLint*);
using SwapBuffersFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);

template <typename Fn> Fn Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void BusyWork(double ms) {
    const double end = BenchNowMs() + ms;
    while (BenchNowMs() < end) {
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
    TSavedValue(const TSavedValue&) = delete;
    TSavedValue& operator=(const TSavedValue&) = delete;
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

// (a) One mode's paced frames, each with its own amount of work.
RPacingSeries MeasurePacing(const TShim& shim, EGLSurface surface, const char* name) {
    std::vector<double> periods;
    TRunnableSampler runnable(1); // this program's thread is the one running
    unsigned seed = 12345;
    shim.Swap(nullptr, surface); // starts the shim's clock
    double last = BenchNowMs();
    for (int i = 0; i < kPacedFrames; ++i) {
        seed = seed * 1103515245u + 12345u;
        BusyWork(kMaxWorkMs * ((seed >> 8) % 1001) / 1000.0);
        if (i % kLoadSampleEvery == 0) {
            runnable.Sample(); // counts as part of the frame's work
        }
        shim.Swap(nullptr, surface);
        const double now = BenchNowMs();
        periods.push_back(now - last);
        last = now;
    }
    RPacingSeries series = SummarisePacing(name, std::move(periods), kFrameTime, true);
    series.MeanRunnable = runnable.Mean();
    return series;
}

// (e) Frames of short and long work in turn; the intervals between the vendor's swaps, as
// the double timed them.
RPacingSeries MeasureUnevenFrames(const TShim& shim, EGLSurface surface, const char* name) {
    shim.Swap(nullptr, surface); // starts the shim's clock
    DoubleReset();
    for (int i = 0; i < kUnevenFrames; ++i) {
        BusyWork(i % 2 == 0 ? kShortWorkMs : kLongWorkMs);
        shim.Swap(nullptr, surface);
    }
    const TDoubleRecord& record = *DoubleRecord();
    const int swaps = std::min(record.EventCounts[kEventSwapBuffers], kRecordedSwaps);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> intervals;
    for (int i = 1; i < swaps; ++i) {
        intervals.push_back(
            1000.0 * static_cast<double>(record.SwapCounters[i] - record.SwapCounters[i - 1]) /
            static_cast<double>(frequency.QuadPart));
    }
    return SummarisePacing(name, std::move(intervals), kUnevenFrameTime, true);
}

// CPU time of this process so far, user and kernel, in ms.
double ProcessCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        return -1;
    }
    auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// (d) CPU ms of kCpuFrames swaps with work of 0..15 ms before each: whole milliseconds of it
// asleep and only the fraction busy, so that little of the CPU time is the work's, and the
// same work at every call.
double CpuOfFrames(const TShim& shim, EGLSurface surface) {
    unsigned seed = 54321;
    shim.Swap(nullptr, surface);
    const double start = ProcessCpuMs();
    for (int i = 0; i < kCpuFrames; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double work = kMaxWorkMs * ((seed >> 8) % 1001) / 1000.0;
        Sleep(static_cast<DWORD>(work));
        BusyWork(work - static_cast<DWORD>(work));
        shim.Swap(nullptr, surface);
    }
    return ProcessCpuMs() - start;
}

// (b) ns per call of the direct and the wrapped swap, best of alternating rounds.
struct RSwapCost {
    double DirectNs = 1e30, WrappedNs = 1e30;
};

double NsPerSwap(SwapBuffersFn swap, EGLSurface surface) {
    const double start = BenchNowMs();
    for (int i = 0; i < kSwapCalls; ++i) {
        swap(nullptr, surface);
    }
    return (BenchNowMs() - start) * 1e6 / kSwapCalls;
}

RSwapCost MeasureSwapCost(const TShim& shim, EGLSurface surface) {
    RSwapCost cost;
    for (int round = 0; round < kSwapRounds; ++round) {
        cost.DirectNs = std::min(cost.DirectNs, NsPerSwap(shim.VendorSwap, surface));
        cost.WrappedNs = std::min(cost.WrappedNs, NsPerSwap(shim.Swap, surface));
    }
    return cost;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: bench_shim OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];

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

    // The mode and frame time the next swaps run with, read by the shim as at a start.
    const auto use = [&](std::int32_t modeNumber, std::int32_t frameTimeMs) {
        mode.Set(modeNumber);
        frameTime.Set(frameTimeMs);
        shim.Choose(nullptr, request, &config, 1, &count);
    };

    const RSleepLateness sleepBefore = MeasureSleepLateness();
    use(qx::kModeFast, kFrameTime);
    const EGLSurface surface = shim.Create(nullptr, config, nullptr, nullptr);
    const RPacingSeries fast = MeasurePacing(shim, surface, "mode 1 (fast)");
    use(qx::kModeAntiStutter, kFrameTime);
    const RPacingSeries antiStutter = MeasurePacing(shim, surface, "mode 2 (anti-stutter)");
    use(qx::kModeSmooth, kFrameTime);
    const RPacingSeries smooth = MeasurePacing(shim, surface, "mode 3 (smooth)");

    // (e) the vendor's swaps under uneven frames, in modes 1 and 3.
    use(qx::kModeFast, kUnevenFrameTime);
    const RPacingSeries unevenFast = MeasureUnevenFrames(shim, surface, "mode 1 (fast)");
    use(qx::kModeSmooth, kUnevenFrameTime);
    const RPacingSeries unevenSmooth = MeasureUnevenFrames(shim, surface, "mode 3 (smooth)");
    const RSleepLateness sleepAfter = MeasureSleepLateness();

    // (d) paced in modes 1 and 3, then the same frames with FrameTime 0: the difference is
    // the waiting's.
    use(qx::kModeFast, kFrameTime);
    const double fastCpuMs = CpuOfFrames(shim, surface);
    use(qx::kModeSmooth, kFrameTime);
    const double smoothCpuMs = CpuOfFrames(shim, surface);
    use(qx::kModeFast, 0);
    const double unpacedCpuMs = CpuOfFrames(shim, surface);

    const RSwapCost fastSwap = MeasureSwapCost(shim, surface);
    use(qx::kModeOriginal, 0);
    const RSwapCost originalSwap = MeasureSwapCost(shim, surface);

    const double chooseStart = BenchNowMs();
    for (int i = 0; i < kChooseCalls; ++i) {
        shim.Choose(nullptr, request, &config, 1, &count);
    }
    const double chooseUs = (BenchNowMs() - chooseStart) * 1000.0 / kChooseCalls;

    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    TBenchReport report("shim", folder);
    report.Note(Format("(a) %d paced frames per mode on the vendor double, FrameTime %d ms, work "
                       "0-%.0f ms; periods in periods_double.csv",
                       kPacedFrames, int(kFrameTime), kMaxWorkMs));
    report.Note(Format("    machine's load: %lu processors; Sleep(1) returns late by %.2f ms "
                       "(median) / %.2f ms (99th percentile) before, %.2f / %.2f ms after",
                       system.dwNumberOfProcessors, sleepBefore.Median, sleepBefore.P99,
                       sleepAfter.Median, sleepAfter.P99));
    for (const RPacingSeries* series : {&fast, &antiStutter, &smooth}) {
        ReportPacing(report, "(a) double, " + series->Name, *series,
                     "other runnable tasks on the host (mean)");
    }
    report.Info("(a) Sleep(1) lateness, 99th percentile, worst of before/after (ms)",
                Format("%.2f", std::max(sleepBefore.P99, sleepAfter.P99)));
    for (const auto& [name, swap] :
         {std::pair<const char*, RSwapCost>{"mode 0", originalSwap}, {"mode 1", fastSwap}}) {
        report.Info(Format("(b) %s: direct vendor swap (ns/call)", name),
                    Format("%.1f", swap.DirectNs));
        report.Info(Format("(b) %s: wrapped swap at FrameTime 0 (ns/call)", name),
                    Format("%.1f", swap.WrappedNs));
        report.AtMost(Format("(b) %s: added by the wrap (ns/call)", name),
                      swap.WrappedNs - swap.DirectNs, kTargetOverheadNs, "%.1f");
    }
    report.Info("(c) eglChooseConfig with its registry reads (us/call)", Format("%.1f", chooseUs));
    report.Note(Format("(d) %d frames in modes 1 and 3 with work of 0-%.0f ms (the whole ms "
                       "asleep, the fraction busy), at FrameTime %d and at 0; the process's CPU "
                       "time, in 10 ms steps, of %.0f, %.0f and %.0f ms",
                       kCpuFrames, kMaxWorkMs, int(kFrameTime), fastCpuMs, smoothCpuMs,
                       unpacedCpuMs));
    for (const auto& [name, pacedMs] :
         {std::pair<const char*, double>{"mode 1", fastCpuMs}, {"mode 3", smoothCpuMs}}) {
        const double waitingMs = (pacedMs - unpacedCpuMs) / kCpuFrames;
        report.Info(Format("(d) %s: CPU time waiting in a paced swap (ms/swap)", name),
                    Format("%.3f", waitingMs));
        report.AtMost(Format("(d) %s: CPU time waiting in a paced swap (%% of FrameTime)", name),
                      100.0 * waitingMs / kFrameTime, kTargetWaitingCpuPercent, "%.1f");
    }
    report.Note(Format("(e) %d frames per mode of %.0f and %.0f ms of work in turn, FrameTime %d "
                       "ms: the intervals between the vendor's swaps",
                       kUnevenFrames, kShortWorkMs, kLongWorkMs, int(kUnevenFrameTime)));
    report.Info("(e) mode 1 (fast): 99th percentile |vendor-swap interval - FrameTime| (ms)",
                Format("%.3f", unevenFast.P99Deviation));
    report.AtMost("(e) mode 3 (smooth): 99th percentile |vendor-swap interval - FrameTime| (ms)",
                  unevenSmooth.P99Deviation, kTargetUnevenP99Ms, "%.3f");

    const std::string title = Format(
        "vendor double, |period - FrameTime| median / p99: mode 1 %.2f / %.2f ms, mode 2 %.2f / "
        "%.2f ms, mode 3 %.2f / %.2f ms; load: %.1f / %.1f / %.1f other runnable tasks, Sleep(1) "
        "late by %.2f ms (p99)",
        fast.MedianDeviation, fast.P99Deviation, antiStutter.MedianDeviation,
        antiStutter.P99Deviation, smooth.MedianDeviation, smooth.P99Deviation, fast.MeanRunnable,
        antiStutter.MeanRunnable, smooth.MeanRunnable, std::max(sleepBefore.P99, sleepAfter.P99));
    bool written = WritePeriodsCsv(folder + "\\periods_double.csv", {title}, kFrameTime,
                                   {fast, antiStutter, smooth});
    written = report.Publish() && written;
    FreeLibrary(module);
    // Freeing the shim wrote the record of the benchmark's swaps, which is no program's.
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, self);
    return written ? 0 : 1;
}
