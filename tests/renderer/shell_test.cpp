// The Windows CE shell stand-ins and the application window's placement.
#include "test_support.h"
#include "wince_shell.h"

#include <gtest/gtest.h>

namespace {

// Asked of the system at each call and never kept, so a test compares with the work area as it is
// at that moment. The coordinates are the screen's, as GetWindowRect gives them, so the two can be
// compared directly.
RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    // The count of 2 makes MapWindowPoints take the RECT as two points, left/top and right/bottom.
    // Without this step the corner would stay at 0,0, which is where GetClientRect puts it for any
    // window.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Returns right after Create without handling messages, unlike MakeFullScreenApp. The menu bar
// tests need that: they look at a bar that has not shown yet. A fatal gtest assertion can't stand
// in a function that returns a value, so callers check the handle themselves.
TOwnedApp<TRendererApp> MakeApp(bool fullScreen, bool menuBar) {
    TOwnedApp<TRendererApp> app(new TRendererApp());
    RAppWindow options = TestWindow(L"ShellTest", L"QX_SHELL_TEST", WS_SYSMENU | WS_GROUP);
    options.FullScreen = fullScreen;
    options.MenuBar = menuBar;
    app->Create(options);
    return app;
}

TEST(RendererShell, HighResolutionMeansMoreThan480By480Pixels) {
    struct Case {
        int32_t Width, Height;
        bool HiRes;
    } cases[] = {{480, 800, true},  {800, 480, true},  {481, 480, true},
                 {480, 480, false}, {240, 320, false}, {0, 0, false}};
    // The limit is a pixel count, 480 x 480 = 230400, and it is exclusive: 481 x 480 = 230880
    // passes and 480 x 480 does not. The 65536 x 65536 case below is 2^32 pixels, which would wrap
    // to 0 in 32 bits.
    for (const Case& c : cases) {
        EXPECT_EQ(IsHiResScreen(c.Width, c.Height), c.HiRes) << c.Width << "x" << c.Height;
    }
    // Large sides do not overflow into a small count.
    EXPECT_TRUE(IsHiResScreen(65536, 65536));
}

TEST(RendererShell, DefaultPlacementFillsTheWorkArea) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QX_PLACEMENT_TEST";
    // The result is not looked at. When the tests are repeated in one process the class is already
    // there and registering fails, yet the window can still be made from it.
    RegisterClassW(&wc);
    HWND window =
        CeCreateWindowExW(0, L"QX_PLACEMENT_TEST", L"", WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    RECT r = WindowRect(window);
    RECT area = WorkArea();
    EXPECT_EQ(r.left, area.left);
    EXPECT_EQ(r.top, area.top);
    EXPECT_EQ(r.right, area.right);
    EXPECT_EQ(r.bottom, area.bottom);
    DestroyWindow(window);
}

TEST(RendererShell, WindowedApplicationGetsAnEmptyMenuBarAlongTheBottom) {
    auto app = MakeApp(false, false);
    ASSERT_NE(app->Window().Handle(), nullptr);
    HWND bar = SHFindMenuBar(app->Window().Handle());
    ASSERT_NE(bar, nullptr);
    RECT barRect = WindowRect(bar);
    RECT area = WorkArea();
    RECT window = WindowRect(app->Window().Handle());
    EXPECT_EQ(barRect.bottom, area.bottom);
    EXPECT_EQ(barRect.left, area.left);
    EXPECT_EQ(barRect.right, area.right);
    EXPECT_EQ(barRect.bottom - barRect.top, kMenuBarHeightHiRes);
    // The bottom of a RECT is exclusive, so equality means the window ends exactly where the bar
    // starts, with no gap and no shared row.
    EXPECT_EQ(window.bottom, barRect.top); // shortened by the bar
    // The window's first frame comes first; the bar shows once the thread gets to its
    // messages, as the shell's own bar comes in its own time.
    EXPECT_TRUE(IsWindowVisible(app->Window().Handle()));
    // Has to come before PumpMessages, which is what lets the bar show.
    EXPECT_FALSE(IsWindowVisible(bar));
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(bar));
    // Shown on the desktop, where it was placed, and owned by the window, which stays active.
    EXPECT_EQ(GetActiveWindow(), app->Window().Handle());
    EXPECT_EQ(GetForegroundWindow(), app->Window().Handle());
    // An owned top-level window has the desktop as its parent and the application as its owner. A
    // child window would have the application as its parent and no owner.
    EXPECT_EQ(GetAncestor(bar, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetWindow(bar, GW_OWNER), app->Window().Handle());
    const RECT shownRect = WindowRect(bar);
    // barRect was taken while the bar was still hidden, so this proves that showing it does not
    // move it.
    EXPECT_TRUE(EqualRect(&barRect, &shownRect));
    // The root is what the user sees: the client area, in screen coordinates.
    RECT client = ClientOnScreen(app->Window().Handle());
    EXPECT_EQ(app->Window().Root()->Left(), client.left);
    EXPECT_EQ(app->Window().Root()->Top(), client.top);
    EXPECT_EQ(app->Window().Root()->Width(), client.right - client.left);
    EXPECT_EQ(app->Window().Root()->Height(), client.bottom - client.top);
    // Shown with the task bar and the input-panel button: nothing of the shell is hidden.
    const DWORD shell = SHFullScreenState(app->Window().Handle());
    // Only the hide bits are masked out and compared; the show bits of the same state are left
    // open here.
    EXPECT_EQ(shell & (SHFS_HIDETASKBAR | SHFS_HIDESTARTICON | SHFS_HIDESIPBUTTON), 0u);
}

// What the screen shows at a point of the window's client area.
COLORREF ScreenPixel(HWND window, int32_t x, int32_t y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    // The DC of the whole screen, not the window's: the pixel is what lies on top there, so a menu
    // bar covering the client area would be seen. It is also why the point is turned into screen
    // coordinates first.
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

TEST(RendererShell, RootFillsTheVisibleClientAreaDownToItsBottomEdge) {
    for (bool fullScreen : {false, true}) {
        auto app = MakeApp(fullScreen, false);
        ASSERT_NE(app->Window().Handle(), nullptr);
        RECT client{};
        GetClientRect(app->Window().Handle(), &client);
        EXPECT_EQ(app->Window().Root()->Width(), client.right) << fullScreen;
        EXPECT_EQ(app->Window().Root()->Height(), client.bottom) << fullScreen;
        // A strip along the root's bottom edge, kept there when the window is resized.
        constexpr int32_t kStrip = 6;
        auto* strip = app->Window().Root()->Add<TFillElement>(
            0, app->Window().Root()->Height() - kStrip, app->Window().Root()->Width(), kStrip,
            RGB(255, 0, 0));
        strip->SetAnchors(kAnchorLeft | kAnchorRight | kAnchorBottom);
        strip->Invalidate();
        UpdateWindow(app->Window().Handle());
        // In the windowed round this also brings up the menu bar, so the pixels below are read
        // with the bar on the screen. If the root reached under the bar, the strip's rows would be
        // hidden.
        PumpMessages();
        // With a client height of 700 this reads rows 694 to 699, at the first and the last
        // column. Row 693, just above, must not be red, so the strip is neither shifted nor too
        // tall.
        for (int32_t y = client.bottom - kStrip; y < client.bottom; ++y) {
            EXPECT_EQ(ScreenPixel(app->Window().Handle(), 0, y), RGB(255, 0, 0))
                << fullScreen << " " << y;
            EXPECT_EQ(ScreenPixel(app->Window().Handle(), client.right - 1, y), RGB(255, 0, 0))
                << fullScreen << " " << y;
        }
        EXPECT_NE(ScreenPixel(app->Window().Handle(), 0, client.bottom - kStrip - 1),
                  RGB(255, 0, 0));
    }
}

TEST(RendererShell, FullScreenCoversTheScreenAndHidesTheShell) {
    auto app = MakeApp(true, false);
    ASSERT_NE(app->Window().Handle(), nullptr);
    RECT window = WindowRect(app->Window().Handle());
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(window.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(SHFindMenuBar(app->Window().Handle()), nullptr);
    // The whole state is compared, so a show bit left beside the hide bits would fail too.
    EXPECT_EQ(SHFullScreenState(app->Window().Handle()),
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESTARTICON | SHFS_HIDESIPBUTTON));
    EXPECT_TRUE(app->Window().HiRes());
}

// Full screen alone brings no bar, as the test above shows, so a bar found here comes from the
// MenuBar option. The window then gives up the bar's rows even though it is full screen.
TEST(RendererShell, ForcedMenuBarComesInAnyCase) {
    auto app = MakeApp(true, true);
    ASSERT_NE(app->Window().Handle(), nullptr);
    HWND bar = SHFindMenuBar(app->Window().Handle());
    ASSERT_NE(bar, nullptr);
    RECT barRect = WindowRect(bar);
    EXPECT_EQ(WindowRect(app->Window().Handle()).bottom, barRect.top);
}

TEST(RendererShell, ActivationReappliesTheShellState) {
    auto app = MakeApp(false, false);
    ASSERT_NE(app->Window().Handle(), nullptr);
    // Puts the state out of step with what the application wants: the task bar's pair now says
    // hide. The activation must bring back show for all three pairs. It is sent, not posted, so it
    // has been handled before the state is read.
    SHFullScreen(app->Window().Handle(), SHFS_HIDETASKBAR);
    SendMessageW(app->Window().Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(SHFullScreenState(app->Window().Handle()),
              DWORD(SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON | SHFS_SHOWSIPBUTTON));
}

TEST(RendererShell, MenuBarFollowsADisplayChangeAndTellsItsOwner) {
    auto app = MakeApp(false, false);
    ASSERT_NE(app->Window().Handle(), nullptr);
    HWND bar = SHFindMenuBar(app->Window().Handle());
    ASSERT_NE(bar, nullptr);
    int rotations = 0;
    app->Window().Root()->OnRotate = [&](TRendererBase*, bool) { ++rotations; };
    // A screen shorter than the work area: the work area is cut to it.
    constexpr int kWidth = 480;
    constexpr int kHeight = 600;
    // The height in the message must be the smaller of the two. With a work area that ended above
    // row 600, the bar would not land at kHeight and the checks would say nothing.
    ASSERT_GE(WorkArea().bottom, kHeight);
    // Only the message is sent; the display mode itself stays. The new size is in lParam, width in
    // the low word and height in the high word, and the bar must take it from there, since
    // WorkArea() still gives the old bottom.
    SendMessageW(bar, WM_DISPLAYCHANGE, 16, MAKELPARAM(kWidth, kHeight));
    const RECT barRect = WindowRect(bar);
    EXPECT_EQ(barRect.left, WorkArea().left);
    EXPECT_EQ(barRect.bottom, kHeight);
    EXPECT_EQ(barRect.bottom - barRect.top, kMenuBarHeightHiRes);
    const RECT window = WindowRect(app->Window().Handle());
    EXPECT_EQ(window.top, WorkArea().top);
    EXPECT_EQ(window.bottom, barRect.top);
    EXPECT_EQ(window.right - window.left, barRect.right - barRect.left);
    const RECT client = ClientOnScreen(app->Window().Handle());
    EXPECT_EQ(app->Window().Root()->Top(), client.top);
    EXPECT_EQ(app->Window().Root()->Height(), client.bottom - client.top);
    // Exactly one call: the bar's message reaches the owner once, and resizing the window on the
    // way does not count as another rotation.
    EXPECT_EQ(rotations, 1);
    // Another window's display message leaves the application alone.
    SendMessageW(app->Window().Handle(), WM_DISPLAYCHANGE, 16, MAKELPARAM(kWidth, kHeight));
    EXPECT_EQ(rotations, 1);
}

// The bar goes with its window, whether it had shown by then or not.
TEST(RendererShell, MenuBarGoesWithItsWindow) {
    for (const bool shown : {true, false}) {
        auto app = MakeApp(false, false);
        HWND bar = SHFindMenuBar(app->Window().Handle());
        ASSERT_NE(bar, nullptr);
        // Without this pump the bar exists but is still hidden, which is the second case.
        if (shown) {
            PumpMessages();
            ASSERT_TRUE(IsWindowVisible(bar));
        }
        app.reset();
        PumpMessages();
        EXPECT_FALSE(IsWindow(bar)) << shown;
    }
}

TEST(RendererShell, FullScreenStateKeepsEachPair) {
    auto app = MakeApp(true, false);
    HWND w = app->Window().Handle();
    // From three hide bits, showing the input-panel button changes its own pair and leaves the
    // other two hidden.
    ASSERT_TRUE(SHFullScreen(w, SHFS_SHOWSIPBUTTON));
    EXPECT_EQ(SHFullScreenState(w),
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESTARTICON | SHFS_SHOWSIPBUTTON));
    // Both bits of one pair contradict each other, so the call is refused.
    EXPECT_FALSE(SHFullScreen(w, SHFS_SHOWTASKBAR | SHFS_HIDETASKBAR));
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_SHOWTASKBAR));
}

TEST(RendererShell, MenuBarNeedsAValidRecord) {
    SHMENUBARINFO info{};
    info.cbSize = kShMenuBarInfoSize; // right size, but no parent window
    info.dwFlags = SHCMBF_EMPTYBAR;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    EXPECT_EQ(SHFindMenuBar(nullptr), nullptr);
}

// Only a record of exactly the size the shell knows makes a bar.
TEST(RendererShell, MenuBarRecordMustHaveTheShellsSize) {
    // Full screen, so that the application brings no bar of its own. Otherwise SHFindMenuBar would
    // find that one for the wrong sizes as well.
    auto app = MakeApp(true, false);
    for (DWORD size :
         {DWORD(0), kShMenuBarInfoSize - 4, kShMenuBarInfoSize + 4, kShMenuBarInfoSize}) {
        SCOPED_TRACE(size);
        SHMENUBARINFO info{};
        info.cbSize = size;
        info.hwndParent = app->Window().Handle();
        info.dwFlags = SHCMBF_EMPTYBAR;
        const bool made = SHCreateMenuBar(&info) != FALSE;
        EXPECT_EQ(made, size == kShMenuBarInfoSize);
        EXPECT_EQ(SHFindMenuBar(app->Window().Handle()) != nullptr, made);
    }
}

// 32-bit code lays the shell's records out as the phone does; these are the sizes its
// shell checks.
TEST(RendererShell, RecordSizesAreThePhonesIn32BitCode) {
    // Handles and pointers in the records take 8 bytes in 64-bit code, so the sizes below hold
    // only where a pointer has 4. The constants and the structures are checked separately, as
    // either could change without the other.
    if (sizeof(void*) != 4) {
        GTEST_SKIP() << "64-bit records are wider than the phone's";
    }
    EXPECT_EQ(kShMenuBarInfoSize, 36u);
    EXPECT_EQ(kShellExecuteInfoSize, 60u);
    EXPECT_EQ(sizeof(SHMENUBARINFO), 36u);
    EXPECT_EQ(sizeof(SHELLEXECUTEINFOW), 60u);
}

TEST(RendererShell, ConstantsOfTheSystem) {
    // The style is the top bit of 32, which is negative as a signed int, hence the cast before
    // comparing.
    EXPECT_EQ(DWORD(WS_EX_CAPTIONOKBTN), 0x80000000u);
    EXPECT_EQ(SETTINGCHANGE_RESET, 0x3002);
}

} // namespace
