// The yardstick of the configurator benchmark: one window of the configurator's style
// and size, painted with one fill, and nothing else loaded.
#include "wince_shell.h"

#include <windows.h>

namespace {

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

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"QxBenchMinimal";
    RegisterClassW(&wc);
    // The configurator's window as it paints its first frame: the screen's work area (where
    // the phone puts a window of default place and size) less the shell's menu bar along its
    // bottom. Desktop Windows would make a default window smaller: fewer pixels to paint.
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int bar = MenuBarHeight(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // The configurator's window style: a bare top-level window with caption buttons.
    HWND window = CreateWindowExW(
        0, wc.lpszClassName, L"Minimal", WS_SYSMENU | WS_MAXIMIZEBOX, area.left, area.top,
        area.right - area.left, area.bottom - area.top - bar, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    return 0;
}
