// Desktop stand-ins for the Windows Mobile shell calls and the window manager's
// Windows CE behaviour that the configurator's window relies on.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>

// Extended style: the caption carries an OK button that sends WM_COMMAND IDOK.
#ifndef WS_EX_CAPTIONOKBTN
#define WS_EX_CAPTIONOKBTN 0x80000000L
#endif

// WM_SETTINGCHANGE's WParam after the screen was turned or resized.
#ifndef SETTINGCHANGE_RESET
#define SETTINGCHANGE_RESET 0x3002
#endif

// SHFullScreen state bits.
#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020

// SHCreateMenuBar flags.
#define SHCMBF_EMPTYBAR 0x0001

struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB; // the menu bar, filled in on success
    COLORREF clrBk;
};

// The record sizes the phone's shell checks in cbSize. 32-bit desktop code has the
// phone's layout, so the sizes are the phone's; 64-bit code has wider handles and
// checks its own.
#if defined(_WIN64)
inline constexpr DWORD kShMenuBarInfoSize = sizeof(SHMENUBARINFO);
inline constexpr DWORD kShellExecuteInfoSize = sizeof(SHELLEXECUTEINFOW);
#else
inline constexpr DWORD kShMenuBarInfoSize = 36;
inline constexpr DWORD kShellExecuteInfoSize = 60;
static_assert(sizeof(SHMENUBARINFO) == kShMenuBarInfoSize, "not the phone's SHMENUBARINFO");
static_assert(sizeof(SHELLEXECUTEINFOW) == kShellExecuteInfoSize,
              "not the phone's SHELLEXECUTEINFO");
#endif

// Creates the menu bar of hwndParent: a bar along the bottom of the screen's work
// area, as on the phone. Only empty bars exist here (menu resources are not read). It
// shows once the calling thread gets to its messages, after its owner's first frame.
// When the screen turns or changes size (WM_DISPLAYCHANGE) the bar moves along the new
// bottom edge, resizes hwndParent to the rest of the work area and sends it
// WM_SETTINGCHANGE with SETTINGCHANGE_RESET, as the phone's shell does.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);

// The menu bar of a window, or 0.
HWND SHFindMenuBar(HWND window);

// Shows or hides the task bar, the start icon and the input-panel button for a
// window. The desktop has none of them; the state is kept for the window.
BOOL SHFullScreen(HWND window, DWORD state);

// The SHFS_ bits in force for a window: one SHOW or HIDE bit of each pair (0 for a
// pair never set).
DWORD SHFullScreenState(HWND window);

// The shell's high-resolution screens have more pixels than this: 480 x 800 is one,
// 480 x 480 and 240 x 320 are not.
inline constexpr int64_t kHiResPixels = 230400;
inline bool IsHiResScreen(int32_t width, int32_t height) {
    return int64_t(width) * height > kHiResPixels;
}

// Height of a menu bar on a high-resolution screen, and on others.
inline constexpr int kMenuBarHeightHiRes = 52;
inline constexpr int kMenuBarHeightLowRes = 26;
inline int MenuBarHeight(int32_t screenWidth, int32_t screenHeight) {
    return IsHiResScreen(screenWidth, screenHeight) ? kMenuBarHeightHiRes : kMenuBarHeightLowRes;
}

// CreateWindowExW as Windows CE places windows: a top-level window given
// CW_USEDEFAULT for a coordinate fills the screen's work area in it, and
// WS_EX_CAPTIONOKBTN turns the caption's close button into the OK button.
HWND CeCreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu,
                       HINSTANCE instance, void* param);
