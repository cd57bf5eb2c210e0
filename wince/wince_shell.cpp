#include "wince_shell.h"

namespace {

const wchar_t kMenuBarClass[] = L"menu_worker";
const wchar_t kMenuBarProp[] = L"QxMenuBar";
const wchar_t kShellStateProp[] = L"QxShellState";
const wchar_t kOkButtonProcProp[] = L"QxOkButtonProc";

// Placing the bar and its owner after a turn changes neither z-order nor activation.
constexpr UINT kPlaceQuietly = SWP_NOZORDER | SWP_NOACTIVATE;

// The primary screen's work area as it is now (SPI_GETWORKAREA keeps the one a process
// first saw, also after the screen has turned).
RECT WorkArea() {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
        return info.rcWork;
    }
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return area;
}

// The work area of a screen of that size; one that does not lie on it is left from the
// old size and gives way to the whole screen.
RECT WorkAreaOfScreen(int width, int height) {
    const RECT screen{0, 0, width, height};
    const RECT area = WorkArea();
    RECT inside{};
    if (!IntersectRect(&inside, &area, &screen) || !EqualRect(&inside, &area)) {
        return screen;
    }
    return area;
}

// Until it shows, the bar is a message-only child: a window on the desktop would cost Wine a
// window of the X server's as it is made, before its owner's first frame. Its owner is kept
// in its user data from the start.
HWND OwnerOf(HWND bar) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(bar, GWLP_USERDATA));
}

// Where the bar lies on a screen of that size: along the bottom edge of its work area.
RECT BarPlace(int screenWidth, int screenHeight) {
    const RECT area = WorkAreaOfScreen(screenWidth, screenHeight);
    return RECT{area.left, area.bottom - MenuBarHeight(screenWidth, screenHeight), area.right,
                area.bottom};
}

// As the phone's shell does when the screen turns: the bar goes along the new bottom
// edge, its owner fills the rest of the work area and hears of the change.
void FollowDisplayChange(HWND bar, int screenWidth, int screenHeight) {
    const RECT area = WorkAreaOfScreen(screenWidth, screenHeight);
    const RECT place = BarPlace(screenWidth, screenHeight);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    SetWindowPos(bar, nullptr, place.left, place.top, width, height, kPlaceQuietly);
    HWND owner = OwnerOf(bar);
    if (owner == nullptr || !IsWindow(owner)) {
        return;
    }
    // The owner's outer rectangle, as at its creation: its root takes the client area.
    SetWindowPos(owner, nullptr, area.left, area.top, width, area.bottom - area.top - height,
                 kPlaceQuietly);
    SendMessageW(owner, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
}

// The phone's bar belongs to the shell, which draws it in its own time; here it shows
// once its thread gets to its messages, after the owner's first frame.
constexpr UINT kShowBar = WM_APP + 1;

// The bar goes onto the desktop, owned by its owner, so it goes when the owner is destroyed.
void ShowOnDesktop(HWND bar) {
    const HWND owner = OwnerOf(bar);
    if (owner == nullptr || !IsWindow(owner)) {
        DestroyWindow(bar); // its owner went before it could show
        return;
    }
    // Moved as a child: moving a top-level window onto the desktop would make it the active
    // one. On the desktop it becomes the popup it is.
    SetParent(bar, nullptr);
    SetWindowLongPtrW(bar, GWL_STYLE, WS_POPUP);
    SetWindowLongPtrW(bar, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    // A display change before now went only to the desktop's windows.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const RECT place = BarPlace(screenWidth, screenHeight);
    RECT placed{};
    if (GetWindowRect(bar, &placed) && !EqualRect(&placed, &place)) {
        FollowDisplayChange(bar, screenWidth, screenHeight);
    }
    ShowWindow(bar, SW_SHOWNA);
}

LRESULT CALLBACK MenuBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kShowBar) {
        ShowOnDesktop(window);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) {
        return MA_NOACTIVATE; // tapping the bar leaves the owner active
    }
    if (message == WM_DISPLAYCHANGE) {
        FollowDisplayChange(window, LOWORD(lParam), HIWORD(lParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterMenuBarClass(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = MenuBarProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    wc.lpszClassName = kMenuBarClass;
    RegisterClassW(&wc); // already registered: harmless
}

// The caption's close button stands for the OK button.
LRESULT CALLBACK OkButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kOkButtonProcProp));
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, kOkButtonProcProp);
        RemovePropW(window, kMenuBarProp);
        RemovePropW(window, kShellStateProp);
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (info == nullptr || info->cbSize != kShMenuBarInfoSize || !IsWindow(info->hwndParent)) {
        return FALSE;
    }
    if ((info->dwFlags & SHCMBF_EMPTYBAR) == 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterMenuBarClass(instance);
    const RECT place = BarPlace(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    HWND bar = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuBarClass, L"", WS_CHILD,
                               place.left, place.top, place.right - place.left,
                               place.bottom - place.top, HWND_MESSAGE, nullptr, instance, nullptr);
    if (bar == nullptr) {
        return FALSE;
    }
    SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(info->hwndParent));
    SetPropW(info->hwndParent, kMenuBarProp, bar);
    PostMessageW(bar, kShowBar, 0, 0);
    info->hwndMB = bar;
    return TRUE;
}

HWND SHFindMenuBar(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    HWND bar = static_cast<HWND>(GetPropW(window, kMenuBarProp));
    return IsWindow(bar) ? bar : nullptr;
}

BOOL SHFullScreen(HWND window, DWORD state) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    DWORD current = SHFullScreenState(window);
    // Each pair: a SHOW or HIDE bit given replaces what the pair had.
    const DWORD pairs[3][2] = {{SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR},
                               {SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON},
                               {SHFS_SHOWSTARTICON, SHFS_HIDESTARTICON}};
    for (const auto& pair : pairs) {
        DWORD both = pair[0] | pair[1];
        if ((state & both) == both) {
            return FALSE; // show and hide at once
        }
        if ((state & both) != 0) {
            current = (current & ~both) | (state & both);
        }
    }
    SetPropW(window, kShellStateProp, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(current)));
    return TRUE;
}

DWORD SHFullScreenState(HWND window) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetPropW(window, kShellStateProp)));
}

HWND CeCreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu,
                       HINSTANCE instance, void* param) {
    if ((style & WS_CHILD) == 0) {
        RECT area = WorkArea();
        if (x == CW_USEDEFAULT) {
            x = area.left;
        }
        if (y == CW_USEDEFAULT) {
            y = area.top;
        }
        if (width == CW_USEDEFAULT) {
            width = area.right - area.left;
        }
        if (height == CW_USEDEFAULT) {
            height = area.bottom - area.top;
        }
    }
    bool okButton = (exStyle & WS_EX_CAPTIONOKBTN) != 0;
    HWND window = CreateWindowExW(exStyle & ~static_cast<DWORD>(WS_EX_CAPTIONOKBTN), className,
                                  title, style, x, y, width, height, parent, menu, instance, param);
    if (window != nullptr && okButton) {
        LONG_PTR previous = GetWindowLongPtrW(window, GWLP_WNDPROC);
        SetPropW(window, kOkButtonProcProp, reinterpret_cast<HANDLE>(previous));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OkButtonProc));
    }
    return window;
}
