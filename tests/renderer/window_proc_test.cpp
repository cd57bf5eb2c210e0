// The window procedure and the message loop on a real window.
#include "import_hook.h"
#include "test_support.h"
#include "wince_shell.h"

#include <gtest/gtest.h>

namespace {

// A full-screen probe application's window.
RAppWindow ProbeWindow() {
    // NoteCursorAtCreation recognises the probe's window by this class name, so the two must
    // change together.
    RAppWindow options = TestWindow(L"Probe", L"QX_RENDERER_PROBE", WS_SYSMENU);
    options.FullScreen = true;
    return options;
}

// Gives each test a full-screen application with an empty message queue. Tests that need an
// application of their own first reset AppObject and pump, so that nothing the first one left
// behind reaches the new window.
class RendererWindowProc : public ::testing::Test {
protected:
    void SetUp() override {
        AppObject = MakeFullScreenApp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Window
        // without checking it.
        ASSERT_NE(AppObject->Window().Handle(), nullptr);
        Window = AppObject->Window().Handle();
        PumpMessages();
    }
    TOwnedApp<TRendererApp> AppObject;
    // A copy of the handle, not kept up to date: once AppObject is reset or its window destroyed,
    // it names no window. Tests use it afterwards only to ask IsWindow.
    HWND Window = nullptr;
};

TEST_F(RendererWindowProc, SettingChangeResetAloneCallsRotated) {
    int rotations = 0;
    AppObject->Window().Root()->OnRotate = [&](TRendererBase*, bool) { ++rotations; };
    SendMessageW(Window, WM_SETTINGCHANGE, 0, 0);
    // One below SETTINGCHANGE_RESET, so a handler that took a range of values instead of the exact
    // one would be caught.
    SendMessageW(Window, WM_SETTINGCHANGE, 0x3001, 0);
    SendMessageW(Window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(rotations, 0);
    SendMessageW(Window, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    EXPECT_EQ(rotations, 1);
}

TEST_F(RendererWindowProc, RotatedTellsTheOrientation) {
    // Starts as the opposite of the expected answer, so a callback that never ran would fail the
    // test.
    bool landscape = true;
    AppObject->Window().Root()->OnRotate = [&](TRendererBase*, bool l) { landscape = l; };
    SendMessageW(Window, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    EXPECT_FALSE(landscape); // 480x800 stands upright
    EXPECT_FALSE(AppObject->Window().Landscape());
}

TEST_F(RendererWindowProc, OkRunsOnOkDestroysTheWindowAndEndsRun) {
    int oks = 0;
    AppObject->OnOk = [&](TRendererApp*) {
        ++oks;
        EXPECT_TRUE(IsWindow(Window)); // before the window goes
    };
    // Posted, so that Run's own loop takes it. Sent, it would destroy the window before Run had
    // begun.
    PostMessageW(Window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    // That Run returns is part of the test: if destroying the window did not end the loop, the
    // test would hang here.
    AppObject->Run(false);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(IsWindow(Window));
}

TEST_F(RendererWindowProc, OtherCommandsGoToOnCommandAndKeepTheWindow) {
    uint16_t seenId = 0;
    uint16_t seenCode = 0;
    LPARAM seenParam = 0;
    int oks = 0;
    AppObject->OnOk = [&](TRendererApp*) { ++oks; };
    AppObject->OnCommand = [&](TRendererApp*, uint16_t code, uint16_t id, LPARAM lp) {
        seenCode = code;
        seenId = id;
        seenParam = lp;
    };
    // The id is the low word and the code the high word, while OnCommand gets the code first. The
    // different values 2 and 7 show a swap. 2 is also IDCANCEL, so cancelling is an ordinary
    // command here and does not close the window as IDOK does.
    SendMessageW(Window, WM_COMMAND, MAKEWPARAM(2, 7), 1234);
    EXPECT_EQ(seenId, 2);
    EXPECT_EQ(seenCode, 7);
    EXPECT_EQ(seenParam, 1234);
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(IsWindow(Window));
}

TEST_F(RendererWindowProc, CaptionCloseButtonActsAsTheOkButton) {
    int oks = 0;
    AppObject->OnOk = [&](TRendererApp*) { ++oks; };
    // Sent, so OnOk has run and the window is gone by the time the call returns. The single count
    // shows that closing does not run OnOk a second time on its way through destruction.
    SendMessageW(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(IsWindow(Window));
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one from RendererWindowProc.
class RendererKeys : public RendererWindowProc, public ::testing::WithParamInterface<bool> {};

TEST_P(RendererKeys, EscapeCancelAndHomeQuitOnlyWhenAsked) {
    const bool quitOnKeys = GetParam();
    int keys = 0;
    // Stays -1 if the WM_APP message never arrives, which matches neither expected value.
    int quitPending = -1;
    AppObject->OnMessage = [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_KEYDOWN) {
            ++keys;
        } else if (m == WM_APP) {
            // Posted after the keys: did they ask the loop to end?
            MSG peek;
            // Looks without removing, so a quit that is waiting stays in the queue and can still
            // end Run.
            quitPending = PeekMessageW(&peek, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) ? 1 : 0;
            // When the keys don't quit, nothing else would end the loop, so the OK command does it
            // in both cases.
            PostMessageW(Window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            handled = true;
        }
        return 0;
    };
    for (WPARAM key : {WPARAM(VK_ESCAPE), WPARAM(VK_CANCEL), WPARAM(VK_HOME)}) {
        PostMessageW(Window, WM_KEYDOWN, key, 0);
    }
    // Must be posted after the keys: messages are taken in the order they were posted, so all
    // three keys have been through the loop when the hook looks for the quit.
    PostMessageW(Window, WM_APP, 0, 0);
    AppObject->Run(quitOnKeys);
    EXPECT_EQ(keys, 3); // handled as ordinary keys in both cases
    EXPECT_EQ(quitPending, quitOnKeys ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Renderer, RendererKeys, ::testing::Bool());

TEST_F(RendererWindowProc, MouseMessagesReachTheElements) {
    auto* box = AppObject->Window().Root()->Add<TRenderer>(10, 20, 100, 100, "");
    int clicks = 0;
    POINT seen{};
    box->OnMouseDown = [&](TRendererBase*, int32_t x, int32_t y) { seen = {x, y}; };
    box->OnClick = [&](TRendererBase*) { ++clicks; };
    // Messages carry client coordinates and elements get their own: 15 - 10 = 5 across and 30 - 20
    // = 10 down. Press and release at one point inside the box make the click.
    SendMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 30));
    SendMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(15, 30));
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 10);
    EXPECT_EQ(clicks, 1);
}

// Each window's messages go to the application it was made for, also while another one
// lives beside it; a window of another class carries none.
TEST_F(RendererWindowProc, EachWindowReachesItsOwnApplication) {
    TOwnedApp<TRendererApp> second(new TRendererApp());
    second->Create(TestWindow(L"Second", L"QX_RENDERER_SECOND", WS_SYSMENU));
    const HWND other = second->Window().Handle();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(TRendererApp::FromWindow(Window), AppObject.get());
    EXPECT_EQ(TRendererApp::FromWindow(other), second.get());
    // A window that is not an application's gives null and not some stray pointer, so FromWindow
    // can be asked about any window.
    EXPECT_EQ(TRendererApp::FromWindow(GetDesktopWindow()), nullptr);
    int firstDowns = 0;
    int secondDowns = 0;
    AppObject->Window().Root()->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) {
        ++firstDowns;
    };
    second->Window().Root()->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) { ++secondDowns; };
    SendMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Each press is released before the other window gets its own, so no press is still under way
    // in the first window when the second is tried.
    SendMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(firstDowns, 1);
    EXPECT_EQ(secondDowns, 0);
    SendMessageW(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(other, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(firstDowns, 1);
    EXPECT_EQ(secondDowns, 1);
}

TEST_F(RendererWindowProc, UnlistedMessagesGoToTheHookThenTheDefault) {
    int seen = 0;
    AppObject->OnMessage = [&](HWND, UINT m, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (m == WM_APP + 5) {
            ++seen;
            // The hook's return value becomes the message's result only with handled set, here 42.
            handled = true;
            return 42;
        }
        return 0;
    };
    EXPECT_EQ(SendMessageW(Window, WM_APP + 5, 0, 0), 42);
    EXPECT_EQ(seen, 1);
    // The 1 can't come from the hook, which returns 0 for this message and leaves handled unset.
    EXPECT_EQ(SendMessageW(Window, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(RendererWindowProc, ResizingTheWindowLaysOutTheRoot) {
    auto* bar = AppObject->Window().Root()->Add<TRenderer>(
        0, 0, AppObject->Window().Root()->Width(), 50, "");
    bar->SetAnchors(0x1C);
    // 400 x 600 is the outer size, caption and border included, so the client area comes out
    // smaller.
    SetWindowPos(Window, nullptr, 0, 0, 400, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    // The root fills the client area, inside the desktop's caption and border.
    RECT client{};
    GetClientRect(Window, &client);
    // Makes sure there is a border at all. Without one, a root sized to the outer window would
    // pass the checks below as well.
    ASSERT_LT(client.right, 400);
    EXPECT_EQ(AppObject->Window().Root()->Width(), client.right);
    EXPECT_EQ(AppObject->Window().Root()->Height(), client.bottom);
    // The bar was made as wide as the root, and its anchors must keep it so when the root gets
    // narrower.
    EXPECT_EQ(bar->Width(), client.right);
    // A hide, show or z-order change keeps the bounds, and lays nothing out again.
    int layouts = 0;
    // Set only after the first resize, so the count starts with the changes that follow.
    AppObject->Window().Root()->OnResize = [&](TRendererBase*, const WINDOWPOS&, const WINDOWPOS&) {
        ++layouts;
    };
    // The zeros are not a new place or size: SWP_NOMOVE and SWP_NOSIZE make the call ignore them.
    SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(Window, SW_HIDE);
    ShowWindow(Window, SW_SHOW);
    EXPECT_EQ(AppObject->Window().Root()->Width(), client.right);
    EXPECT_EQ(layouts, 0);
    // A move alone lays out at the old size.
    SetWindowPos(Window, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(AppObject->Window().Root()->Width(), client.right);
    // Bounds given to the window are the client area it gets, which the root fills.
    AppObject->Window().SetBounds(AppObject->Window().Root()->Left(),
                                  AppObject->Window().Root()->Top(), 300, 500);
    GetClientRect(Window, &client);
    // SetBounds counts in client pixels, unlike SetWindowPos above, so 300 x 500 comes back
    // unchanged and the border is added outside it.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 500);
    EXPECT_EQ(AppObject->Window().Root()->Width(), 300);
    EXPECT_EQ(AppObject->Window().Root()->Height(), 500);
    EXPECT_EQ(bar->Width(), 300);
}

TEST_F(RendererWindowProc, DestroyFinishesTheInterfaceWhileTheTreeExists) {
    struct TProbeApp : TRendererApp {
        void FinishInterface() override {
            // The three outcomes stay apart: -2 if the hook never ran, -1 if the tree had already
            // gone, and otherwise the number of children, here the one added below.
            ChildrenAtFinish = Window().Root() ? Window().Root()->ChildCount() : -1;
        }
        int ChildrenAtFinish = -2;
    };
    AppObject.reset();
    PumpMessages();
    // Held by a plain pointer because the test calls Destroy itself and then reads the object.
    // Destroy takes the window and the tree but leaves the object, which is deleted at the end.
    auto* probe = new TProbeApp();
    probe->Create(ProbeWindow());
    probe->Window().Root()->Add<TRenderer>();
    const HWND window = probe->Window().Handle();
    EXPECT_EQ(TRendererApp::FromWindow(window), probe);
    probe->Destroy();
    EXPECT_EQ(probe->ChildrenAtFinish, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(probe->Window().Handle(), nullptr);
    EXPECT_EQ(probe->Window().Root(), nullptr);
    delete probe;
}

TEST_F(RendererWindowProc, NothingIsLaidOutAfterTheInterfaceIsFinished) {
    struct TProbeApp : TRendererApp {
        void FinishInterface() override { Finished = true; }
        bool Finished = false;
        int LayoutsAfterFinish = 0;
    };
    AppObject.reset();
    PumpMessages();
    auto* probe = new TProbeApp();
    probe->Create(ProbeWindow());
    // Destroying has to hide a visible window for this test to mean anything, since the hiding is
    // what could cause a late layout.
    ASSERT_TRUE(IsWindowVisible(probe->Window().Handle()));
    probe->Window().Root()->OnResize = [probe](TRendererBase*, const WINDOWPOS&, const WINDOWPOS&) {
        // Layouts before FinishInterface are allowed and add 0; only those after it count.
        probe->LayoutsAfterFinish += probe->Finished ? 1 : 0;
    };
    probe->Destroy(); // hides the window on its way
    EXPECT_TRUE(probe->Finished);
    EXPECT_EQ(probe->LayoutsAfterFinish, 0);
    delete probe;
}

// The wait cursor covers the building of the interface, and goes before the window shows.
// It goes up after the window is made: making a window under it costs its conversion.
HCURSOR CursorAtCreation = nullptr;
LRESULT CALLBACK NoteCursorAtCreation(int code, WPARAM wParam, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    // The code is tested first, because only for HCBT_CREATEWND does lParam point to this
    // structure. The class may be an atom in place of a string, and comparing that as text would
    // read from a bad address.
    if (code == HCBT_CREATEWND && !IS_INTRESOURCE(create->lpcs->lpszClass) &&
        lstrcmpW(create->lpcs->lpszClass, L"QX_RENDERER_PROBE") == 0) {
        CursorAtCreation = GetCursor();
    }
    // The answer is passed on from the next hook: a nonzero value for HCBT_CREATEWND would stop
    // the window from being made.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(RendererWindowProc, WaitCursorShowsWhileTheInterfaceIsBuilt) {
    struct TProbeApp : TRendererApp {
        void BuildInterface() override {
            CursorWhileBuilding = GetCursor();
            VisibleWhileBuilding = IsWindowVisible(Window().Handle()) != FALSE;
        }
        HCURSOR CursorWhileBuilding = nullptr;
        // Starts true and must turn false, which also proves that BuildInterface ran.
        bool VisibleWhileBuilding = true;
    };
    AppObject.reset();
    PumpMessages();
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    // A known cursor to begin with, different from the wait cursor. The last check expects it back
    // once the window is shown.
    SetCursor(nullptr);
    HHOOK hook = SetWindowsHookExW(WH_CBT, NoteCursorAtCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // Starts as the very value that must not be seen. The check passes only if the hook met the
    // probe's window and found another cursor.
    CursorAtCreation = wait;
    TOwnedApp<TProbeApp> probe(new TProbeApp());
    probe->Create(ProbeWindow());
    UnhookWindowsHookEx(hook);
    EXPECT_NE(CursorAtCreation, wait);
    EXPECT_EQ(probe->CursorWhileBuilding, wait);
    EXPECT_FALSE(probe->VisibleWhileBuilding);
    EXPECT_TRUE(IsWindowVisible(probe->Window().Handle()));
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(RendererWindowProc, HookThatThrowsDestroysTheHalfBuiltApplication) {
    struct TFailingApp : TRendererApp {
        void BuildInterface() override { throw std::runtime_error("no skin"); }
    };
    AppObject.reset();
    PumpMessages();
    // A plain local object: Create has to take down the window and the tree itself before the
    // exception leaves it, and the checks below read the object afterwards.
    TFailingApp failing;
    RAppWindow options = TestWindow(L"Fail", L"QX_RENDERER_FAIL", WS_SYSMENU);
    options.FullScreen = true;
    EXPECT_THROW(failing.Create(options), std::runtime_error);
    // The class name is used by this test alone, so any window found would be the half-built one.
    EXPECT_EQ(FindWindowW(L"QX_RENDERER_FAIL", nullptr), nullptr);
    EXPECT_EQ(failing.Window().Handle(), nullptr);
    EXPECT_EQ(failing.Window().Root(), nullptr);
}

} // namespace

namespace {

COLORREF WindowPixel(HWND window, int32_t x, int32_t y) {
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

} // namespace

// The double buffer reaches the window in bands of rows; every row of the update
// rectangle must arrive, the last short band too.
TEST_F(RendererWindowProc, EveryRowOfThePaintReachesTheWindow) {
    TRenderer* root = AppObject->Window().Root();
    root->SetBackground(TBackground::Fill(kRopWhiteness));
    RECT client{};
    GetClientRect(Window, &client);
    // Keeps the rows listed below inside the window: the tallest fixed one is 128, and bottom - 1
    // is then at least 129.
    ASSERT_GT(client.bottom, 130);
    HDC dc = GetDC(Window);
    // Black straight onto the window, while the root paints white: a row that the copy misses
    // stays black and is found. Invalidating with FALSE asks for no erasing, so the white can only
    // come from the paint.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(Window, dc);
    InvalidateRect(Window, nullptr, FALSE);
    UpdateWindow(Window);
    const int32_t right = client.right - 1;
    const int32_t bottom = client.bottom - 1;
    // Rows on both sides of 64 and 128, where a band could end, and the last two rows, which may
    // fall in a short band.
    for (int32_t y : {0, 63, 64, 127, 128, bottom - 1, bottom}) {
        EXPECT_EQ(WindowPixel(Window, 0, y), RGB(255, 255, 255)) << "row " << y;
        EXPECT_EQ(WindowPixel(Window, right, y), RGB(255, 255, 255)) << "row " << y;
    }
}

namespace {

// Counts the BitBlts that this program's code makes onto one window.
class TWindowBlitCounter {
public:
    // The replacement must have BitBlt's own signature, which leaves no room for an object. The
    // window, the original and the count are therefore static, so only one counter can be in use
    // at a time.
    explicit TWindowBlitCounter(HWND window)
        : Hook("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&CountingBitBlt)) {
        Window = window;
        Original = reinterpret_cast<decltype(&BitBlt)>(Hook.Original());
        Blits = 0;
    }
    bool Installed() const { return Hook.Installed(); }
    static int Count() { return Blits; }

private:
    static BOOL WINAPI CountingBitBlt(HDC dc, int x, int y, int width, int height, HDC source,
                                      int sourceX, int sourceY, DWORD rop) {
        // Drawing into the back buffer goes to a memory DC, for which WindowFromDC gives null, so
        // only copies onto the watched window count.
        if (WindowFromDC(dc) == Window) {
            ++Blits;
        }
        // Each call still goes on to the real function, so the paint arrives and its pixels can be
        // checked afterwards.
        return Original(dc, x, y, width, height, source, sourceX, sourceY, rop);
    }

    TImportHook Hook;
    static inline HWND Window = nullptr;
    static inline decltype(&BitBlt) Original = nullptr;
    static inline int Blits = 0;
};

// The screen at another depth while it lives (Wine's desktop takes any of its modes' depths).
class TScreenDepth {
public:
    explicit TScreenDepth(DWORD bits) {
        Before.dmSize = sizeof(Before);
        if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &Before)) {
            // Changes are made to a copy, because Before is what the destructor puts back.
            DEVMODEW mode = Before;
            mode.dmBitsPerPel = bits;
            // Only members named in dmFields are taken from the structure. The size is named along
            // with the depth, so that the mode keeps its width and height.
            mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
            Changed = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) ==
                      DISP_CHANGE_SUCCESSFUL;
        }
    }
    // Back to the mode it found, by name: Wine keeps the current mode in the prefix's
    // registry, where the next program's desktop starts from it.
    ~TScreenDepth() {
        if (Changed) {
            Before.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
            ChangeDisplaySettingsExW(nullptr, &Before, nullptr, 0, nullptr);
        }
    }
    // A copy would set the old mode again when it went, perhaps while the first object still needs
    // its own.
    TScreenDepth(const TScreenDepth&) = delete;
    TScreenDepth& operator=(const TScreenDepth&) = delete;

    DEVMODEW Before{};
    bool Changed = false;
};

int ScreenBits() {
    HDC dc = GetDC(nullptr);
    // The depth is the product of both: 16 bits on 1 plane is 16.
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    return bits;
}

} // namespace

// The back buffer is 16 bits a pixel. A window of that depth (the phone's screen) gets one
// BitBlt per paint; onto any other depth the copy goes in bands of 128 rows. Every row of
// the window arrives either way.
TEST_F(RendererWindowProc, OneBlitPerPaintOntoAWindowOfTheBackBuffersDepth) {
    TRenderer* root = AppObject->Window().Root();
    root->SetBackground(TBackground::Fill(kRopWhiteness));
    for (DWORD bits : {16u, 32u}) {
        SCOPED_TRACE(std::to_string(bits) + "-bit screen");
        // Lives for one round, so the old mode is back before the next depth is set, also when an
        // assertion leaves the test early.
        const TScreenDepth depth(bits);
        ASSERT_TRUE(depth.Changed);
        ASSERT_EQ(ScreenBits(), int(bits));
        PumpMessages(); // the window hears of the change
        RECT client{};
        GetClientRect(Window, &client);
        // More than two bands high, so at 32 bits there are at least three copies and a single one
        // can't pass for them.
        ASSERT_GT(client.bottom, 2 * 128);
        HDC dc = GetDC(Window);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(Window, dc);
        {
            // Made just before the paint and gone before the pixels are read, so the count covers
            // this one paint.
            const TWindowBlitCounter blits(Window);
            ASSERT_TRUE(blits.Installed());
            InvalidateRect(Window, nullptr, FALSE);
            UpdateWindow(Window);
            // The bands are rounded up: 800 rows give (800 + 127) / 128 = 7, six full bands and
            // one of 32 rows, while 768 give exactly 6.
            EXPECT_EQ(TWindowBlitCounter::Count(), bits == 16 ? 1 : (client.bottom + 127) / 128);
        }
        // 127 and 128 lie on either side of the first band's edge, and the last row belongs to the
        // final band, full or short.
        for (LONG y : {0L, 127L, 128L, client.bottom / 2, client.bottom - 1}) {
            EXPECT_EQ(WindowPixel(Window, 0, y), RGB(255, 255, 255)) << "row " << y;
            EXPECT_EQ(WindowPixel(Window, client.right - 1, y), RGB(255, 255, 255)) << "row " << y;
        }
    }
}
