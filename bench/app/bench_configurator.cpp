// Start-up to the first painted frame and peak working set of drvconf.exe, against a
// minimal Win32 window (minimal_window.exe beside this program), both started the same
// way under the same Wine, in alternating order within one run.
// Usage: bench_configurator.exe <output folder>
#include "bench_clock.h"
#include "bench_report.h"
#include "process_start.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Starts of each program; medians are reported. A start under Wine varies by about 10 %
// from one to the next, as much as the difference being measured: the median of 125 pairs
// moves by about 0.01 from run to run, that of 25 by about 0.04.
constexpr int kRuns = 125;
// Of those, the starts whose peak working set is read (it hardly varies).
constexpr int kPeakRuns = 25;
// Longest a start may take before the run counts as failed.
constexpr double kTimeoutMs = 30000;
// How long the window stays up after its first frame before its peak is read, so that
// work queued behind the first paint counts too.
constexpr DWORD kSettleMs = 300;
constexpr double kTargetStartRatio = 1.10;
constexpr double kTargetExtraMb = 3.0;

// A started program; ended by force when it is still running at the end.
class TChild {
public:
    explicit TChild(const std::wstring& exe) {
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (StartProcess(exe.c_str(), commandLine, false, L"C:\\windows", startup, info)) {
            CloseHandle(info.hThread);
            Process_ = info.hProcess;
        }
    }
    ~TChild() {
        if (Process_ != nullptr) {
            if (WaitForSingleObject(Process_, 5000) != WAIT_OBJECT_0) {
                TerminateProcess(Process_, 1);
                WaitForSingleObject(Process_, 5000);
            }
            CloseHandle(Process_);
        }
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    HANDLE Handle() const { return Process_; }

private:
    HANDLE Process_ = nullptr;
};

struct RProgram {
    std::wstring Exe;
    const wchar_t* ClassName;
    const wchar_t* Title;
    std::vector<double> StartMs;
    std::vector<double> PeakMb;
    SIZE Client{}; // the client area at the first frame
};

// One start: milliseconds to the window shown with nothing left to paint, and when asked
// the peak working set while it is up. False when it did not get there.
bool MeasureOnce(RProgram& program, bool readPeak) {
    const double start = BenchNowMs();
    TChild child(program.Exe);
    if (child.Handle() == nullptr) {
        return false;
    }
    HWND window = nullptr;
    for (;;) {
        const double elapsed = BenchNowMs() - start;
        window = FindWindowW(program.ClassName, program.Title);
        if (window != nullptr && IsWindowVisible(window) &&
            !GetUpdateRect(window, nullptr, FALSE)) {
            program.StartMs.push_back(elapsed);
            RECT client{};
            GetClientRect(window, &client);
            program.Client = SIZE{client.right, client.bottom};
            break;
        }
        if (elapsed > kTimeoutMs || WaitForSingleObject(child.Handle(), 0) == WAIT_OBJECT_0) {
            return false;
        }
        Sleep(1);
    }
    if (!readPeak) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return true;
    }
    Sleep(kSettleMs);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    const bool read = GetProcessMemoryInfo(child.Handle(), &counters, sizeof(counters));
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (read) {
        program.PeakMb.push_back(static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20));
    }
    return read;
}

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: bench_configurator <output folder>\n");
        return 2;
    }
    CopyFileW(QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx", L"C:\\windows\\qx3dconfhires.gfx", FALSE);
    RProgram app{QX_BIN_DIR_WIN L"\\drvconf.exe", L"QX3D_CONF", L"QX3DConf", {}, {}};
    RProgram minimal{
        BesideThisProgram(L"minimal_window.exe"), L"QxBenchMinimal", L"Minimal", {}, {}};
    // Each pair of starts runs back to back, in alternating order, so that a change in the
    // machine's load falls on both programs alike.
    std::vector<double> ratios;
    for (int i = 0; i < kRuns; ++i) {
        RProgram& first = i % 2 == 0 ? minimal : app;
        RProgram& second = i % 2 == 0 ? app : minimal;
        const bool readPeak = i < kPeakRuns;
        if (!MeasureOnce(first, readPeak) || !MeasureOnce(second, readPeak)) {
            std::fwprintf(stderr, L"bench_configurator: a program did not paint its first frame\n");
            return 1;
        }
        ratios.push_back(app.StartMs.back() / minimal.StartMs.back());
    }

    TBenchReport report("configurator", NarrowPath(argv[1]));
    report.Note(Format("drvconf.exe against minimal_window.exe, %d starts each, medians; peak "
                       "working set read in %d of them, %lu ms after the first frame",
                       kRuns, kPeakRuns, kSettleMs));
    // The yardstick paints as many pixels as the configurator does.
    report.Judged("client area at the first frame, drvconf / minimal",
                  Format("%ldx%ld / %ldx%ld", app.Client.cx, app.Client.cy, minimal.Client.cx,
                         minimal.Client.cy),
                  "the same",
                  app.Client.cx == minimal.Client.cx && app.Client.cy == minimal.Client.cy);
    report.Info("drvconf start-up to first frame (ms)", Format("%.1f", Median(app.StartMs)));
    report.Info("minimal window start-up (ms)", Format("%.1f", Median(minimal.StartMs)));
    report.AtMost("start-up ratio drvconf / minimal (median of pairs)", Median(ratios),
                  kTargetStartRatio, "%.2f");
    const double appMb = Median(app.PeakMb);
    const double minimalMb = Median(minimal.PeakMb);
    report.Info("drvconf peak working set (MB)", Format("%.1f", appMb));
    report.Info("minimal window peak working set (MB)", Format("%.1f", minimalMb));
    report.AtMost("drvconf peak working set above minimal (MB)", appMb - minimalMb, kTargetExtraMb,
                  "%.1f");
    return report.Publish() ? 0 : 1;
}
