// Drives the real configurator from outside: Wine virtual desktops of their own size,
// the program started on one, taps as the stylus produces them, and pictures of the
// screen as the user sees it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// 0x00RRGGBB pixels, row 0 at the top.
struct RScreenShot {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int32_t x, int32_t y) const;
    bool Empty() const { return Pixels.empty(); }
    bool SameAs(const RScreenShot& other) const;
    RScreenShot Crop(const RECT& rect) const;
    bool SaveBmp(const std::wstring& fileName) const;
};

// The whole screen of the calling thread's desktop.
RScreenShot CaptureScreen();

// A desktop with its own screen size. Work that needs the desktop (finding its windows,
// tapping, capturing) runs on a thread attached to it; "Default" is the caller's own.
// That thread brings the desktop up before the work starts: programs that are to run on
// the desktop start within the work, not before it.
class TDesktop {
public:
    TDesktop(const std::wstring& name, int32_t width, int32_t height);
    ~TDesktop();
    TDesktop(const TDesktop&) = delete;
    TDesktop& operator=(const TDesktop&) = delete;

    void Run(const std::function<void()>& work) const;
    const std::wstring& Name() const { return FName; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

private:
    std::wstring FName;
    int32_t FWidth;
    int32_t FHeight;
    HDESK FHandle = nullptr;
};

// A program started on a desktop; terminated when still running at the end.
class TProgram {
public:
    TProgram(const std::wstring& exe, const std::wstring& arguments,
             const std::wstring& currentDirectory, const std::wstring& desktop);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return FProcess != nullptr; }
    // True when it ended within the time; its exit code is then in ExitCode.
    bool WaitForExit(uint32_t milliseconds);
    bool Running() const;
    DWORD ExitCode = STILL_ACTIVE;

private:
    HANDLE FProcess = nullptr;
};

// The top-level window of that class and title on the caller's desktop, visible; waits.
HWND WaitForWindow(const wchar_t* className, const wchar_t* title, uint32_t milliseconds);
// Number of visible top-level windows of that class and title.
int32_t CountWindows(const wchar_t* className, const wchar_t* title);
// Waits until two captures a moment apart are the same (painting has finished).
RScreenShot WaitForStillScreen(uint32_t milliseconds = 5000);

// A tap at a point in the window's client area: press, then release, as the stylus does.
void Tap(HWND window, int32_t x, int32_t y);
// A stylus drag from one client point to another in steps.
void Drag(HWND window, POINT from, POINT to, int32_t steps, uint32_t stepMilliseconds);
// Where the window's client area starts on the screen.
POINT ClientOrigin(HWND window);

// Lets queued messages and paints settle.
void Settle(uint32_t milliseconds);

// A command of the host (Wine starts Unix programs too), run by /bin/sh with the X
// display of the test run; waits for its end. Its output, or false when it failed or
// did not end in time. The command must hold no double quotes.
bool RunHostCommand(const std::string& command, std::string* output, uint32_t milliseconds);

// The X window that shows a Wine desktop, raised above the other desktops' windows and
// moved to the given place (where it happens to lie is not always the screen's corner);
// where it lies on the X screen then.
bool FindXDesktop(const std::wstring& desktopName, POINT moveTo, RECT* onXScreen);
// A press and release of the real X pointer (xdotool) at a point of the X screen.
bool XClick(POINT onXScreen);
// A drag of the real X pointer: pressed at one point, moved in steps, released at the
// other.
bool XDrag(POINT from, POINT to, int32_t steps, uint32_t stepMilliseconds);
