// The Windows CE shell stand-ins and the application window's placement.
#include "test_support.h"
#include "wince_shell.h"

#include <gtest/gtest.h>

namespace {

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

TOwnedApp<TRendererApp> MakeApp(bool fullScreen, bool menuBar) {
    TOwnedApp<TRendererApp> app(new TRendererApp());
    app->Create(L"ShellTest", L"QX_SHELL_TEST", CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, "", WS_SYSMENU | WS_GROUP, 0, true, fullScreen, menuBar);
    return app;
}

TEST(RendererShell, DefaultPlacementFillsTheWorkArea) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QX_PLACEMENT_TEST";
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
    ASSERT_NE(app->Handle, nullptr);
    HWND bar = SHFindMenuBar(app->Handle);
    ASSERT_NE(bar, nullptr);
    RECT barRect = WindowRect(bar);
    RECT area = WorkArea();
    RECT window = WindowRect(app->Handle);
    EXPECT_EQ(barRect.bottom, area.bottom);
    EXPECT_EQ(barRect.left, area.left);
    EXPECT_EQ(barRect.right, area.right);
    EXPECT_EQ(barRect.bottom - barRect.top, kMenuBarHeightHiRes);
    EXPECT_EQ(window.bottom, barRect.top); // shortened by the bar
    EXPECT_EQ(app->Root->Top, window.top);
    EXPECT_EQ(app->Root->Height, window.bottom - window.top);
    EXPECT_EQ(app->Root->Width, window.right - window.left);
    // Shown with the input-panel button, so the shell state was left alone.
    EXPECT_TRUE(app->SipButton);
    EXPECT_FALSE(app->FullScreen);
}

TEST(RendererShell, FullScreenCoversTheScreenAndHidesTheShell) {
    auto app = MakeApp(true, false);
    ASSERT_NE(app->Handle, nullptr);
    RECT window = WindowRect(app->Handle);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(window.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(SHFindMenuBar(app->Handle), nullptr);
    EXPECT_EQ(SHFullScreenState(app->Handle),
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESTARTICON | SHFS_HIDESIPBUTTON));
    EXPECT_TRUE(app->HiRes);
}

TEST(RendererShell, ForcedMenuBarComesInAnyCase) {
    auto app = MakeApp(true, true);
    ASSERT_NE(app->Handle, nullptr);
    HWND bar = SHFindMenuBar(app->Handle);
    ASSERT_NE(bar, nullptr);
    RECT barRect = WindowRect(bar);
    EXPECT_EQ(WindowRect(app->Handle).bottom, barRect.top);
}

TEST(RendererShell, ActivationReappliesTheShellState) {
    auto app = MakeApp(false, false);
    ASSERT_NE(app->Handle, nullptr);
    SHFullScreen(app->Handle, SHFS_HIDETASKBAR);
    SendMessageW(app->Handle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(SHFullScreenState(app->Handle),
              DWORD(SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON | SHFS_SHOWSIPBUTTON));
}

TEST(RendererShell, FullScreenStateKeepsEachPair) {
    auto app = MakeApp(true, false);
    HWND w = app->Handle;
    ASSERT_TRUE(SHFullScreen(w, SHFS_SHOWSIPBUTTON));
    EXPECT_EQ(SHFullScreenState(w),
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESTARTICON | SHFS_SHOWSIPBUTTON));
    EXPECT_FALSE(SHFullScreen(w, SHFS_SHOWTASKBAR | SHFS_HIDETASKBAR));
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_SHOWTASKBAR));
}

TEST(RendererShell, MenuBarNeedsAValidRecord) {
    SHMENUBARINFO info{};
    info.cbSize = 36; // a record of another size is refused
    info.dwFlags = SHCMBF_EMPTYBAR;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
    EXPECT_EQ(SHFindMenuBar(nullptr), nullptr);
}

TEST(RendererShell, ConstantsOfTheSystem) {
    EXPECT_EQ(DWORD(WS_EX_CAPTIONOKBTN), 0x80000000u);
    EXPECT_EQ(SETTINGCHANGE_RESET, 0x3002);
}

} // namespace
