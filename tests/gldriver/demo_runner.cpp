/*
 * Runs the demo as a child process under a time limit and hands back its exit code and the periods
 * it wrote. RunDemo clears the periods file, starts the demo, waits for it, then reads the file
 * and deletes it. A failed start or a timeout comes back as text in Failure, with Ended false and
 * Periods empty.
 */
#include "demo_runner.h"

#include "frame_stats.h"
#include "process_start.h"

#include <windows.h>

#include <algorithm>

namespace {

// Time the demo gets for its frames.
constexpr DWORD kRunLimitMs = 60000;

// Closes a handle on every path.
class THandle {
public:
    explicit THandle(HANDLE handle) : Handle(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() {
        if (Handle != nullptr) {
            CloseHandle(Handle);
        }
    }
    HANDLE Handle;
};

std::wstring ThisDesktop() {
    wchar_t name[256] = {};
    DWORD size = 0;
    // The size is in bytes: 510 of the 512 are offered, so the last wchar_t stays zero and the
    // name is terminated.
    if (!GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                                   sizeof(name) - sizeof(wchar_t), &size)) {
        return {};
    }
    return name;
}

} // namespace

RDemoRun RunDemo(const std::wstring& demo, int frames, const std::wstring& periodsFile,
                 const std::wstring& options) {
    RDemoRun run;
    // A file left by an earlier run must not be read as this run's periods.
    DeleteFileW(periodsFile.c_str());
    std::wstring command = L"\"" + demo + L"\" --frames " + std::to_wstring(frames) +
                           L" --size 64x64 --periods \"" + periodsFile + L"\" " + options;
    const std::wstring folder = demo.substr(0, demo.find_last_of(L'\\'));
    // On the caller's desktop: a child given none goes to Wine's default desktop, whose
    // explorer may draw on another X display.
    std::wstring desktop = ThisDesktop();
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // lpDesktop points into the local string, which has to outlive StartProcess.
    startup.lpDesktop = desktop.empty() ? nullptr : desktop.data();
    PROCESS_INFORMATION process = {};
    if (!StartProcess(demo.c_str(), command, false, folder.c_str(), startup, process)) {
        run.Failure = "the demo did not start";
        return run;
    }
    const THandle thread(process.hThread);
    const THandle program(process.hProcess);
    if (WaitForSingleObject(program.Handle, kRunLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(program.Handle, 1);
        run.Failure = "the demo did not end";
        return run;
    }
    run.Ended = true;
    DWORD code = 1;
    GetExitCodeProcess(program.Handle, &code);
    run.ExitCode = code;
    run.Periods = ReadPeriodsCsv(periodsFile);
    DeleteFileW(periodsFile.c_str());
    return run;
}

std::wstring DemoPeriodsFile() {
    wchar_t temp[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, temp) == 0) {
        return L"qx_demo_periods.csv";
    }
    return std::wstring(temp) + L"qx_demo_periods_" + std::to_wstring(GetCurrentProcessId()) +
           L".csv";
}

double PeriodQuantile(std::vector<double> periods, double share) {
    std::sort(periods.begin(), periods.end());
    // The index is rounded down: 40 periods at share 0.5 give 19.5, so the element at 19, and
    // share 0.1 gives the one at 3. An empty list gives 0.
    return periods.empty() ? 0 : periods[static_cast<size_t>(share * (periods.size() - 1))];
}
