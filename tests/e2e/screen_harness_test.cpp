// The screen harness on desktops one after another, each with a program starting on it
// as the test looks: every picture shows the desktop it was taken on.
#include "screen_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kLingering[] = QX_TEST_DIR_WIN L"\\lingering.exe";
constexpr uint32_t kColour = 0x00C03020; // 0x00RRGGBB
constexpr RECT kPlace{100, 120, 300, 320};

// A window of one colour at kPlace on the calling thread's desktop.
class TColouredWindow {
public:
    TColouredWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = Brush;
        windowClass.lpszClassName = L"QxColouredWindow";
        RegisterClassW(&windowClass);
        Window = CreateWindowExW(WS_EX_TOPMOST, L"QxColouredWindow", L"", WS_POPUP | WS_VISIBLE,
                                 kPlace.left, kPlace.top, kPlace.right - kPlace.left,
                                 kPlace.bottom - kPlace.top, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        UpdateWindow(Window);
    }
    ~TColouredWindow() {
        DestroyWindow(Window);
        UnregisterClassW(L"QxColouredWindow", GetModuleHandleW(nullptr));
        DeleteObject(Brush);
    }
    TColouredWindow(const TColouredWindow&) = delete;
    TColouredWindow& operator=(const TColouredWindow&) = delete;

    HWND Window = nullptr;

private:
    HBRUSH Brush =
        CreateSolidBrush(RGB((kColour >> 16) & 0xFF, (kColour >> 8) & 0xFF, kColour & 0xFF));
};

// Each round's desktop is new, the previous one still closing; the program starting on it
// brings Wine's explorer up while the test's thread first looks at the desktop, at a
// moment a little later each round.
TEST(ScreenHarness, EachNewDesktopShowsItsOwnScreen) {
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        TDesktop desktop(L"QxHarnessRound" + std::to_wstring(round), 480, 800);
        desktop.Run([&] {
            TProgram lingering(kLingering, L"", L"", desktop.Name());
            ASSERT_TRUE(lingering.Started());
            Sleep(100 + 15 * round);
            TColouredWindow window;
            ASSERT_NE(window.Window, nullptr);
            const RScreenShot shot = WaitForStillScreen();
            const POINT centre{(kPlace.left + kPlace.right) / 2, (kPlace.top + kPlace.bottom) / 2};
            EXPECT_EQ(shot.Width, 480) << "round " << round;
            EXPECT_EQ(shot.At(centre.x, centre.y), kColour) << "round " << round;
        });
    }
}

} // namespace
