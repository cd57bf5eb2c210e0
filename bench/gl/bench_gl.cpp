// bench_gl: frame pacing on real frames. Runs the demo GL program from the phone layout
// once per mode with FrameTime 17 and reads back the periods it measured between its
// swaps; its rows sit beside bench_shim's on the vendor double in the summary, and its
// periods beside the double's in the plot.
//
// bench_gl OUTPUT_FOLDER: prints its table, writes shim_gldriver.txt/.figures and
// periods_gldriver.csv.
#include "bench_report.h"
#include "frame_stats.h"
#include "host_load.h"
#include "pacing_series.h"
#include "process_start.h"

#include "common/registry_names.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrameTime = 17;
constexpr int kFrames = 600; // as many as bench_shim paces on the double
constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr DWORD kRunLimitMs = 120000;
// How often the host's runnable tasks are read while the demo runs.
constexpr DWORD kLoadSampleMs = 100;

// A registry value of the settings key, put back as it was when this object ends.
class TSavedValue {
public:
    explicit TSavedValue(std::wstring name) : Name(std::move(name)) {
        DWORD size = sizeof(Old);
        Present = RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name.c_str(),
                               RRF_RT_REG_DWORD, nullptr, &Old, &size) == ERROR_SUCCESS;
    }
    TSavedValue(const TSavedValue&) = delete;
    TSavedValue& operator=(const TSavedValue&) = delete;
    ~TSavedValue() {
        if (Present) {
            Set(Old);
        } else {
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name.c_str());
        }
    }
    void Set(std::int32_t value) const {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Name.c_str(), REG_DWORD, &value,
                        sizeof(value));
    }

private:
    std::wstring Name;
    std::int32_t Old = 0;
    bool Present = false;
};

// Runs the demo to its end, reading the host's load meanwhile; false when it cannot
// start, fails or overruns.
bool RunDemo(const std::wstring& demo, const std::wstring& periods, TRunnableSampler& runnable) {
    std::wstring command = L"\"" + demo + L"\" --frames " + std::to_wstring(kFrames) + L" --size " +
                           std::to_wstring(kWidth) + L"x" + std::to_wstring(kHeight) +
                           L" --periods \"" + periods + L"\"";
    const std::wstring folder = demo.substr(0, demo.find_last_of(L'\\'));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!StartProcess(demo.c_str(), command, false, folder.c_str(), startup, process)) {
        return false;
    }
    CloseHandle(process.hThread);
    DWORD code = 1;
    DWORD waited = 0;
    DWORD state = WAIT_TIMEOUT;
    while (state == WAIT_TIMEOUT && waited < kRunLimitMs) {
        state = WaitForSingleObject(process.hProcess, kLoadSampleMs);
        waited += kLoadSampleMs;
        runnable.Sample();
    }
    if (state != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hProcess);
    return code == 0;
}

const char* const kModeNames[] = {"mode 0 (not paced)", "mode 1 (fast)", "mode 2 (anti-stutter)",
                                  "mode 3 (smooth)"};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::printf("usage: bench_gl OUTPUT_FOLDER\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const std::wstring demo = QX_GLDEMO_W;
    const TSavedValue frameTime(qx::kFrameTimeName);
    const TSavedValue mode(demo);
    frameTime.Set(kFrameTime);

    const RSleepLateness sleepBefore = MeasureSleepLateness();
    std::vector<RPacingSeries> series;
    bool ok = true;
    for (int m = qx::kModeOriginal; m <= qx::kModeSmooth; ++m) {
        mode.Set(m);
        const std::wstring periods = folder + L"\\bench_gl_mode" + std::to_wstring(m) + L".csv";
        DeleteFileW(periods.c_str());
        std::fflush(stdout);
        TRunnableSampler runnable(1); // this program, awake to read it
        const bool ran = RunDemo(demo, periods, runnable);
        ok = ok && ran;
        series.push_back(SummarisePacing(kModeNames[m],
                                         ran ? ReadPeriodsCsv(periods) : std::vector<double>{},
                                         kFrameTime, m != 0));
        series.back().MeanRunnable = runnable.Mean();
        DeleteFileW(periods.c_str());
    }
    const RSleepLateness sleepAfter = MeasureSleepLateness();

    const std::string narrowFolder = NarrowPath(folder);
    TBenchReport report("shim_gldriver", narrowFolder);
    report.Note(Format("(a) pacing on real frames: gldemo through the phone layout (gldriver on "
                       "llvmpipe), %dx%d, %d frames a mode, FrameTime %d ms, scene drawn 1-12 "
                       "times a frame; periods in periods_gldriver.csv",
                       kWidth, kHeight, kFrames, kFrameTime));
    report.Note(Format("    machine's load: Sleep(1) returns late by %.2f ms (median) / %.2f ms "
                       "(99th percentile) before, %.2f / %.2f ms after",
                       sleepBefore.Median, sleepBefore.P99, sleepAfter.Median, sleepAfter.P99));
    for (std::size_t m = 0; m < series.size(); ++m) {
        ReportPacing(report, "(a) gldriver, " + series[m].Name, series[m],
                     "runnable tasks, the demo's included (mean)");
    }
    // A frame longer than FrameTime is not slept: where many of the demo's own frames are
    // (a slow build or host), the paced figures measure those frames, not the pacing.
    if (series[0].OverPercent >= 1.0) {
        report.Info("(a) gldriver: why a paced figure may miss",
                    Format("%.1f %% of the demo's own frames (mode 0) take longer than "
                           "FrameTime here, and pacing does not shorten a frame",
                           series[0].OverPercent));
    }
    report.Info("(a) Sleep(1) lateness, 99th percentile, worst of before/after (ms)",
                Format("%.2f", std::max(sleepBefore.P99, sleepAfter.P99)));

    const std::string title = Format(
        "gldriver (llvmpipe), |period - FrameTime| median / p99: mode 1 %.2f / %.2f ms, mode 2 "
        "%.2f / %.2f ms, mode 3 %.2f / %.2f ms; mode 0 mean %.2f ms; load: %.1f / %.1f / %.1f "
        "runnable tasks with the demo's, Sleep(1) late by %.2f ms (p99)",
        series[1].MedianDeviation, series[1].P99Deviation, series[2].MedianDeviation,
        series[2].P99Deviation, series[3].MedianDeviation, series[3].P99Deviation,
        series[0].MeanPeriod, series[1].MeanRunnable, series[2].MeanRunnable,
        series[3].MeanRunnable, std::max(sleepBefore.P99, sleepAfter.P99));
    if (!WritePeriodsCsv(narrowFolder + "\\periods_gldriver.csv", {title}, kFrameTime, series)) {
        std::printf("bench_gl: cannot write the periods file\n");
        ok = false;
    }
    ok = report.Publish() && ok;
    return ok ? 0 : 1;
}
