/*
 * Opens a borderless popup at the top left of the screen and turns its close and Escape messages
 * into one flag. The window procedure sets the flag while Pump dispatches, and Pump reports it.
 * The window itself stays until the destructor.
 */
#include "demo_window.h"

namespace {

const wchar_t kClass[] = L"QX_GLDEMO";
bool Closed = false;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // DefWindowProcW would destroy the window here; answering the message keeps the handle
        // valid until the destructor.
        Closed = true;
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Closed = true;
        }
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased, so GDI paints nothing over the GL frame.
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

TDemoWindow::TDemoWindow(int width, int height) {
    WNDCLASSW wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    Width_ = width > 0 ? width : GetSystemMetrics(SM_CXSCREEN);
    Height_ = height > 0 ? height : GetSystemMetrics(SM_CYSCREEN);
    Window = CreateWindowExW(0, kClass, L"gldemo", WS_POPUP | WS_VISIBLE, 0, 0, Width_, Height_,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TDemoWindow::~TDemoWindow() {
    if (Window != nullptr) {
        DestroyWindow(Window);
    }
}

bool TDemoWindow::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return !Closed;
}
