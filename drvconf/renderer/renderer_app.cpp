#include "renderer/renderer_app.h"

#include "support/text_utils.h"
#include "wince_shell.h"
#include "window_bounds.h"

TRendererApp* App = nullptr;

namespace {

// SetWindowPos flags of the menu-bar shortening: size only, nothing else changes.
constexpr UINT kResizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// The same without SWP_NOMOVE: the full-screen window goes to the screen's corner.
constexpr UINT kResizeAndMove = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// The wait cursor while the interface is built; nests.
class TWaitCursor {
public:
    TWaitCursor() {
        if (Level++ == 0) {
            Cursor = LoadCursorW(nullptr, IDC_WAIT);
            SetCursor(Cursor);
            ShowCursor(TRUE);
        }
    }
    ~TWaitCursor() {
        if (--Level == 0) {
            ShowCursor(FALSE);
            SetCursor(nullptr);
            ::ReleaseCapture();
            Cursor = nullptr;
        }
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    static inline int Level = 0;
    static inline HCURSOR Cursor = nullptr;
};

LRESULT CALLBACK RendererWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (App == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return App->WindowProc(window, message, wParam, lParam);
}

} // namespace

TRendererApp::~TRendererApp() {
    Destroy();
}

void TAppDeleter::operator()(TRendererApp* app) const {
    if (app != nullptr) {
        app->Destroy();
        delete app;
    }
}

void TRendererApp::Create(const std::wstring& title, const std::wstring& className, int32_t x,
                          int32_t y, int32_t width, int32_t height,
                          const std::string& rootBackground, uint32_t style, uint32_t exStyle,
                          bool okButton, bool fullScreen, bool menuBar) {
    try {
        {
            TWaitCursor wait;
            Captured = nullptr;
            PressOwner = nullptr;
            OnMessage = nullptr;
            const int32_t givenY = y;
            const int32_t givenHeight = height;
            if (fullScreen) {
                if (x == CW_USEDEFAULT) {
                    x = 0;
                }
                if (y == CW_USEDEFAULT) {
                    y = 0;
                }
                if (width == CW_USEDEFAULT) {
                    width = ScreenWidth();
                }
                if (height == CW_USEDEFAULT) {
                    height = ScreenHeight();
                }
                FullScreen = true;
                SipButton = false;
            }
            StayOnTop = (exStyle & WS_EX_TOPMOST) != 0;
            HiRes = IsHiResScreen(ScreenWidth(), ScreenHeight());
            App = this;
            Root = new TRenderer(nullptr, x, y, width, height, rootBackground);
            OkButton = okButton;
            SipButton = !fullScreen;
            OnShow = nullptr;
            OnOk = nullptr;
            OnCommand = nullptr;
            RefreshLandscape();
            if (OkButton) {
                exStyle |= WS_EX_CAPTIONOKBTN;
            }
            HINSTANCE instance = GetModuleHandleW(nullptr);
            WNDCLASSW wc{};
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = RendererWindowProc;
            wc.hInstance = instance;
            wc.lpszClassName = className.c_str();
            RegisterClassW(&wc); // a second registration fails harmlessly
            Handle = CeCreateWindowExW(exStyle, className.c_str(), title.c_str(), style, Root->Left,
                                       Root->Top, Root->Width, Root->Height, nullptr, nullptr,
                                       instance, nullptr);
            RECT windowRect{};
            if (Handle != nullptr && GetWindowRect(Handle, &windowRect)) {
                bool defaultPlace = !FullScreen && givenY == CW_USEDEFAULT &&
                                    givenHeight == CW_USEDEFAULT &&
                                    windowRect.top < GetSystemMetrics(SM_CYCAPTION);
                if (defaultPlace || menuBar) {
                    AddMenuBar(windowRect);
                }
                TakeWindowBounds();
            }
            BoundsReset = false;
            InitMetrics();
            BuildInterface();
            Root->SetWindowHandle(Handle);
        }
        if (Handle == nullptr) {
            return;
        }
        if (FullScreen != fullScreen) {
            SetWindowPos(Handle, nullptr, 0, 0, ScreenWidth(), ScreenHeight(), kResizeAndMove);
            TakeWindowBounds(); // the screen, less the desktop's caption
            BoundsReset = true;
        }
        if (!(SipButton && !FullScreen)) {
            UpdateFullScreen(SipButton);
        }
        if (BoundsReset) {
            Root->ApplyBounds();
        }
        ShowWindow(Handle, SW_SHOW);
        UpdateWindow(Handle);
        SetForegroundWindow(Handle);
        if (OnShow) {
            OnShow(this);
        }
    } catch (...) {
        Destroy();
        throw;
    }
}

void TRendererApp::AddMenuBar(RECT& windowRect) {
    HWND bar = SHFindMenuBar(Handle);
    if (bar != nullptr && bar != reinterpret_cast<HWND>(-1)) {
        return;
    }
    SHMENUBARINFO info{};
    info.cbSize = kShMenuBarInfoSize;
    info.hwndParent = Handle;
    info.dwFlags = SHCMBF_EMPTYBAR;
    if (!SHCreateMenuBar(&info)) {
        return;
    }
    bar = SHFindMenuBar(Handle);
    RECT barRect{};
    if (bar == nullptr || !GetWindowRect(bar, &barRect)) {
        return;
    }
    windowRect.bottom -= barRect.bottom - barRect.top;
    SetWindowPos(Handle, nullptr, windowRect.left, windowRect.top,
                 windowRect.right - windowRect.left, windowRect.bottom - windowRect.top,
                 kResizeOnly);
}

void TRendererApp::TakeWindowBounds() {
    // What the user sees of the window: on the desktop its caption and border are not
    // the root's to draw on.
    const RECT bounds = CeGetWindowBounds(Handle);
    Root->SetLeft(bounds.left);
    Root->SetTop(bounds.top);
    Root->SetWidth(bounds.right - bounds.left);
    Root->SetHeight(bounds.bottom - bounds.top);
}

void TRendererApp::Destroy() {
    if (Destroyed) {
        return;
    }
    Destroyed = true;
    FinishInterface();
    InterfaceFinished = true;
    // The window goes with its application (its messages need the tree).
    if (Handle != nullptr && IsWindow(Handle)) {
        DestroyWindow(Handle);
    }
    Handle = nullptr;
    Captured = nullptr;
    PressOwner = nullptr;
    delete Root;
    Root = nullptr;
    if (App == this) {
        App = nullptr;
    }
    PostQuitMessage(0);
}

void TRendererApp::Run(bool quitOnKeys) {
    MSG msg{};
    // -1 is an error, not a message: it ends the loop too.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (quitOnKeys && msg.message == WM_KEYDOWN &&
            (msg.wParam == VK_ESCAPE || msg.wParam == VK_CANCEL || msg.wParam == VK_HOME)) {
            PostQuitMessage(0);
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TRendererApp::SetCapture(TRendererBase* element) {
    CancelCapture();
    ::SetCapture(Handle);
    Captured = element;
}

void TRendererApp::ReleaseCapture() {
    Captured = nullptr;
    ::ReleaseCapture();
}

void TRendererApp::CancelCapture() {
    TRendererBase* element = Captured;
    if (element == nullptr) {
        return;
    }
    // Emptied first: the up below ends the drag and releases the capture itself.
    Captured = nullptr;
    // A press cut short clicks nothing: the up only ends it.
    if (PressOwner != nullptr) {
        PressOwner->Pressed = false;
    }
    element->HandlePointer(kPointerUp, element->LastPoint.x, element->LastPoint.y, false, false);
    Captured = nullptr;
    ::ReleaseCapture();
}

void TRendererApp::SetPressOwner(TRendererBase* element) {
    if (element == PressOwner) {
        return;
    }
    TRendererBase* old = PressOwner;
    if (old != nullptr && old->Pressed) {
        old->Pressed = false;
        old->HandlePointer(kPointerUp, old->LastPoint.x, old->LastPoint.y, false, false);
    }
    PressOwner = element;
}

void TRendererApp::UpdateFullScreen(bool showSipButton) {
    SipButton = showSipButton;
    if (Root == nullptr || Root->Handle == nullptr) {
        return;
    }
    DWORD state = FullScreen ? (SHFS_HIDETASKBAR | SHFS_HIDESTARTICON)
                             : (SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON);
    state |= showSipButton ? SHFS_SHOWSIPBUTTON : SHFS_HIDESIPBUTTON;
    SHFullScreen(Root->Handle, state);
}

TGdiBitmap* TRendererApp::CreateImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    TGdiBitmap* image = NewBitmap(1, 1);
    image->LoadFromFile(Widen(name).c_str());
    return image;
}

void TRendererApp::RefreshLandscape() {
    Landscape = ScreenWidth() >= ScreenHeight();
}

void TRendererApp::Activated(WPARAM wParam) {
    UpdateFullScreen(SipButton);
    if ((wParam & 0xFF) != WA_INACTIVE) {
        return;
    }
    if (QuitOnDeactivate) {
        PostQuitMessage(0);
    } else if (StayOnTop) {
        ShowWindow(Handle, SW_SHOW);
        SetActiveWindow(Handle);
        SetForegroundWindow(Handle);
        HWND bar = SHFindMenuBar(Handle);
        if (bar != nullptr && IsWindow(bar)) {
            SetForegroundWindow(bar);
        }
    }
}

void TRendererApp::WindowPosChanged(const WINDOWPOS& newPos) {
    RefreshLandscape();
    if (Root == nullptr) {
        return;
    }
    WINDOWPOS oldPos = MakeWindowPos(Root->Left, Root->Top, Root->Width, Root->Height);
    const WINDOWPOS bounds = CeWindowPosBounds(newPos.hwnd, newPos);
    WINDOWPOS pos = MakeWindowPos(bounds.x, bounds.y, bounds.cx, bounds.cy);
    // A show or z-order change carries no position or size: keep what the root has.
    if (newPos.flags & SWP_NOMOVE) {
        pos.x = Root->Left;
        pos.y = Root->Top;
    }
    if (newPos.flags & SWP_NOSIZE) {
        pos.cx = Root->Width;
        pos.cy = Root->Height;
    }
    Root->BeginUpdate();
    Root->WindowPosChanged(oldPos, pos);
    Root->EndUpdate();
}

LRESULT TRendererApp::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (InterfaceFinished && message != WM_DESTROY) {
        // Destroying the window hides it: that must not lay out what is being taken down.
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        Activated(wParam);
        return 0;
    case WM_PAINT:
        if (Root != nullptr && Root->Handle != nullptr) {
            HDC dc = nullptr;
            Root->PaintTree(dc, RECT{}, nullptr);
            return 0;
        }
        break; // not built yet: the default validates
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTINGCHANGE:
        if (wParam != SETTINGCHANGE_RESET) {
            break;
        }
        RefreshLandscape();
        if (Root != nullptr) {
            Root->Rotated();
        }
        return 0;
    case WM_WINDOWPOSCHANGED:
        WindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (OnOk) {
                OnOk(this);
            }
            DestroyWindow(window);
        } else if (OnCommand) {
            OnCommand(this, HIWORD(wParam), LOWORD(wParam), lParam);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (Root != nullptr) {
            int kind = message == WM_LBUTTONDOWN ? kPointerDown
                       : message == WM_MOUSEMOVE ? kPointerMove
                                                 : kPointerUp;
            Root->HandlePointer(kind, LOWORD(lParam), HIWORD(lParam), true, false);
        }
        return 0;
    case WM_CAPTURECHANGED:
        CancelCapture();
        return 0;
    default:
        if (OnMessage) {
            bool handled = false;
            LRESULT result = OnMessage(window, message, wParam, lParam, handled);
            if (handled) {
                return result;
            }
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
