#include "renderer/renderer_app.h"

#include "renderer/tick_clock.h"
#include "support/text_utils.h"
#include "wince_shell.h"
#include "window_bounds.h"

#include <optional>

namespace {

// SetWindowPos flags of the menu-bar shortening: size only, nothing else changes.
constexpr UINT kResizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// The same without SWP_NOMOVE: the full-screen window goes to the screen's corner.
constexpr UINT kResizeAndMove = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// A WINDOWPOS with these flags leaves the window where and as large as it was.
constexpr UINT kKeepsPlaceAndSize = SWP_NOMOVE | SWP_NOSIZE;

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
    if (message == WM_NCCREATE) {
        // The application comes with the window's creation; the messages before this one
        // find none and take the default.
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    TRendererApp* app = TRendererApp::FromWindow(window);
    if (app == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return app->WindowProc(window, message, wParam, lParam);
}

} // namespace

TRendererApp::TRendererApp() {
    WindowObject.SetImageSource([this](const std::string& name) { return CreateImage(name); });
}

TRendererApp::~TRendererApp() {
    Destroy();
}

void TAppDeleter::operator()(TRendererApp* app) const {
    if (app != nullptr) {
        app->Destroy();
        delete app;
    }
}

void TRendererApp::Create(const RAppWindow& options) {
    try {
        {
            // Up once the window and its menu bar exist, over the building of the interface:
            // a window made under it has the cursor converted for the display as it is made
            // (about a millisecond on Wine), and nothing shows before the interface is built.
            std::optional<TWaitCursor> wait;
            OnMessage = nullptr; // the window object starts with no capture and no press

            int32_t x = options.X;
            int32_t y = options.Y;
            int32_t width = options.Width;
            int32_t height = options.Height;
            uint32_t exStyle = options.ExStyle;
            if (options.FullScreen) {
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
                IsFullScreen = true;
                ShowsSipButton = false;
            }
            IsStayOnTop = (exStyle & WS_EX_TOPMOST) != 0;
            WindowObject.MeasureScreen();
            TRenderer* root = WindowObject.CreateRoot(x, y, width, height, options.RootBackground);
            ShowsSipButton = !options.FullScreen;
            OnOk = nullptr;
            OnCommand = nullptr;
            if (options.OkButton) {
                exStyle |= WS_EX_CAPTIONOKBTN;
            }
            HINSTANCE instance = GetModuleHandleW(nullptr);
            WNDCLASSW wc{};
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = RendererWindowProc;
            wc.hInstance = instance;
            wc.lpszClassName = options.ClassName.c_str();
            RegisterClassW(&wc); // a second registration fails harmlessly
            const HWND window =
                CeCreateWindowExW(exStyle, options.ClassName.c_str(), options.Title.c_str(),
                                  options.Style, root->Left(), root->Top(), root->Width(),
                                  root->Height(), nullptr, nullptr, instance, this);
            WindowObject.SetHandle(window);
            RECT windowRect{};
            const bool placed = window != nullptr && GetWindowRect(window, &windowRect);
            if (placed) {
                bool defaultPlace = !IsFullScreen && options.Y == CW_USEDEFAULT &&
                                    options.Height == CW_USEDEFAULT &&
                                    windowRect.top < GetSystemMetrics(SM_CYCAPTION);
                if (defaultPlace || options.MenuBar) {
                    AddMenuBar(windowRect);
                }
            }
            wait.emplace();
            if (placed) {
                TakeWindowBounds();
            }
            InitMetrics();
            BuildInterface();
            WindowObject.ConnectTree();
        }
        const HWND window = WindowObject.Handle();
        if (window == nullptr) {
            return;
        }
        // A hook that changed full screen has the window cover the screen after all.
        const bool boundsReset = IsFullScreen != options.FullScreen;
        if (boundsReset) {
            SetWindowPos(window, nullptr, 0, 0, ScreenWidth(), ScreenHeight(), kResizeAndMove);
            TakeWindowBounds(); // the screen, less the desktop's caption
        }
        if (!(ShowsSipButton && !IsFullScreen)) {
            UpdateFullScreen(ShowsSipButton);
        }
        if (boundsReset) {
            WindowObject.Root()->Relayout();
        }
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        SetForegroundWindow(window);
    } catch (...) {
        Destroy();
        throw;
    }
}

void TRendererApp::AddMenuBar(RECT& windowRect) {
    const HWND window = WindowObject.Handle();
    HWND bar = SHFindMenuBar(window);
    if (bar != nullptr && bar != reinterpret_cast<HWND>(-1)) {
        return;
    }
    SHMENUBARINFO info{};
    info.cbSize = kShMenuBarInfoSize;
    info.hwndParent = window;
    info.dwFlags = SHCMBF_EMPTYBAR;
    if (!SHCreateMenuBar(&info)) {
        return;
    }
    bar = SHFindMenuBar(window);
    RECT barRect{};
    if (bar == nullptr || !GetWindowRect(bar, &barRect)) {
        return;
    }
    windowRect.bottom -= barRect.bottom - barRect.top;
    SetWindowPos(window, nullptr, windowRect.left, windowRect.top,
                 windowRect.right - windowRect.left, windowRect.bottom - windowRect.top,
                 kResizeOnly);
}

void TRendererApp::TakeWindowBounds() {
    // What the user sees of the window: on the desktop its caption and border are not
    // the root's to draw on.
    const RECT bounds = CeGetWindowBounds(WindowObject.Handle());
    WindowObject.Root()->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left,
                                   bounds.bottom - bounds.top);
}

void TRendererApp::Destroy() {
    if (Destroyed) {
        return;
    }
    Destroyed = true;
    FinishInterface();
    InterfaceFinished = true;
    // The window goes with its application (its messages need the tree).
    const HWND window = WindowObject.Handle();
    if (window != nullptr && IsWindow(window)) {
        DestroyWindow(window);
    }
    WindowObject.SetHandle(nullptr);
    WindowObject.FreeRoot();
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

void TRendererApp::UpdateFullScreen(bool showSipButton) {
    ShowsSipButton = showSipButton;
    const HWND window = WindowObject.TreeHandle();
    if (window == nullptr) {
        return;
    }
    DWORD state = IsFullScreen ? (SHFS_HIDETASKBAR | SHFS_HIDESTARTICON)
                               : (SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON);
    state |= showSipButton ? SHFS_SHOWSIPBUTTON : SHFS_HIDESIPBUTTON;
    SHFullScreen(window, state);
}

TOwned<TGdiBitmap> TRendererApp::CreateImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    TOwned<TGdiBitmap> image(NewBitmap(1, 1));
    image->LoadFromFile(Widen(name).c_str());
    return image;
}

void TRendererApp::Activated(WPARAM wParam) {
    UpdateFullScreen(ShowsSipButton);
    if ((wParam & 0xFF) != WA_INACTIVE) {
        return;
    }
    if (QuitWhenDeactivated) {
        PostQuitMessage(0);
    } else if (IsStayOnTop) {
        const HWND window = WindowObject.Handle();
        ShowWindow(window, SW_SHOW);
        SetActiveWindow(window);
        SetForegroundWindow(window);
        HWND bar = SHFindMenuBar(window);
        if (bar != nullptr && IsWindow(bar)) {
            SetForegroundWindow(bar);
        }
    }
}

void TRendererApp::WindowPosChanged(const WINDOWPOS& newPos) {
    WindowObject.RefreshLandscape();
    TRenderer* root = WindowObject.Root();
    // A show, hide or z-order change moves nothing: laying the tree out again would only
    // repeat the last layout (at start-up, the one the interface was built with).
    if (root == nullptr || (newPos.flags & kKeepsPlaceAndSize) == kKeepsPlaceAndSize) {
        return;
    }
    WINDOWPOS oldPos = MakeWindowPos(root->Left(), root->Top(), root->Width(), root->Height());
    const WINDOWPOS bounds = CeWindowPosBounds(newPos.hwnd, newPos);
    WINDOWPOS pos = MakeWindowPos(bounds.x, bounds.y, bounds.cx, bounds.cy);
    // A move alone carries no size, a size change alone no position: keep what the root has.
    if (newPos.flags & SWP_NOMOVE) {
        pos.x = root->Left();
        pos.y = root->Top();
    }
    if (newPos.flags & SWP_NOSIZE) {
        pos.cx = root->Width();
        pos.cy = root->Height();
    }
    TUpdateBatch batch(&WindowObject);
    root->WindowPosChanged(oldPos, pos);
}

TRendererApp* TRendererApp::FromWindow(HWND window) {
    // Every window has the slot; only the windows of this procedure's classes fill it.
    if (window == nullptr || GetClassLongPtrW(window, GCLP_WNDPROC) !=
                                 reinterpret_cast<ULONG_PTR>(&RendererWindowProc)) {
        return nullptr;
    }
    return reinterpret_cast<TRendererApp*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        if (WindowObject.Root() != nullptr && WindowObject.TreeHandle() != nullptr) {
            // The animations move on first: the paint shows where they are now.
            WindowObject.Tick(TickCount());
            WindowObject.Paint();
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
        WindowObject.RefreshLandscape();
        if (WindowObject.Root() != nullptr) {
            WindowObject.Root()->Rotated(WindowObject.Landscape());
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
        WindowObject.Pointer(message == WM_LBUTTONDOWN ? kPointerDown
                             : message == WM_MOUSEMOVE ? kPointerMove
                                                       : kPointerUp,
                             LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        WindowObject.Router().CancelCapture();
        return 0;
    default:
        if (message == WM_DISPLAYCHANGE) {
            WindowObject.DepthChanged(static_cast<int32_t>(wParam)); // and on as any other
        }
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
