// The real drvconf.exe in a real window on Wine desktops of the phone's screen sizes,
// driven by taps and checked through the registry and what is on the screen.
#include "common/registry_names.h"
#include "configurator_layout.h"
#include "demo_runner.h"
#include "screen_checks.h"
#include "screen_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const wchar_t kDrvconf[] = QX_BIN_DIR_WIN L"\\drvconf.exe";
const wchar_t kDisplayMode[] = QX_TEST_DIR_WIN L"\\display_mode.exe";
const wchar_t kSkinSource[] = QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx";
const wchar_t kSkinInPlace[] = L"C:\\windows\\qx3dconfhires.gfx";
const wchar_t kProgramDirectory[] = L"C:\\windows";
// Time the program gets to come up or to end.
constexpr uint32_t kWaitMilliseconds = 30000;

void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
}

void WriteSetting(const std::wstring& name, DWORD value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name.c_str(), REG_DWORD, &value,
                    sizeof(value));
}

// The stored value, or -1 when there is none.
int64_t ReadValue(const wchar_t* subkey, const std::wstring& name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return -1;
    }
    return value;
}
int64_t ReadSetting(const std::wstring& name) {
    return ReadValue(qx::kSettingsSubkey, name);
}
int64_t ReadAppFrameTime(const std::wstring& application) {
    return ReadValue(qx::kAppFrameTimeSubkey, application);
}

RECT ToScreen(HWND window, RECT r) {
    const POINT origin = ClientOrigin(window);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The configurator on one desktop: its window, where things are, and the skin to
// compare with.
class TRunningConfigurator {
public:
    explicit TRunningConfigurator(const TDesktop& desktop)
        : Program(kDrvconf, L"", kProgramDirectory, desktop.Name()) {
        Window = WaitForWindow(kWindowClass, kWindowTitle, kWaitMilliseconds);
        RefreshLayout();
    }

    void RefreshLayout() {
        // The root element fills the client area.
        RECT client{};
        GetClientRect(Window, &client);
        Layout = std::make_unique<RConfiguratorLayout>(GetSystemMetrics(SM_CXSCREEN),
                                                       GetSystemMetrics(SM_CYSCREEN), client.right,
                                                       client.bottom);
    }

    void TapAt(const RECT& r) {
        const POINT p = RConfiguratorLayout::Centre(r);
        Tap(Window, p.x, p.y);
    }

    // Every picture is kept for a look after a failure.
    RScreenShot Look() {
        RScreenShot shot = WaitForStillScreen();
        static int32_t number = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->name()) + "_" + std::to_string(number++);
        shot.SaveBmp(std::wstring(name.begin(), name.end()) + L".bmp");
        return shot;
    }

    RECT Screen(const RECT& r) const { return ToScreen(Window, r); }

    // Moves the desktop's X window to (64, 48) and checks that it shows the whole screen:
    // from then on, points map onto the X screen for real X input.
    void PlaceOnX(const TDesktop& desktop) {
        ASSERT_TRUE(FindXDesktop(desktop.Name(), {64, 48}, &XDesktop));
        EXPECT_EQ(XDesktop.left, 64);
        EXPECT_EQ(XDesktop.top, 48);
        ASSERT_EQ(XDesktop.right - XDesktop.left, GetSystemMetrics(SM_CXSCREEN));
        ASSERT_EQ(XDesktop.bottom - XDesktop.top, GetSystemMetrics(SM_CYSCREEN));
    }
    POINT ScreenOnX(POINT screen) const {
        return POINT{XDesktop.left + screen.x, XDesktop.top + screen.y};
    }
    POINT OnX(POINT client) const {
        ClientToScreen(Window, &client);
        return ScreenOnX(client);
    }
    // A real X click at the centre of a client rectangle.
    void ClickOnX(const RECT& client) const {
        ASSERT_TRUE(XClick(OnX(RConfiguratorLayout::Centre(client))));
    }

    // A text of the small or large font at its client rectangle.
    double Text(const RScreenShot& shot, const RECT& r, const std::wstring& text, bool large,
                bool bold, uint32_t color = 0xFFFFFF, bool centred = false) const {
        RTextStyle style;
        style.FontHeight = large ? Layout->M.LargeFont : Layout->M.SmallFont;
        style.Bold = bold;
        style.Centred = centred;
        style.Color = color;
        return TextMismatch(shot, Screen(r), text, style);
    }

    // Drags the settings page up past its end, where it settles; how far it has scrolled
    // then, with that many applications.
    int32_t PullToTheEnd(int32_t applications) {
        const POINT from{Layout->ClientWidth / 2, Layout->ClientHeight - 40};
        Drag(Window, from, {from.x, Layout->PageOrigin().y + 10}, 10, 30);
        return Layout->SettingsScrollEnd(applications);
    }

    // Closes it as the OK button does and waits for the end (the settings are saved then).
    bool Close() {
        PostMessageW(Window, WM_COMMAND, IDOK, 0);
        return Program.WaitForExit(kWaitMilliseconds);
    }

    TProgram Program;
    HWND Window = nullptr;
    std::unique_ptr<RConfiguratorLayout> Layout;

private:
    RECT XDesktop{};
};

class ConfiguratorE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        ASSERT_TRUE(CopyFileW(kSkinSource, kSkinInPlace, FALSE));
        Skin = std::make_unique<TKRVXSkinLoader>(kSkinInPlace);
    }
    void TearDown() override { DeleteSettingsKey(); }

    // The value box of a row shows the text (and not the other choices).
    void ExpectValue(TRunningConfigurator& c, const RScreenShot& shot, int32_t rowTop,
                     const std::wstring& text, const std::vector<std::wstring>& others) {
        const double mismatch = c.Text(shot, c.Layout->ValueText(rowTop), text, false, false);
        EXPECT_LT(mismatch, kTextMatches) << "value " << std::string(text.begin(), text.end());
        for (const std::wstring& other : others) {
            EXPECT_GT(c.Text(shot, c.Layout->ValueText(rowTop), other, false, false), mismatch);
        }
    }

    std::unique_ptr<TKRVXSkinLoader> Skin;
};

const std::vector<std::wstring> kModes = {L"Original", L"Fast", L"Slow", L"Smooth"};

TEST_F(ConfiguratorE2eTest, EmptyRegistryShowsHomeThenTheSettingsPage) {
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        RScreenShot shot = c.Look();
        EXPECT_LT(ImageDifference(shot, c.Screen(l.HomeButton()), *Skin, "button-home-selected"),
                  kImageMatches);
        EXPECT_LT(ImageDifference(shot, c.Screen(l.SettingsButton()), *Skin, "button-settings"),
                  kImageMatches);
        const POINT page = l.PageOrigin();
        const RECT title{page.x, page.y + l.M.HomeTitleTop, page.x + l.PageWidth(),
                         page.y + l.M.HomeTitleTop + l.M.LargeTextHeight};
        EXPECT_LT(c.Text(shot, title, L"Quessor", true, true, 0xFFFFFF, true), kTextMatches);

        c.TapAt(l.SettingsButton());
        shot = c.Look();
        EXPECT_LT(
            ImageDifference(shot, c.Screen(l.SettingsButton()), *Skin, "button-settings-selected"),
            kImageMatches);
        EXPECT_LT(c.Text(shot, l.RestartNote(),
                         L"! Apps need to be restarted for changes to take effect !", true, true,
                         0xFF0000, true),
                  kTextMatches);
        EXPECT_LT(c.Text(shot, l.HeaderHeading(l.DriverHeaderTop()), L"Driver", true, true),
                  kTextMatches);
        EXPECT_LT(c.Text(shot, l.RowLabel(l.DefaultModeTop()), L"Default GL mode", false, false),
                  kTextMatches);
        ExpectValue(c, shot, l.DefaultModeTop(), L"Fast", {L"Slow", L"Original"});
        EXPECT_LT(c.Text(shot, l.RowLabel(l.FrameTimeTop()), L"Frame time", false, false),
                  kTextMatches);
        ExpectValue(c, shot, l.FrameTimeTop(), L"18 ms", {L"16 ms", L"20 ms"});
        EXPECT_LT(
            c.Text(shot, l.HeaderHeading(l.ApplicationsHeaderTop()), L"Applications", true, true),
            kTextMatches);
        // Nothing after the header: no value box where a first application would be.
        EXPECT_GT(ImageDifference(shot, c.Screen(l.ValueBox(l.ApplicationTop(0))), *Skin,
                                  "selbox-settings-enabled"),
                  3 * kImageMatches);
        EXPECT_TRUE(c.Close());
    });
}

TEST_F(ConfiguratorE2eTest, ChoosingSlowInThePopupClosesItAndIsSavedAtTheEnd) {
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        c.TapAt(l.SettingsButton());
        c.Look();
        c.TapAt(l.ValueBox(l.DefaultModeTop()));
        RScreenShot shot = c.Look();
        // The frame's top piece at the popup's rectangle.
        RECT popup = l.Popup();
        const RECT top{popup.left, popup.top, popup.right, popup.top + l.M.PopupTopHeight};
        EXPECT_LT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top"), kImageMatches);
        RTextStyle titleStyle{l.M.SmallFont, true, true, true, 0xFFFFFF};
        EXPECT_LT(TextMismatch(shot, c.Screen(l.PopupTitle()), L"Default GL mode", titleStyle),
                  kTextMatches);
        const std::vector<std::wstring> descriptions = {
            L"Original driver", L"Patched driver - fast mode",
            L"Patched driver - anti-stutter mode", L"Patched driver - smooth mode"};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_LT(c.Text(shot, l.OptionName(i), kModes[i], false, false), kTextMatches) << i;
            EXPECT_LT(c.Text(shot, l.OptionDescription(i), descriptions[i], false, false, 0x808080),
                      kTextMatches)
                << i;
            // The right part of the box holds no text: only the box image shows there.
            const char* box = i == 1 ? "selbox-settings-enabled" : "selbox-disabled";
            const char* other = i == 1 ? "selbox-disabled" : "selbox-settings-enabled";
            const double own = ImageDifference(shot, c.Screen(l.OptionBox(i)), *Skin, box, 0.7);
            EXPECT_LT(own, kImageMatches) << i;
            EXPECT_GT(ImageDifference(shot, c.Screen(l.OptionBox(i)), *Skin, other, 0.7), own) << i;
        }

        c.TapAt(l.OptionBox(2));
        shot = c.Look();
        EXPECT_GT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top"), 3 * kImageMatches);
        ExpectValue(c, shot, l.DefaultModeTop(), L"Slow", {L"Fast", L"Original"});
        EXPECT_EQ(ReadSetting(qx::kDefaultModeName), -1); // nothing written before the end
        ASSERT_TRUE(c.Close());
    });
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName), 2);
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName), 18);
}

TEST_F(ConfiguratorE2eTest, ApplicationsAreListedSortedAndGoneOnesForgotten) {
    CreateDirectoryW(L"C:\\qxe2e", nullptr);
    CreateDirectoryW(L"C:\\qxe2e\\other", nullptr);
    const std::wstring zeta = L"C:\\qxe2e\\Zeta.exe";
    const std::wstring alpha = L"C:\\qxe2e\\alpha.exe";
    const std::wstring alphaUpper = L"C:\\qxe2e\\other\\ALPHA.EXE";
    const std::wstring gone = L"C:\\qxe2e\\gone.exe";
    for (const std::wstring& file : {zeta, alpha, alphaUpper}) {
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
    }
    DeleteFileW(gone.c_str());
    WriteSetting(zeta, 0);
    WriteSetting(gone, 2);
    WriteSetting(alpha, 2);
    WriteSetting(alphaUpper, 1);
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        EXPECT_EQ(ReadSetting(gone), -1);
        c.TapAt(l.SettingsButton());
        RScreenShot shot = c.Look();
        // Two rows "alpha.exe" (their modes in either order), then "zeta.exe".
        std::multiset<std::wstring> alphaModes;
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_LT(c.Text(shot, l.RowLabel(l.ApplicationTop(i)), L"alpha.exe", false, false),
                      kTextMatches);
            const bool slow = c.Text(shot, l.ValueText(l.ApplicationTop(i)), L"Slow", false,
                                     false) < kTextMatches;
            alphaModes.insert(slow ? L"Slow" : L"Fast");
        }
        EXPECT_EQ(alphaModes, (std::multiset<std::wstring>{L"Fast", L"Slow"}));
        // The third row lies below the window: pull the page to its end.
        const int32_t zetaTop = l.ApplicationTop(2) - c.PullToTheEnd(3);
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.RowLabel(zetaTop), L"zeta.exe", false, false), kTextMatches);
        ExpectValue(c, shot, zetaTop, L"Original", {L"Fast", L"Slow"});
        // The last row's frame time, the page's last box, is in view too.
        const int32_t zetaFrameTimeTop = zetaTop + l.M.AppFrameTimeTop;
        EXPECT_LT(c.Text(shot, l.RowLabel(zetaFrameTimeTop), L"Frame time", false, false),
                  kTextMatches);
        ExpectValue(c, shot, zetaFrameTimeTop, L"Default", {L"16 ms", L"33 ms"});

        c.TapAt(l.ValueBox(zetaTop));
        c.Look();
        c.TapAt(l.OptionBox(1));
        shot = c.Look();
        ExpectValue(c, shot, zetaTop, L"Fast", {L"Original", L"Slow"});
        ASSERT_TRUE(c.Close());
    });
    EXPECT_EQ(ReadSetting(zeta), 1);
    EXPECT_EQ(ReadSetting(alpha), 2);
    EXPECT_EQ(ReadSetting(alphaUpper), 1);
    EXPECT_EQ(ReadSetting(gone), -1);
}

// The shim's record of a run: seven 32-bit words, little-endian as the machine stores them.
void WriteRecord(const std::wstring& application, const std::vector<uint32_t>& words) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, application.c_str(), REG_BINARY,
                    words.data(), static_cast<DWORD>(words.size() * sizeof(uint32_t)));
}
std::vector<uint32_t> ReadRecord(const std::wstring& application) {
    std::vector<uint32_t> words(8, 0);
    DWORD size = static_cast<DWORD>(words.size() * sizeof(uint32_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, application.c_str(),
                     RRF_RT_REG_BINARY, nullptr, words.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    words.resize(size / sizeof(uint32_t));
    return words;
}

// The line of a last run in grey under its application's rows; a choice of mode tells it
// again; a record that does not read whole shows none, and the save leaves both as they are.
TEST_F(ConfiguratorE2eTest, ALastRunShowsUnderItsRowsAndFollowsTheModeChosen) {
    CreateDirectoryW(L"C:\\qxe2e", nullptr);
    const std::wstring alpha = L"C:\\qxe2e\\alpha.exe";
    const std::wstring beta = L"C:\\qxe2e\\beta.exe";
    for (const std::wstring& file : {alpha, beta}) {
        CloseHandle(
            CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        WriteSetting(file, 1);
    }
    const std::vector<uint32_t> original = {1, 91, 1540, 17111, 24390, 0, 17};
    const std::vector<uint32_t> version2 = {2, 91, 1540, 17111, 24390, 1, 18};
    WriteRecord(alpha, original);
    WriteRecord(beta, version2);
    const std::wstring ranOriginal = L"Ran Original: 58.4 fps, 1 % low 41.0";
    const std::wstring lastRun = L"Last run: 58.4 fps, 1 % low 41.0";
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        c.Layout->LastRunLines = {true, false};
        const RConfiguratorLayout& l = *c.Layout;
        c.TapAt(l.SettingsButton());
        RScreenShot shot = c.Look();
        const RECT line = l.LastRunLine(l.ApplicationTop(0));
        const double shown = c.Text(shot, line, ranOriginal, false, false, 0x808080);
        EXPECT_LT(shown, kTextMatches);
        EXPECT_GT(c.Text(shot, line, lastRun, false, false, 0x808080), shown);
        c.TapAt(l.ValueBox(l.ApplicationTop(0)));
        c.Look();
        c.TapAt(l.OptionBox(0));
        shot = c.Look();
        ExpectValue(c, shot, l.ApplicationTop(0), L"Original", {L"Fast", L"Slow"});
        const double told = c.Text(shot, line, lastRun, false, false, 0x808080);
        EXPECT_LT(told, kTextMatches);
        EXPECT_GT(c.Text(shot, line, ranOriginal, false, false, 0x808080), told);

        // beta.exe below the line, with none of its own: the page ends below its rows.
        const int32_t betaTop = l.ApplicationTop(1) - c.PullToTheEnd(2);
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.RowLabel(betaTop), L"beta.exe", false, false), kTextMatches);
        ExpectValue(c, shot, betaTop, L"Fast", {L"Original", L"Slow"});
        ExpectValue(c, shot, betaTop + l.M.AppFrameTimeTop, L"Default", {L"16 ms", L"33 ms"});
        ASSERT_TRUE(c.Close());
    });
    EXPECT_EQ(ReadSetting(alpha), 0);
    EXPECT_EQ(ReadRecord(alpha), original);
    EXPECT_EQ(ReadRecord(beta), version2);
    for (const std::wstring& file : {alpha, beta}) {
        DeleteFileW(file.c_str());
    }
}

// A drag of this many moves this far apart lasts longer than a flick may.
constexpr int32_t kSlowDragSteps = 20;
constexpr uint32_t kSlowDragStepMilliseconds = 30;

// Pixels of the scroll indicator along the list's right edge.
int32_t IndicatorPixels(const RScreenShot& shot, const RECT& list) {
    int32_t count = 0;
    for (int32_t y = list.top; y < list.bottom; ++y) {
        const uint32_t p = shot.At(list.right - 3, y);
        count += ((p & 0xF0F0F0) == 0xF0F0F0) ? 1 : 0;
    }
    return count;
}

TEST_F(ConfiguratorE2eTest, SmallScreenHalvesEverythingAndTheFrameTimePopupScrolls) {
    TDesktop desktop(L"E2eSmall", 240, 320);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        EXPECT_EQ(l.M.MenuButtonWidth, 80);
        EXPECT_EQ(l.M.SmallFont, -11);
        RScreenShot shot = c.Look();
        EXPECT_LT(ImageDifference(shot, c.Screen(l.HomeButton()), *Skin, "button-home-selected"),
                  kImageMatches);
        c.TapAt(l.SettingsButton());
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.RowLabel(l.DefaultModeTop()), L"Default GL mode", false, false),
                  kTextMatches);
        ExpectValue(c, shot, l.FrameTimeTop(), L"18 ms", {L"16 ms", L"20 ms"});

        // Four modes fit in the list: no scroll indicator.
        c.TapAt(l.ValueBox(l.DefaultModeTop()));
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.OptionName(2), L"Slow", false, false), kTextMatches);
        EXPECT_EQ(IndicatorPixels(shot, c.Screen(l.PopupList())), 0);
        c.TapAt(l.OptionBox(1));
        c.Look();

        // Seven frame times do not: the list shows its scroll indicator.
        c.TapAt(l.ValueBox(l.FrameTimeTop()));
        shot = c.Look();
        const RECT list = l.PopupList();
        EXPECT_GT(IndicatorPixels(shot, c.Screen(list)), 0);
        EXPECT_LT(c.Text(shot, l.OptionName(0), L"16 ms", false, false), kTextMatches);

        // A slow drag up the list (no flick) scrolls it by the travel.
        const int32_t end = l.PopupScrollEnd(7);
        const int32_t step = l.M.RowHeight + l.M.RowGap;
        ASSERT_GT(end, step);
        const int32_t travel = std::min(2 * step, end);
        const POINT from{(list.left + list.right) / 2, list.bottom - 4};
        Drag(c.Window, from, {from.x, from.y - travel}, kSlowDragSteps, kSlowDragStepMilliseconds);
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.Scrolled(l.OptionName(3), travel), L"19 ms", false, false),
                  kTextMatches);
        // Past the end: the release settles it at the end, the last option in view.
        Drag(c.Window, from, {from.x, list.top - 2 * step}, kSlowDragSteps,
             kSlowDragStepMilliseconds);
        shot = c.Look();
        EXPECT_LT(c.Text(shot, l.Scrolled(l.OptionName(6), end), L"22 ms", false, false),
                  kTextMatches);
        EXPECT_LT(c.Text(shot, l.Scrolled(l.OptionName(5), end), L"21 ms", false, false),
                  kTextMatches);
        ASSERT_TRUE(c.Close());
    });
}

TEST_F(ConfiguratorE2eTest, LandscapeScreenPutsTheMenuInALeftColumn) {
    TDesktop desktop(L"E2eLandscape", 800, 480);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        ASSERT_TRUE(l.Landscape);
        c.TapAt(l.SettingsButton());
        RScreenShot shot = c.Look();
        EXPECT_LT(
            ImageDifference(shot, c.Screen(l.SettingsButton()), *Skin, "button-settings-selected"),
            kImageMatches);
        EXPECT_LT(c.Text(shot, l.HeaderHeading(l.DriverHeaderTop()), L"Driver", true, true),
                  kTextMatches);
        c.TapAt(l.ValueBox(l.DefaultModeTop()));
        shot = c.Look();
        const RECT popup = l.Popup();
        const RECT top{popup.left, popup.top, popup.right, popup.top + l.M.PopupTopHeight};
        EXPECT_LT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top"), kImageMatches);
        ASSERT_TRUE(c.Close());
    });
}

// The desktop's screen turned to another size for a while, by a helper process on that
// desktop (a display change belongs to the desktop its caller started on).
class TTurnedScreen {
public:
    TTurnedScreen(const TDesktop& desktop, int32_t width, int32_t height) : Desktop(desktop) {
        Taken = SetScreenSize(width, height);
    }
    ~TTurnedScreen() { SetScreenSize(Desktop.Width(), Desktop.Height()); }
    TTurnedScreen(const TTurnedScreen&) = delete;
    TTurnedScreen& operator=(const TTurnedScreen&) = delete;

    // True when the desktop took the size (the helper has ended by then).
    bool SetScreenSize(int32_t width, int32_t height) const {
        const std::wstring size = std::to_wstring(width) + L" " + std::to_wstring(height);
        TProgram helper(kDisplayMode, size, L"", Desktop.Name());
        return helper.WaitForExit(kWaitMilliseconds) && helper.ExitCode == 0;
    }

    bool Taken = false;

private:
    const TDesktop& Desktop;
};

// Waits until the window's client area lies the given way (the shell has placed it).
bool WaitForClientShape(HWND window, bool landscape) {
    const DWORD start = GetTickCount();
    do {
        RECT client{};
        GetClientRect(window, &client);
        if ((client.right > client.bottom) == landscape && client.bottom > 0) {
            return true;
        }
        Sleep(50);
    } while (GetTickCount() - start < kWaitMilliseconds);
    return false;
}

// The frame's top piece lies at the popup's place in the layout.
double PopupTopDifference(TRunningConfigurator& c, const RScreenShot& shot, TKRVXSkinLoader& skin) {
    const RECT popup = c.Layout->Popup();
    const RECT top{popup.left, popup.top, popup.right, popup.top + c.Layout->M.PopupTopHeight};
    return ImageDifference(shot, c.Screen(top), skin, "selectbox-top");
}

TEST_F(ConfiguratorE2eTest, TurningTheScreenMovesTheMenuAndRecentresThePopup) {
    TDesktop desktop(L"E2eTurning", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        ASSERT_FALSE(c.Layout->Landscape);
        c.TapAt(c.Layout->SettingsButton());
        c.Look();
        {
            TTurnedScreen turned(desktop, 640, 480);
            ASSERT_TRUE(turned.Taken);
            ASSERT_TRUE(WaitForClientShape(c.Window, true));
            c.RefreshLayout();
            const RConfiguratorLayout& l = *c.Layout;
            ASSERT_TRUE(l.Landscape);
            RScreenShot shot = c.Look();
            // The menu buttons one below the other on the left, the settings page beside.
            EXPECT_LT(ImageDifference(shot, c.Screen(l.HomeButton()), *Skin, "button-home"),
                      kImageMatches);
            EXPECT_LT(ImageDifference(shot, c.Screen(l.SettingsButton()), *Skin,
                                      "button-settings-selected"),
                      kImageMatches);
            EXPECT_LT(c.Text(shot, l.HeaderHeading(l.DriverHeaderTop()), L"Driver", true, true),
                      kTextMatches);
            EXPECT_LT(
                c.Text(shot, l.RowLabel(l.DefaultModeTop()), L"Default GL mode", false, false),
                kTextMatches);
            ExpectValue(c, shot, l.DefaultModeTop(), L"Fast", {L"Slow", L"Original"});

            c.TapAt(l.ValueBox(l.DefaultModeTop()));
            shot = c.Look();
            EXPECT_LT(PopupTopDifference(c, shot, *Skin), kImageMatches);
            // 480 rows less the bar leave the list room for two options only.
            EXPECT_LT(c.Text(shot, l.OptionName(0), L"Original", false, false), kTextMatches);
            EXPECT_LT(c.Text(shot, l.OptionName(1), L"Fast", false, false), kTextMatches);
            // Turned back with the popup open: it is centred in the upright root again.
            ASSERT_TRUE(turned.SetScreenSize(desktop.Width(), desktop.Height()));
        }
        ASSERT_TRUE(WaitForClientShape(c.Window, false));
        c.RefreshLayout();
        ASSERT_FALSE(c.Layout->Landscape);
        RScreenShot shot = c.Look();
        EXPECT_LT(PopupTopDifference(c, shot, *Skin), kImageMatches);
        EXPECT_LT(c.Text(shot, c.Layout->OptionName(0), L"Original", false, false), kTextMatches);
        ASSERT_TRUE(c.Close());
    });
}

// Handles this thread's messages while a program runs (activation reaches this thread's
// windows); true when it ended in time.
bool WaitForExitPumping(TProgram& program) {
    const DWORD start = GetTickCount();
    while (!program.WaitForExit(50)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (GetTickCount() - start > kWaitMilliseconds) {
            return false;
        }
    }
    return true;
}

TEST_F(ConfiguratorE2eTest, SecondStartBringsTheFirstToTheFrontAndLeavesOneInstance) {
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator first(desktop);
        ASSERT_NE(first.Window, nullptr);
        // Another window in front first: the second start has to bring the first back.
        HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        Settle(100);
        EXPECT_EQ(GetForegroundWindow(), other);
        TProgram second(kDrvconf, L"", kProgramDirectory, desktop.Name());
        const bool ended = WaitForExitPumping(second);
        // Wine hands the activation over across processes a moment after the call.
        HWND front = GetForegroundWindow();
        for (int waited = 0; front != first.Window && waited < 5000; waited += 50) {
            Settle(50);
            front = GetForegroundWindow();
        }
        DestroyWindow(other);
        ASSERT_TRUE(ended);
        EXPECT_EQ(front, first.Window);
        EXPECT_EQ(second.ExitCode, 0u);
        EXPECT_EQ(CountWindows(kWindowClass, kWindowTitle), 1);
        EXPECT_TRUE(first.Program.Running());
        EXPECT_TRUE(first.Close());
    });
}

// The main road with the real X pointer, so that Wine's input path (the X pointer,
// capture and activation) is crossed: switch page, open a popup, choose, close.
TEST_F(ConfiguratorE2eTest, RealPointerSwitchesPageChoosesInThePopupAndCloses) {
    TDesktop desktop(L"E2eXPointer", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        c.Look();
        ASSERT_NO_FATAL_FAILURE(c.PlaceOnX(desktop));
        auto click = [&](const RECT& client) { c.ClickOnX(client); };

        // Another window in front, away from where the road taps: the first tap also
        // activates the configurator.
        HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     l.ClientWidth - 100, l.ClientHeight - 100, 90, 90, nullptr,
                                     nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        SetForegroundWindow(other);
        EXPECT_EQ(GetForegroundWindow(), other);
        click(l.SettingsButton());
        RScreenShot shot = c.Look();
        EXPECT_EQ(GetForegroundWindow(), c.Window);
        DestroyWindow(other);
        EXPECT_LT(
            ImageDifference(shot, c.Screen(l.SettingsButton()), *Skin, "button-settings-selected"),
            kImageMatches);
        ExpectValue(c, shot, l.DefaultModeTop(), L"Fast", {L"Slow", L"Original"});

        click(l.ValueBox(l.DefaultModeTop()));
        shot = c.Look();
        const RECT popup = l.Popup();
        const RECT top{popup.left, popup.top, popup.right, popup.top + l.M.PopupTopHeight};
        EXPECT_LT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top"), kImageMatches);
        EXPECT_LT(c.Text(shot, l.OptionName(2), L"Slow", false, false), kTextMatches);

        click(l.OptionBox(2));
        shot = c.Look();
        EXPECT_GT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top"), 3 * kImageMatches);
        ExpectValue(c, shot, l.DefaultModeTop(), L"Slow", {L"Fast", L"Original"});

        // The caption's close button, its rightmost, stands for the OK button.
        TITLEBARINFO caption{};
        caption.cbSize = sizeof(caption);
        ASSERT_TRUE(GetTitleBarInfo(c.Window, &caption));
        const RECT bar = caption.rcTitleBar;
        ASSERT_LT(bar.top, bar.bottom) << "no caption";
        ASSERT_TRUE(XClick(c.ScreenOnX(
            {bar.right - GetSystemMetrics(SM_CXSIZE) / 2, (bar.top + bar.bottom) / 2})));
        ASSERT_TRUE(c.Program.WaitForExit(kWaitMilliseconds));
        EXPECT_EQ(c.Program.ExitCode, 0u);
    });
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName), 2);
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName), 18);
}

TEST_F(ConfiguratorE2eTest, DonatingEndsTheProgramAndKeepsTheChoices) {
    TDesktop desktop(L"E2ePortrait", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        c.TapAt(l.SettingsButton());
        c.Look();
        c.TapAt(l.ValueBox(l.FrameTimeTop()));
        c.Look();
        c.TapAt(l.OptionBox(4)); // 20 ms
        c.Look();
        c.TapAt(l.HomeButton());
        c.Look();
        // The donate button: 140 wide, centred, eleven rows below the title top.
        const POINT page = l.PageOrigin();
        const int32_t row = l.M.LargeTextHeight;
        const int32_t top = page.y + l.M.HomeTitleTop + 11 * row;
        const int32_t left = page.x + (l.PageWidth() - kDonateWidth) / 2;
        Tap(c.Window, left + kDonateWidth / 2, top + 3 * row / 2);
        ASSERT_TRUE(c.Program.WaitForExit(kWaitMilliseconds));
        EXPECT_EQ(c.Program.ExitCode, 0u);
    });
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName), 20);
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName), 1);
}

// An application's own frame time with the real X pointer: 33 ms chosen in its popup,
// written to the subkey at the end, and the demo's next start paced to it while
// FrameTime stays 17.
TEST_F(ConfiguratorE2eTest, RealPointerChoosesAnOwnFrameTimeThatPacesTheNextStart) {
    const std::wstring demo = QX_GLDEMO_W;
    WriteSetting(qx::kFrameTimeName, 17);
    WriteSetting(demo, 1);
    TDesktop desktop(L"E2eOwnFrameTime", 480, 800);
    desktop.Run([&] {
        TRunningConfigurator c(desktop);
        ASSERT_NE(c.Window, nullptr);
        const RConfiguratorLayout& l = *c.Layout;
        c.Look();
        ASSERT_NO_FATAL_FAILURE(c.PlaceOnX(desktop));
        auto click = [&](const RECT& client) { c.ClickOnX(client); };

        click(l.SettingsButton());
        RScreenShot shot = c.Look();
        const int32_t modeTop = l.ApplicationTop(0);
        const int32_t frameTimeTop = l.AppFrameTimeTop(0);
        EXPECT_LT(c.Text(shot, l.RowLabel(modeTop), L"gldemo.exe", false, false), kTextMatches);
        ExpectValue(c, shot, modeTop, L"Fast", {L"Slow", L"Original"});
        EXPECT_LT(c.Text(shot, l.RowLabel(frameTimeTop), L"Frame time", false, false),
                  kTextMatches);
        ExpectValue(c, shot, frameTimeTop, L"Default", {L"33 ms", L"17 ms"});

        click(l.ValueBox(frameTimeTop));
        shot = c.Look();
        // The frame's top piece beside the title, which is longer than a mode row's.
        const RECT popup = l.Popup();
        const RECT top{popup.left, popup.top, popup.right, popup.top + l.M.PopupTopHeight};
        EXPECT_LT(ImageDifference(shot, c.Screen(top), *Skin, "selectbox-top", 0.0, 0.2),
                  kImageMatches);
        RTextStyle titleStyle{l.M.SmallFont, true, true, true, 0xFFFFFF};
        EXPECT_LT(
            TextMismatch(shot, c.Screen(l.PopupTitle()), L"gldemo.exe frame time", titleStyle),
            kTextMatches);
        EXPECT_LT(c.Text(shot, l.OptionName(0), L"Default", false, false), kTextMatches);
        EXPECT_LT(c.Text(shot, l.OptionDescription(0), L"Use the global frame time", false, false,
                         0x808080),
                  kTextMatches);

        // 33 ms, the tenth of eleven, lies below the list's end: a slow drag up the whole
        // list pulls it to its end.
        const RECT list = l.PopupList();
        const LONG middle = (list.left + list.right) / 2;
        ASSERT_TRUE(XDrag(c.OnX({middle, list.bottom - 4}), c.OnX({middle, list.top + 4}),
                          kSlowDragSteps, kSlowDragStepMilliseconds));
        shot = c.Look();
        const int32_t end = l.PopupScrollEnd(11);
        EXPECT_LT(c.Text(shot, l.Scrolled(l.OptionName(9), end), L"33 ms", false, false),
                  kTextMatches);
        EXPECT_LT(c.Text(shot, l.Scrolled(l.OptionDescription(9), end), L"30 frames a second",
                         false, false, 0x808080),
                  kTextMatches);
        click(l.Scrolled(l.OptionBox(9), end));
        shot = c.Look();
        EXPECT_GT(PopupTopDifference(c, shot, *Skin), 3 * kImageMatches);
        ExpectValue(c, shot, frameTimeTop, L"33 ms", {L"Default", L"16 ms"});
        ExpectValue(c, shot, modeTop, L"Fast", {L"Slow", L"Original"});
        EXPECT_EQ(ReadAppFrameTime(demo), -1); // nothing written before the end
        ASSERT_TRUE(c.Close());
    });
    EXPECT_EQ(ReadAppFrameTime(demo), 33);
    EXPECT_EQ(ReadSetting(demo), 1);
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName), 17);

    const RDemoRun run = RunDemo(demo, 40, DemoPeriodsFile());
    ASSERT_EQ(run.Failure, "");
    EXPECT_EQ(run.ExitCode, 0u);
    ASSERT_EQ(run.Periods.size(), 40u);
    // A period may come up to 1 ms short of the frame time on a millisecond clock.
    EXPECT_GE(MedianPeriod(run.Periods), 33 - 1.0);
}

} // namespace
