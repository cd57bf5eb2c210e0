// Start-up time of drvconf.exe to its first painted frame, against a minimal Win32
// program that opens and paints one window, both under the same Wine in the same run.
// Usage: bench_startup.exe <output folder>   (with --minimal it is the minimal program)
#include "screen_harness.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs of each program; the median is reported.
constexpr int kRuns = 5;
// Longest a start may take before the run counts as failed.
constexpr uint32_t kTimeoutMilliseconds = 30000;
// Used both to create the window and to find it from the measuring process, so the two sides must
// keep the same class and title.
const wchar_t kMinimalClass[] = L"QxBenchMinimal";
const wchar_t kMinimalTitle[] = L"Minimal";

// BeginPaint validates the update region, and that is what lets the measuring process see that
// nothing is left to paint. WM_CLOSE falls to DefWindowProcW, which destroys the window;
// WM_DESTROY then ends the message loop.
LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RunMinimal() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMinimalClass;
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, kMinimalClass, kMinimalTitle, WS_POPUP | WS_VISIBLE, 0, 0, 480,
                                  748, nullptr, nullptr, wc.hInstance, nullptr);
    // Paints now instead of when the message loop first finds the queue empty.
    UpdateWindow(window);
    MSG msg;
    // Greater than zero, because GetMessageW returns 0 for WM_QUIT and -1 on an error; both end
    // the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    return 0;
}

// Milliseconds from the start of the process to its window shown with nothing left to
// paint; -1 when it did not get there.
double TimeToFirstFrame(const std::wstring& exe, const std::wstring& arguments,
                        const wchar_t* className, const wchar_t* title) {
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    // Read before the program is created, so that loading the process counts as part of its start.
    QueryPerformanceCounter(&start);
    TProgram program(exe, arguments, L"C:\\windows", L"Default");
    if (!program.Started()) {
        return -1;
    }
    double elapsed = -1;
    for (;;) {
        // The clock is read before the window is looked up, so the lookup's own cost stays out of
        // the result. The sleep between polls limits how finely a start can be told.
        QueryPerformanceCounter(&now);
        const double ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
        HWND window = FindWindowW(className, title);
        // Existing is not enough: the window must also be visible and have no update region, which
        // means its first paint is over.
        if (window != nullptr && IsWindowVisible(window) &&
            !GetUpdateRect(window, nullptr, FALSE)) {
            elapsed = ms;
            // Posted, not sent, so this process does not wait for the other one to handle it.
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
        if (ms > kTimeoutMilliseconds) {
            break;
        }
        Sleep(1);
    }
    // The program should be gone before the next start: a window left over has the same class and
    // title, and FindWindowW could take it for the new one.
    program.WaitForExit(kTimeoutMilliseconds);
    return elapsed;
}

// A failed start counts as -1 and sorts to the front. Of five values the third is taken, so {-1,
// -1, 210, 220, 230} gives 210, while three failures give -1. An empty list gives -1 too.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Checked before the output folder, since this program starts itself with that switch to act
    // as the minimal one.
    if (argc >= 2 && std::wstring(argv[1]) == L"--minimal") {
        return RunMinimal();
    }
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: bench_startup <output folder>\n");
        return 2;
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring drvconf = QX_BIN_DIR_WIN L"\\drvconf.exe";
    CopyFileW(QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx", L"C:\\windows\\qx3dconfhires.gfx", FALSE);
    std::vector<double> app, minimal;
    for (int i = 0; i < kRuns; ++i) {
        // The two programs take turns, so that a slow spell of the machine is less likely to fall
        // on only one of them.
        minimal.push_back(TimeToFirstFrame(self, L"--minimal", kMinimalClass, kMinimalTitle));
        app.push_back(TimeToFirstFrame(drvconf, L"", L"QX3D_CONF", L"QX3DConf"));
    }
    const double appMs = Median(app);
    const double minimalMs = Median(minimal);
    // Zero is refused for the minimal program as well, because its time is the divisor of the
    // ratio.
    if (appMs < 0 || minimalMs <= 0) {
        std::fwprintf(stderr, L"bench_startup: a program did not paint its first frame\n");
        return 1;
    }
    char table[512];
    std::snprintf(table, sizeof(table),
                  "start-up to first painted frame (median of %d runs)\n"
                  "program            ms\n"
                  "drvconf.exe   %8.1f\n"
                  "minimal Win32 %8.1f\n"
                  "ratio         %8.2f  (target: below 3)\n",
                  kRuns, appMs, minimalMs, appMs / minimalMs);
    std::fputs(table, stdout);
    const std::wstring out = std::wstring(argv[1]) + L"\\startup.txt";
    HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // strlen leaves out the terminating null, so the file holds text only.
        WriteFile(file, table, static_cast<DWORD>(strlen(table)), &written, nullptr);
        CloseHandle(file);
    }
    return 0;
}
