#include "screen_harness.h"

#include "process_start.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// How often the waits look again.
constexpr uint32_t kPollMilliseconds = 50;
// Time between the two captures that must agree for the screen to count as still.
constexpr uint32_t kStillMilliseconds = 150;
// Wait before the first capture, longer than a scroll animation (250 ms).
constexpr uint32_t kFirstLookMilliseconds = 300;

// Time a host command gets.
constexpr uint32_t kHostCommandMilliseconds = 20000;

// Wine sees the host's "/tmp/x" as "Z:\tmp\x".
std::wstring HostPathSeen(const std::string& path) {
    std::wstring dosPath = L"Z:";
    for (char c : path) {
        dosPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    }
    return dosPath;
}

// The whole of a file of the host, deleted after reading.
bool ReadHostFile(const std::string& path, std::string* text) {
    const std::wstring dosPath = HostPathSeen(path);
    HANDLE file = CreateFileW(dosPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    text->clear();
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        text->append(buffer, read);
    }
    CloseHandle(file);
    DeleteFileW(dosPath.c_str());
    return true;
}

// The value of NAME=value in xdotool's --shell output, or -1.
long ShellValue(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, name.size() + 1, name + "=") == 0) {
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

} // namespace

bool RunHostCommand(const std::string& command, std::string* output, uint32_t milliseconds) {
    static int32_t number = 0;
    // In this build's prefix, where a process ID belongs to one process at a time: other
    // builds' runs number their processes alike. A file an ended process left behind (a
    // command that outlived its wait) goes first.
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string base = std::string(prefix != nullptr ? prefix : "/tmp") + "/qx-e2e-host-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(number++);
    for (const char* ending : {".out", ".tmp", ".done"}) {
        DeleteFileW(HostPathSeen(base + ending).c_str());
    }
    // A Unix child has no process handle to wait on: it leaves its status in a file,
    // moved into place whole.
    const std::string script = command + " >" + base + ".out 2>&1; echo $? >" + base + ".tmp; mv " +
                               base + ".tmp " + base + ".done";
    std::wstring commandLine = L"/bin/sh -c \"";
    commandLine.append(script.begin(), script.end());
    commandLine += L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!StartProcess(L"Z:\\bin\\sh", commandLine, false, nullptr, startup, process)) {
        return false;
    }
    for (HANDLE h : {process.hProcess, process.hThread}) {
        if (h != nullptr) {
            CloseHandle(h);
        }
    }
    std::string status;
    const DWORD start = GetTickCount();
    while (!ReadHostFile(base + ".done", &status)) {
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        // What the command does may reach this thread's windows (activation).
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    std::string text;
    ReadHostFile(base + ".out", &text);
    if (output != nullptr) {
        *output = text;
    }
    return std::strtol(status.c_str(), nullptr, 10) == 0;
}

bool FindXDesktop(const std::wstring& desktopName, POINT moveTo, RECT* onXScreen) {
    const std::string name(desktopName.begin(), desktopName.end());
    // The desktop's X window takes its name a moment after it shows.
    std::string found;
    const DWORD searching = GetTickCount();
    while (!RunHostCommand("xdotool search --name '^" + name + " - Wine desktop$'", &found,
                           kHostCommandMilliseconds)) {
        if (GetTickCount() - searching > kHostCommandMilliseconds) {
            return false;
        }
        Sleep(100);
    }
    const std::string window = found.substr(0, found.find('\n'));
    if (window.empty() ||
        !RunHostCommand("xdotool windowmove " + window + " " + std::to_string(moveTo.x) + " " +
                            std::to_string(moveTo.y) + " windowraise " + window,
                        nullptr, kHostCommandMilliseconds)) {
        return false;
    }
    // Wine may answer the move late (xdotool's --sync can wait for it forever): the geometry
    // is read until the window stands where it was sent.
    const DWORD start = GetTickCount();
    for (;;) {
        std::string geometry;
        if (!RunHostCommand("xdotool getwindowgeometry --shell " + window, &geometry,
                            kHostCommandMilliseconds)) {
            return false;
        }
        const long x = ShellValue(geometry, "X");
        const long y = ShellValue(geometry, "Y");
        const long width = ShellValue(geometry, "WIDTH");
        const long height = ShellValue(geometry, "HEIGHT");
        if (x == moveTo.x && y == moveTo.y && width > 0 && height > 0) {
            *onXScreen = {x, y, x + width, y + height};
            return true;
        }
        if (GetTickCount() - start > kHostCommandMilliseconds) {
            return false;
        }
        Sleep(50);
    }
}

bool XClick(POINT onXScreen) {
    const std::string at = std::to_string(onXScreen.x) + " " + std::to_string(onXScreen.y);
    // As a finger does it: the pointer arrives, rests, presses and lifts.
    return RunHostCommand("xdotool mousemove " + at + " sleep 0.1 mousedown 1 sleep 0.05 mouseup 1",
                          nullptr, kHostCommandMilliseconds);
}

bool XDrag(POINT from, POINT to, int32_t steps, uint32_t stepMilliseconds) {
    const std::string pause = " sleep " + std::to_string(stepMilliseconds / 1000.0);
    std::string command = "xdotool mousemove " + std::to_string(from.x) + " " +
                          std::to_string(from.y) + " sleep 0.1 mousedown 1";
    for (int32_t i = 1; i <= steps; ++i) {
        const int32_t x = from.x + (to.x - from.x) * i / steps;
        const int32_t y = from.y + (to.y - from.y) * i / steps;
        command += pause + " mousemove " + std::to_string(x) + " " + std::to_string(y);
    }
    command += pause + " mouseup 1";
    const uint32_t moving = static_cast<uint32_t>(steps + 1) * stepMilliseconds;
    return RunHostCommand(command, nullptr, kHostCommandMilliseconds + moving);
}

uint32_t RScreenShot::At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return 0;
    }
    return Pixels[static_cast<size_t>(y) * Width + x];
}

bool RScreenShot::SameAs(const RScreenShot& other) const {
    return Width == other.Width && Height == other.Height && Pixels == other.Pixels;
}

RScreenShot RScreenShot::Crop(const RECT& rect) const {
    RScreenShot part;
    part.Width = std::max<int32_t>(0, rect.right - rect.left);
    part.Height = std::max<int32_t>(0, rect.bottom - rect.top);
    part.Pixels.resize(static_cast<size_t>(part.Width) * part.Height);
    for (int32_t y = 0; y < part.Height; ++y) {
        for (int32_t x = 0; x < part.Width; ++x) {
            part.Pixels[static_cast<size_t>(y) * part.Width + x] = At(rect.left + x, rect.top + y);
        }
    }
    return part;
}

bool RScreenShot::SaveBmp(const std::wstring& fileName) const {
    const DWORD imageBytes = static_cast<DWORD>(Pixels.size() * 4);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + imageBytes;
    info.biSize = sizeof(info);
    info.biWidth = Width;
    info.biHeight = -Height; // top-down
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    HANDLE out = CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
              WriteFile(out, &info, sizeof(info), &written, nullptr) &&
              WriteFile(out, Pixels.data(), imageBytes, &written, nullptr) && written == imageBytes;
    CloseHandle(out);
    return ok;
}

RScreenShot CaptureScreen() {
    RScreenShot shot;
    const int32_t width = GetSystemMetrics(SM_CXSCREEN);
    const int32_t height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return shot;
    }
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory != nullptr && section != nullptr) {
        HGDIOBJ old = SelectObject(memory, section);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        shot.Width = width;
        shot.Height = height;
        const uint32_t* source = static_cast<const uint32_t*>(bits);
        shot.Pixels.assign(source, source + static_cast<size_t>(width) * height);
        for (uint32_t& pixel : shot.Pixels) {
            pixel &= 0x00FFFFFF;
        }
        SelectObject(memory, old);
    }
    if (section != nullptr) {
        DeleteObject(section);
    }
    if (memory != nullptr) {
        DeleteDC(memory);
    }
    ReleaseDC(nullptr, screen);
    return shot;
}

TDesktop::TDesktop(const std::wstring& name, int32_t width, int32_t height)
    : FName(name), FWidth(width), FHeight(height) {
    if (name == L"Default") {
        return;
    }
    // Wine gives a desktop of this name its own screen of this size.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const std::wstring size = std::to_wstring(width) + L"x" + std::to_wstring(height);
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                       static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    FHandle = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
}

TDesktop::~TDesktop() {
    if (FHandle != nullptr) {
        CloseDesktop(FHandle);
    }
}

namespace {

// An X connection that closes hands its ids to the next program that connects to the X
// server, and the first id of a Wine thread's connection is an input-only window there.
// Wine's X11 driver draws through one connection per process and makes each thread's
// windows on a connection of the thread's own: a request of this process that still names
// a window of a closed connection reaches another program's, and an input-only one ends this
// process with an X error (BadMatch in X_CreateGC), which Xlib does not survive.

// The driver also keeps one X root window per process, taken from the desktop a thread first
// looks at once Wine's explorer has brought it up. A first look while a program's explorer
// is still at it leaves the process on the previous desktop's window, which that desktop's
// explorer takes along when it closes. Looked at before any program is on the desktop, Wine
// starts the explorer for this thread and waits for it.
void LookAtDesktopFirst() {
    GetDesktopWindow();
}

BOOL CALLBACK DestroyThreadWindow(HWND window, LPARAM) {
    DestroyWindow(window);
    return TRUE;
}

// Ends the calling thread's windows and sends the drawing requests for them that the
// process's connection still holds, while the thread's connection, and so their ids, are
// still its own: awaiting a reply on a connection sends everything queued before it.
void EndThreadWindows() {
    EnumThreadWindows(GetCurrentThreadId(), DestroyThreadWindow, 0);
    HDC screen = GetDC(nullptr);
    if (screen != nullptr) {
        GetPixel(screen, 0, 0);
        ReleaseDC(nullptr, screen);
    }
}

} // namespace

void TDesktop::Run(const std::function<void()>& work) const {
    std::thread worker([&] {
        if (FHandle != nullptr) {
            SetThreadDesktop(FHandle);
        }
        LookAtDesktopFirst();
        work();
        EndThreadWindows();
    });
    worker.join();
}

TProgram::TProgram(const std::wstring& exe, const std::wstring& arguments,
                   const std::wstring& currentDirectory, const std::wstring& desktop) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    std::wstring desktopName = desktop;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = desktop == L"Default" ? nullptr : desktopName.data();
    PROCESS_INFORMATION process{};
    if (StartProcess(exe.c_str(), commandLine, false,
                     currentDirectory.empty() ? nullptr : currentDirectory.c_str(), startup,
                     process)) {
        CloseHandle(process.hThread);
        FProcess = process.hProcess;
    }
}

TProgram::~TProgram() {
    if (FProcess != nullptr) {
        if (Running()) {
            TerminateProcess(FProcess, 1);
            WaitForSingleObject(FProcess, 5000);
        }
        CloseHandle(FProcess);
    }
}

bool TProgram::WaitForExit(uint32_t milliseconds) {
    if (FProcess == nullptr || WaitForSingleObject(FProcess, milliseconds) != WAIT_OBJECT_0) {
        return false;
    }
    GetExitCodeProcess(FProcess, &ExitCode);
    return true;
}

bool TProgram::Running() const {
    return FProcess != nullptr && WaitForSingleObject(FProcess, 0) == WAIT_TIMEOUT;
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* title, uint32_t milliseconds) {
    const DWORD start = GetTickCount();
    do {
        HWND window = FindWindowW(className, title);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(kPollMilliseconds);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
}

int32_t CountWindows(const wchar_t* className, const wchar_t* title) {
    int32_t count = 0;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, className, title)) != nullptr) {
        if (IsWindowVisible(window)) {
            ++count;
        }
    }
    return count;
}

RScreenShot WaitForStillScreen(uint32_t milliseconds) {
    // Messages just posted need a moment before the screen starts to change.
    Sleep(kFirstLookMilliseconds);
    const DWORD start = GetTickCount();
    RScreenShot last = CaptureScreen();
    while (GetTickCount() - start < milliseconds) {
        Sleep(kStillMilliseconds);
        RScreenShot next = CaptureScreen();
        if (next.SameAs(last)) {
            return next;
        }
        last = std::move(next);
    }
    return last;
}

void Tap(HWND window, int32_t x, int32_t y) {
    const LPARAM point = MAKELPARAM(x, y);
    PostMessageW(window, WM_MOUSEMOVE, 0, point);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    Sleep(30);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
}

void Drag(HWND window, POINT from, POINT to, int32_t steps, uint32_t stepMilliseconds) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int32_t i = 1; i <= steps; ++i) {
        const int32_t x = from.x + (to.x - from.x) * i / steps;
        const int32_t y = from.y + (to.y - from.y) * i / steps;
        Sleep(stepMilliseconds);
        PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    Sleep(stepMilliseconds);
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

POINT ClientOrigin(HWND window) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin;
}

void Settle(uint32_t milliseconds) {
    Sleep(milliseconds);
}
