// bench_gl: frame pacing on real frames. Runs the demo GL program from the phone layout
// once per mode with FrameTime 17 and reads back the periods it measured between its
// swaps, beside bench_shim's figures on the double.
//
// bench_gl OUTPUT_FOLDER: prints its table, writes bench_gl.txt and bench_gl_periods.csv.
#include "frame_stats.h"

#include "common/registry_names.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrameTime = 17;
constexpr int kFrames = 120;
constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr DWORD kRunLimitMs = 120000;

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

// Runs the demo to its end; false when it cannot start, fails or overruns.
bool RunDemo(const std::wstring& demo, const std::wstring& periods) {
    std::wstring command = L"\"" + demo + L"\" --frames " + std::to_wstring(kFrames) + L" --size " +
                           std::to_wstring(kWidth) + L"x" + std::to_wstring(kHeight) +
                           L" --periods \"" + periods + L"\"";
    const std::wstring folder = demo.substr(0, demo.find_last_of(L'\\'));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(demo.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, kRunLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hProcess);
    return code == 0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

struct RModeRow {
    int Mode;
    std::vector<double> Periods;
};

std::string Row(const RModeRow& row) {
    const RFrameStats stats = Summarise(row.Periods);
    std::vector<double> deviations;
    for (double p : row.Periods) {
        deviations.push_back(std::fabs(p - kFrameTime));
    }
    char text[256];
    if (row.Periods.empty()) {
        std::snprintf(text, sizeof(text), "    mode %d: the demo did not run\n", row.Mode);
    } else if (row.Mode == 0) {
        std::snprintf(text, sizeof(text),
                      "    mode 0, not paced         %8.3f %8.3f %8.3f %8.3f %12s %12s\n",
                      stats.Mean, stats.Spread, stats.Min, stats.Max, "-", "-");
    } else {
        std::snprintf(text, sizeof(text),
                      "    mode %d, paced to %2d ms    %8.3f %8.3f %8.3f %8.3f %12.3f %12.3f\n",
                      row.Mode, kFrameTime, stats.Mean, stats.Spread, stats.Min, stats.Max,
                      Percentile(deviations, 0.5), Percentile(deviations, 0.99));
    }
    return text;
}

bool WriteColumns(const std::wstring& path, const std::vector<RModeRow>& rows) {
    FILE* out = _wfopen(path.c_str(), L"w");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "frame");
    std::size_t longest = 0;
    for (const RModeRow& row : rows) {
        std::fprintf(out, ",mode%d_period_ms", row.Mode);
        longest = std::max(longest, row.Periods.size());
    }
    std::fprintf(out, "\n");
    for (std::size_t i = 0; i < longest; ++i) {
        std::fprintf(out, "%zu", i + 1);
        for (const RModeRow& row : rows) {
            if (i < row.Periods.size()) {
                std::fprintf(out, ",%.3f", row.Periods[i]);
            } else {
                std::fprintf(out, ",");
            }
        }
        std::fprintf(out, "\n");
    }
    return std::fclose(out) == 0;
}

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

    std::vector<RModeRow> rows;
    bool ok = true;
    for (int m = 0; m <= 2; ++m) {
        mode.Set(m);
        const std::wstring periods = folder + L"\\bench_gl_mode" + std::to_wstring(m) + L".csv";
        DeleteFileW(periods.c_str());
        std::fflush(stdout);
        const bool ran = RunDemo(demo, periods);
        ok = ok && ran;
        rows.push_back({m, ran ? ReadPeriodsCsv(periods) : std::vector<double>{}});
        DeleteFileW(periods.c_str());
    }

    char header[512];
    std::snprintf(header, sizeof(header),
                  "(a) pacing on real frames: gldemo through the phone layout (llvmpipe), %dx%d, "
                  "%d frames a mode,\n    FrameTime %d ms, scene drawn 1-12 times a frame\n"
                  "%-30s%8s %8s %8s %8s %12s %12s\n",
                  kWidth, kHeight, kFrames, kFrameTime, "", "mean", "sd", "min", "max",
                  "median|p-FT|", "p99|p-FT|");
    std::string table = header;
    for (const RModeRow& row : rows) {
        table += Row(row);
    }
    table += "    (ms) periods: bench_gl_periods.csv (frame, one column per mode)\n";
    std::fputs(table.c_str(), stdout);
    FILE* out = _wfopen((folder + L"\\bench_gl.txt").c_str(), L"w");
    if (out != nullptr) {
        std::fputs(table.c_str(), out);
        std::fclose(out);
    }
    if (!WriteColumns(folder + L"\\bench_gl_periods.csv", rows)) {
        std::printf("bench_gl: cannot write the periods file\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
