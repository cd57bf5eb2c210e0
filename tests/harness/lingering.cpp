// Puts a window on its desktop and keeps it there for a minute: a program that a test
// started and should have ended (misbehaving.cpp).
#include <windows.h>

int main() {
    HWND window = CreateWindowExW(0, L"STATIC", L"lingering", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return 1;
    }
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    return 0;
}
