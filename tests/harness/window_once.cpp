// Puts a window on the default desktop and ends: the desktop outlives it for a while.
#include <windows.h>

int main() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return 1;
    }
    DestroyWindow(window);
    return 0;
}
