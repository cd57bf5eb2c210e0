// The configurator's application object built in this process on a real window: the
// element tree, the popup of the settings rows, the layouts and the save at the end.
#include "app/application_row.h"
#include "app/layout_metrics.h"
#include "app/my_app.h"
#include "app/screen_style.h"
#include "app/settings_screens.h"
#include "common/registry_names.h"
#include "import_hook.h"
#include "settings/driver_settings.h"
#include "screen_harness.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const wchar_t kSkinSource[] = QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx";

void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
}

DWORD ReadSetting(const wchar_t* name, DWORD missing) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name, RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS) {
        return missing;
    }
    return value;
}

// Drops what the application object left in this thread's queue (its quit message).
// Handles what is queued (a pending paint stays queued until it is painted) and tells
// whether the program asked to quit.
bool DrainQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

// The tiled background painted onto an RGB565 bitmap of that size.
TOwned<TGdiBitmap> Painted(const TTiledBackground* tiles, int32_t width, int32_t height) {
    TOwned<TGdiBitmap> bitmap(NewDibBitmap(width, height, kPf565));
    if (tiles != nullptr) {
        tiles->Paint(bitmap->Canvas()->Handle(), RECT{0, 0, width, height}, POINT{0, 0});
    }
    return bitmap;
}

// A few pixels of two bitmaps agree (both drawn from the same skin entry).
bool SamePicture(TGdiBitmap* a, TGdiBitmap* b) {
    if (a == nullptr || b == nullptr || a->Width() != b->Width() || a->Height() != b->Height()) {
        return false;
    }
    HDC da = a->Canvas()->Handle();
    HDC db = b->Canvas()->Handle();
    for (int32_t i = 1; i < 8; ++i) {
        const int32_t x = a->Width() * i / 8;
        const int32_t y = a->Height() * i / 8;
        if (GetPixel(da, x, y) != GetPixel(db, x, y)) {
            return false;
        }
    }
    return true;
}

template <class T = TMyApp> TOwnedApp<T> StartApp() {
    // The fixed skin path has no drive: it resolves on C:.
    CopyFileW(kSkinSource, L"C:\\windows\\qx3dconfhires.gfx", FALSE);
    SetCurrentDirectoryW(L"C:\\windows");
    TOwnedApp<T> app(new T);
    app->Create(ConfiguratorWindow());
    return app;
}

class MyAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        App = StartApp();
        ASSERT_NE(App->Window().Handle(), nullptr);
    }
    void TearDown() override {
        App.reset();
        DrainQuit();
        DeleteSettingsKey();
    }

    // Opens the popup as a tap on the settings page does.
    void OpenPopup() {
        App->MenuButtonClicked(App->Menu.SettingsButton());
        App->SettingsPage->DefaultModeList()->Click();
        ASSERT_TRUE(App->Popup.IsOpen());
    }

    static bool HasEnabledBox(TSettingsListItem* item, TMyApp* app) {
        TOwned<TGdiBitmap> enabled(app->CreateImage(kValueBoxEnabled));
        return SamePicture(item->Box()->Background().Picture(item->Host()), enabled.get());
    }

    TOwnedApp<TMyApp> App;
};

TEST_F(MyAppTest, StartsOnTheHomePageInPortrait) {
    EXPECT_EQ(App->Scale, 1);
    EXPECT_EQ(App->Metrics.SmallTextHeight, 27);
    EXPECT_EQ(TRendererApp::FromWindow(App->Window().Handle()), App.get());
    EXPECT_TRUE(App->Menu.HomeButton()->Checked());
    EXPECT_FALSE(App->Menu.SettingsButton()->Checked());
    EXPECT_TRUE(App->HomePage->Visible());
    EXPECT_FALSE(App->SettingsPage->Visible());
    EXPECT_FALSE(App->Popup.IsOpen());
    EXPECT_TRUE(App->Menu.FillHorizontal()->Visible());
    EXPECT_FALSE(App->Menu.FillVertical()->Visible());
    EXPECT_EQ(App->Menu.SettingsButton()->Left(), 160);
    EXPECT_EQ(App->Menu.SettingsButton()->Top(), 0);
    const TRenderer* area = App->PageArea;
    EXPECT_EQ(area->Left(), 0);
    EXPECT_EQ(area->Top(), 80);
    EXPECT_EQ(area->Width(), App->Window().Root()->Width());
    EXPECT_EQ(area->Height(), App->Window().Root()->Height() - 80);
    EXPECT_EQ(area->Scroller()->ContentWidth(), area->Width()) << "nothing to scroll sideways";
    EXPECT_EQ(App->HomePage->DonateText()->Width(), 140);
    EXPECT_EQ(App->HomePage->DonateText()->Left(), (App->HomePage->Width() - 140) / 2);
    // Nothing of the popup is drawn before it first opens.
    EXPECT_EQ(App->Popup.FrameTiles(), nullptr);
    EXPECT_EQ(App->Popup.ListTiles(), nullptr);
    EXPECT_EQ(App->Popup.Frame()->Background().TileRows(), nullptr);
    EXPECT_EQ(App->Popup.List()->Background().TileRows(), nullptr);
    // The page's and the popup list's backgrounds are 160-pixel tiles.
    ASSERT_NE(App->BackgroundTiles, nullptr);
    EXPECT_EQ(App->PageArea->Background().TileRows(), App->BackgroundTiles.get());
    ASSERT_NE(App->BackgroundTiles->Middle(), nullptr);
    EXPECT_EQ(App->BackgroundTiles->Middle()->Width(), 160);
    OpenPopup();
    EXPECT_EQ(App->Popup.List()->Background().TileRows(), App->Popup.ListTiles());
    ASSERT_NE(App->Popup.ListTiles(), nullptr);
    EXPECT_EQ(App->Popup.ListTiles()->First(), nullptr);
    ASSERT_NE(App->Popup.ListTiles()->Middle(), nullptr);
    EXPECT_EQ(App->Popup.ListTiles()->Middle()->Width(), 160);
    // Held in the back buffer's 16-bit format: half the memory of the screen's depth, and
    // a plain copy when painted.
    for (const TTiledBackground* tiles :
         {static_cast<const TTiledBackground*>(App->BackgroundTiles.get()), App->Popup.ListTiles(),
          App->Popup.FrameTiles()}) {
        ASSERT_NE(tiles, nullptr);
        for (TGdiBitmap* tile : {tiles->First(), tiles->Middle(), tiles->Last()}) {
            if (tile != nullptr) {
                EXPECT_EQ(tile->GetPixelFormat(), kPf565);
            }
        }
    }
}

TEST_F(MyAppTest, PopupFrameIsCentredAndBuiltFromWholePieces) {
    const RPopupFrameSize frame = PopupFrameSize(App->Window().Root()->Height(), App->Metrics);
    EXPECT_EQ(App->Popup.Frame()->Width(), 448);
    EXPECT_EQ(App->Popup.Frame()->Height(), frame.Height);
    EXPECT_EQ(App->Popup.Frame()->Left(), (App->Window().Root()->Width() - 448) / 2);
    EXPECT_EQ(App->Popup.Frame()->Top(), (App->Window().Root()->Height() - frame.Height) / 2);
    OpenPopup();
    ASSERT_NE(App->Popup.FrameTiles(), nullptr);
    EXPECT_EQ(App->Popup.FrameTiles()->MiddleCount(), frame.MiddlePieces);
    EXPECT_EQ(App->Popup.Frame()->Background().TileRows(), App->Popup.FrameTiles());
    EXPECT_EQ(App->Popup.List()->Height(), frame.Height - 86 - 32);
    EXPECT_EQ(App->Popup.List()->Width(), 448 - 32);
}

TEST_F(MyAppTest, SettingsPageEndsWithTheApplicationsHeaderWhenNoneAreListed) {
    App->MenuButtonClicked(App->Menu.SettingsButton());
    EXPECT_TRUE(App->Menu.SettingsButton()->Checked());
    EXPECT_FALSE(App->Menu.HomeButton()->Checked());
    EXPECT_TRUE(App->SettingsPage->Visible());
    EXPECT_FALSE(App->HomePage->Visible());
    EXPECT_TRUE(App->SettingsPage->ApplicationRows().empty());
    const TSettingsHeader* last = App->SettingsPage->ApplicationsHeader();
    EXPECT_EQ(App->SettingsPage->Height(), last->Top() + last->Height() + 16);
    EXPECT_EQ(App->PageArea->Scroller()->ContentHeight(),
              std::max(App->PageArea->Height(), App->SettingsPage->Height()));
    EXPECT_EQ(App->SettingsPage->DefaultModeList()->ValueText()->Text(), L"Fast");
    EXPECT_EQ(App->SettingsPage->FrameTimeList()->ValueText()->Text(), L"18 ms");
    EXPECT_EQ(App->SettingsPage->DriverHeader()->Heading()->Text(), L"Driver");
    EXPECT_EQ(App->SettingsPage->ApplicationsHeader()->Heading()->Text(), L"Applications");
}

TEST_F(MyAppTest, RowOpensThePopupWithItsOptionsAndTheCurrentOneMarked) {
    App->MenuButtonClicked(App->Menu.SettingsButton());
    App->SettingsPage->DefaultModeList()->Click();
    EXPECT_TRUE(App->Popup.IsOpen());
    EXPECT_EQ(App->Popup.Title()->Text(), L"Default GL mode");
    ASSERT_EQ(App->Popup.Rows().size(), 4u);
    const std::vector<std::wstring> names = {L"Original", L"Fast", L"Slow", L"Smooth"};
    const std::vector<std::wstring> descriptions = {
        L"Original driver", L"Patched driver - fast mode", L"Patched driver - anti-stutter mode",
        L"Patched driver - smooth mode"};
    for (size_t i = 0; i < 4; ++i) {
        TSettingsListItem* item = App->Popup.Rows()[i];
        EXPECT_EQ(item->Parent(), App->Popup.List());
        EXPECT_EQ(item->NameText()->Text(), names[i]);
        EXPECT_EQ(item->DescText()->Text(), descriptions[i]);
        EXPECT_EQ(HasEnabledBox(item, App.get()), i == 1) << i;
        // Centred in the list, one row and gap apart.
        EXPECT_EQ(item->Left(), (App->Popup.List()->Width() - 380) / 2);
        EXPECT_EQ(item->Top(), 8 + static_cast<int32_t>(i) * 86);
    }
    EXPECT_EQ(App->Popup.List()->ChildCount(), 4);
    // Four options fit: nothing to scroll.
    EXPECT_EQ(App->Popup.List()->Scroller()->ContentHeight(), App->Popup.List()->Height());
}

TEST_F(MyAppTest, ChoosingWritesThroughAtOnceAndClosesThePopup) {
    App->MenuButtonClicked(App->Menu.SettingsButton());
    App->SettingsPage->DefaultModeList()->Click();
    App->Popup.Rows()[2]->Click();
    EXPECT_FALSE(App->Popup.IsOpen());
    EXPECT_EQ(App->Settings.DefaultMode, 2);
    EXPECT_EQ(App->SettingsPage->DefaultModeList()->Value(), 2);
    EXPECT_EQ(App->SettingsPage->DefaultModeList()->ValueText()->Text(), L"Slow");
    // Nothing reaches the registry before the end.
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName, 99), 99u);
    // The option already chosen is written again and still closes the popup.
    App->SettingsPage->DefaultModeList()->Click();
    EXPECT_TRUE(HasEnabledBox(App->Popup.Rows()[2], App.get()));
    App->Settings.DefaultMode = 0;
    App->Popup.Rows()[2]->Click();
    EXPECT_EQ(App->Settings.DefaultMode, 2);
    EXPECT_FALSE(App->Popup.IsOpen());
    // Reopening rebuilds the rows: the old ones are gone.
    App->SettingsPage->FrameTimeList()->Click();
    EXPECT_EQ(App->Popup.List()->ChildCount(), 7);
    EXPECT_EQ(App->Popup.Title()->Text(), L"Frame time");
}

TEST_F(MyAppTest, SevenFrameTimesNeedMoreThanTheListAndResizingRefitsTheExtent) {
    App->SettingsPage->FrameTimeList()->Click();
    ASSERT_EQ(App->Popup.Rows().size(), 7u);
    EXPECT_EQ(App->Popup.Rows()[2]->DescText()->Text(), L"Default");
    EXPECT_EQ(App->Popup.Rows()[4]->DescText()->Text(), L"Fallback");
    EXPECT_TRUE(HasEnabledBox(App->Popup.Rows()[2], App.get()));
    const TSettingsListItem* last = App->Popup.Rows().back();
    TRenderer* list = App->Popup.List();
    EXPECT_EQ(list->Scroller()->ContentHeight(),
              std::max(last->Top() + last->Height(), list->Height()));
    list->Scroller()->ScrollTo(0, 40);
    App->PopupListResized(list, MakeWindowPos(0, 0, 0, 0), MakeWindowPos(0, 0, 0, 0));
    EXPECT_EQ(list->Scroller()->Offset().y, 0);
    EXPECT_EQ(list->Scroller()->ContentWidth(), list->Width());
    EXPECT_EQ(list->Scroller()->ContentHeight(),
              std::max(last->Top() + last->Height(), list->Height()));
}

// The screen of this process's desktop turned to another size, as the phone turns its
// screen; the old size comes back at the end.
class TTurnedScreen {
public:
    TTurnedScreen(int32_t width, int32_t height)
        : OldWidth(GetSystemMetrics(SM_CXSCREEN)), OldHeight(GetSystemMetrics(SM_CYSCREEN)) {
        Taken = Turn(width, height);
    }
    ~TTurnedScreen() { Turn(OldWidth, OldHeight); }
    TTurnedScreen(const TTurnedScreen&) = delete;
    TTurnedScreen& operator=(const TTurnedScreen&) = delete;

    // The screen takes the size; the window's shell messages are handled.
    static bool Turn(int32_t width, int32_t height) {
        DEVMODEW mode{};
        mode.dmSize = sizeof(mode);
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        const bool taken =
            ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
        DrainQuit();
        return taken && GetSystemMetrics(SM_CXSCREEN) == width;
    }

    bool Taken = false;

private:
    int32_t OldWidth;
    int32_t OldHeight;
};

TEST_F(MyAppTest, LandscapeMovesTheMenuIntoALeftColumnAndKeepsTheSettingsPage) {
    App->MenuButtonClicked(App->Menu.SettingsButton());
    TTurnedScreen turned(640, 480);
    ASSERT_TRUE(turned.Taken);
    ASSERT_TRUE(App->Window().Landscape());
    ASSERT_GT(App->Window().Root()->Width(), App->Window().Root()->Height());
    EXPECT_EQ(App->Menu.HomeButton()->Left(), 0);
    EXPECT_EQ(App->Menu.HomeButton()->Top(), 0);
    EXPECT_EQ(App->Menu.SettingsButton()->Left(), 0);
    EXPECT_EQ(App->Menu.SettingsButton()->Top(), 80);
    EXPECT_TRUE(App->Menu.FillVertical()->Visible());
    EXPECT_FALSE(App->Menu.FillHorizontal()->Visible());
    EXPECT_EQ(App->PageArea->Left(), 160);
    EXPECT_EQ(App->PageArea->Top(), 0);
    EXPECT_EQ(App->PageArea->Width(), App->Window().Root()->Width() - 160);
    EXPECT_EQ(App->PageArea->Height(), App->Window().Root()->Height());
    EXPECT_TRUE(App->SettingsPage->Visible());
    EXPECT_FALSE(App->HomePage->Visible());
    EXPECT_EQ(App->SettingsPage->Width(), App->PageArea->Width());
    EXPECT_EQ(App->PageArea->Scroller()->ContentWidth(), App->PageArea->Width());
    ASSERT_TRUE(TTurnedScreen::Turn(480, 800));
    ASSERT_FALSE(App->Window().Landscape());
    EXPECT_EQ(App->PageArea->Scroller()->ContentWidth(), App->PageArea->Width()) << "narrowed back";
    EXPECT_EQ(App->Menu.SettingsButton()->Left(), 160);
    EXPECT_EQ(App->Menu.SettingsButton()->Top(), 0);
    EXPECT_TRUE(App->SettingsPage->Visible());
}

TEST_F(MyAppTest, ImagesComeFromTheSkinIn565) {
    for (const char* name : {"button-home", " Button-Settings-Selected ", "selectbox-bottom"}) {
        SCOPED_TRACE(name);
        TOwned<TGdiBitmap> image(App->CreateImage(name));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetPixelFormat(), kPf565);
        // The skin's own copy converted to 16 bits gives the same picture.
        TOwned<TGdiBitmap> expected = App->Skin->GetImage(name);
        ASSERT_NE(expected, nullptr);
        expected->SetPixelFormat(kPf565);
        ASSERT_EQ(image->Width(), expected->Width());
        ASSERT_EQ(image->Height(), expected->Height());
        HDC got = image->Canvas()->Handle();
        HDC want = expected->Canvas()->Handle();
        int mismatches = 0;
        for (int32_t y = 0; y < image->Height(); y += 3) {
            for (int32_t x = 0; x < image->Width(); x += 3) {
                mismatches += GetPixel(got, x, y) != GetPixel(want, x, y);
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_EQ(App->CreateImage("no-such-image"), nullptr);
}

// Whether a screen colour (0x00BBGGRR) shows the pattern colour (0x00RRGGBB) at 16 bits.
bool Near565(COLORREF screen, uint32_t pattern) {
    const int channels[3][2] = {{GetRValue(screen), int(pattern >> 16 & 0xFF)},
                                {GetGValue(screen), int(pattern >> 8 & 0xFF)},
                                {GetBValue(screen), int(pattern & 0xFF)}};
    for (const auto& channel : channels) {
        if (std::abs(channel[0] - channel[1]) > 8) {
            return false;
        }
    }
    return true;
}

// The elements' images from a skin whose table sizes differ from its images': each is the
// table's size cut to the decoded image, whether the skin keeps it or not.
TEST_F(MyAppTest, ElementImagesAreNeverLargerThanTheDecodedImage) {
    struct RCase {
        const char* Name;
        int32_t TableWidth, TableHeight, Width, Height;
    };
    const RCase cases[] = {
        {"wide-table", 1024, 1024, 8, 6}, {"small-table", 4, 3, 4, 3}, {"same-size", 8, 6, 8, 6}};
    TSkinFileWriter writer;
    for (const RCase& c : cases) {
        RSkinFileEntry entry = PatternEntry(c.Name, 8, 6, 5);
        entry.Width = c.TableWidth;
        entry.Height = c.TableHeight;
        writer.AddRaw(entry);
    }
    TTempFolder folder;
    const std::wstring path = folder.Write(L"sizes.gfx", writer.Bytes());
    for (bool keep : {false, true}) {
        App->Skin = std::make_unique<TKRVXSkinLoader>(path.c_str());
        if (keep) {
            App->Skin->KeepImage("*");
        }
        for (const RCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (keep ? " kept" : " not kept"));
            ASSERT_EQ(App->Skin->Entries()[&c - cases].Kept, keep);
            TOwned<TGdiBitmap> image(App->CreateImage(c.Name));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->Width(), c.Width);
            EXPECT_EQ(image->Height(), c.Height);
            EXPECT_EQ(image->GetPixelFormat(), kPf565);
            HDC dc = image->Canvas()->Handle();
            EXPECT_TRUE(Near565(GetPixel(dc, c.Width - 1, c.Height - 1),
                                PatternPixel(c.Width - 1, c.Height - 1, 5)));
        }
    }
    App->Skin.reset(); // closes the file before its folder goes
}

// Counts the reads of one file that this program's code makes.
class TFileReadCounter {
public:
    explicit TFileReadCounter(const std::wstring& path)
        : Hook("kernel32.dll", "ReadFile", reinterpret_cast<void*>(&CountingReadFile)) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        Known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &Watched);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        Original = reinterpret_cast<decltype(&ReadFile)>(Hook.Original());
        Reads = 0;
    }
    bool Installed() const { return Hook.Installed() && Known; }
    static int Count() { return Reads; }

private:
    static BOOL WINAPI CountingReadFile(HANDLE file, void* buffer, DWORD size, DWORD* got,
                                        OVERLAPPED* overlapped) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(file, &info) &&
            info.dwVolumeSerialNumber == Watched.dwVolumeSerialNumber &&
            info.nFileIndexHigh == Watched.nFileIndexHigh &&
            info.nFileIndexLow == Watched.nFileIndexLow) {
            ++Reads;
        }
        return Original(file, buffer, size, got, overlapped);
    }

    TImportHook Hook;
    bool Known = false;
    static inline BY_HANDLE_FILE_INFORMATION Watched{};
    static inline decltype(&ReadFile) Original = nullptr;
    static inline int Reads = 0;
};

// The popup frame draws three pieces of a skin that keeps none of them, one at its own size
// and two scaled: each piece is decoded, that is read from the file, once.
TEST_F(MyAppTest, EachPieceOfTheFrameIsDecodedOnce) {
    const RPopupFrameSize frame = PopupFrameSize(App->Window().Root()->Height(), App->Metrics);
    ASSERT_GT(frame.MiddlePieces, 0);
    OpenPopup();
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("selectbox-top", 448, 86, 1));    // drawn 1:1
    writer.AddRaw(PatternEntry("selectbox-middle", 224, 43, 2)); // scaled
    writer.AddRaw(PatternEntry("selectbox-bottom", 224, 16, 3)); // scaled
    TTempFolder folder;
    const std::wstring path = folder.Write(L"frame.gfx", writer.Bytes());
    App->Skin = std::make_unique<TKRVXSkinLoader>(path.c_str());
    {
        TFileReadCounter reads(path);
        ASSERT_TRUE(reads.Installed());
        App->Window().Root()->Relayout(); // builds the frame anew
        EXPECT_EQ(TFileReadCounter::Count(), 3);
    }
    // The pieces are there: the top one 1:1, the bottom one stretched to its row.
    const TOwned<TGdiBitmap> painted = Painted(App->Popup.FrameTiles(), 448, frame.Height);
    HDC dc = painted->Canvas()->Handle();
    EXPECT_TRUE(Near565(GetPixel(dc, 447, 85), PatternPixel(447, 85, 1)));
    EXPECT_TRUE(Near565(GetPixel(dc, 0, frame.Height - 32), PatternPixel(0, 0, 3)));
    App->Skin.reset(); // closes the file before its folder goes
}

// A layout at the same size with the same skin keeps the frame it has: nothing is read or
// drawn again.
TEST_F(MyAppTest, RelayoutAtTheSameSizeKeepsThePopupFrame) {
    OpenPopup();
    const TTiledBackground* before = App->Popup.FrameTiles();
    ASSERT_NE(before, nullptr);
    TFileReadCounter reads(L"C:\\windows\\qx3dconfhires.gfx");
    ASSERT_TRUE(reads.Installed());
    App->Window().Root()->Relayout();
    EXPECT_EQ(TFileReadCounter::Count(), 0);
    EXPECT_EQ(App->Popup.FrameTiles(), before);
}

// A closed popup draws nothing when its window changes size; opened afterwards it draws
// the frame for the size it opens at.
TEST_F(MyAppTest, ClosedPopupDrawsItsFrameWhenItOpensAtTheSizeItOpensAt) {
    OpenPopup();
    App->Popup.Close();
    const TTiledBackground* tallFrame = App->Popup.FrameTiles();
    ASSERT_NE(tallFrame, nullptr);
    const int32_t tallPieces = tallFrame->MiddleCount();
    RECT window{};
    ASSERT_TRUE(GetWindowRect(App->Window().Handle(), &window));
    ASSERT_TRUE(SetWindowPos(App->Window().Handle(), nullptr, 0, 0, window.right - window.left, 500,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    const RPopupFrameSize lower = PopupFrameSize(App->Window().Root()->Height(), App->Metrics);
    ASSERT_NE(lower.MiddlePieces, tallPieces);
    EXPECT_EQ(App->Popup.FrameTiles(), tallFrame);
    EXPECT_EQ(App->Popup.FrameTiles()->MiddleCount(), tallPieces);
    App->SettingsPage->DefaultModeList()->Click();
    ASSERT_TRUE(App->Popup.IsOpen());
    ASSERT_NE(App->Popup.FrameTiles(), nullptr);
    EXPECT_EQ(App->Popup.FrameTiles()->MiddleCount(), lower.MiddlePieces);
    EXPECT_EQ(App->Popup.Frame()->Background().TileRows(), App->Popup.FrameTiles());
    EXPECT_EQ(App->Popup.Frame()->Height(), lower.Height);
}

// Notes the names of the images the interface decodes.
class TImageNotingApp : public TMyApp {
public:
    TOwned<TGdiBitmap> CreateImage(const std::string& name) override {
        Decoded.push_back(name);
        return TMyApp::CreateImage(name);
    }
    std::vector<std::string> Decoded;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// What the first frame shows is decoded, and nothing else: the other states of the menu
// buttons, the hidden fill and the settings page come when they are first shown.
TEST(MyAppImages, StartDecodesOnlyWhatTheFirstFrameShows) {
    DeleteSettingsKey();
    TOwnedApp<TImageNotingApp> app = StartApp<TImageNotingApp>();
    ASSERT_NE(app->Window().Handle(), nullptr);
    EXPECT_EQ(Sorted(app->Decoded),
              (std::vector<std::string>{"button-home-selected", "button-settings",
                                        "menu-fillout-horizontal"}));
    app->Decoded.clear();
    app->MenuButtonClicked(app->Menu.SettingsButton());
    UpdateWindow(app->Window().Handle());
    // Each of the two settings rows has a box of its own.
    EXPECT_EQ(Sorted(app->Decoded),
              (std::vector<std::string>{"button-home", "button-settings-selected",
                                        "selbox-settings-enabled", "selbox-settings-enabled"}));
    app->Decoded.clear();
    app->MenuButtonClicked(app->Menu.HomeButton());
    UpdateWindow(app->Window().Handle());
    EXPECT_TRUE(app->Decoded.empty()); // each is decoded once
    app.reset();
    DrainQuit();
    DeleteSettingsKey();
}

TEST_F(MyAppTest, DonatingOpensThePageAndQuitsAndTheEndSaves) {
    // What the shell is asked, copied while the record lives; the shell fails here.
    struct RShellCall {
        DWORD Size, Mask;
        HWND Window;
        std::wstring Verb, File;
        bool Parameters, Directory;
        int Show;
    };
    std::vector<RShellCall> calls;
    App->ShellExecutor = [&](SHELLEXECUTEINFOW* info) {
        calls.push_back({info->cbSize, info->fMask, info->hwnd,
                         info->lpVerb != nullptr ? info->lpVerb : L"(none)",
                         info->lpFile != nullptr ? info->lpFile : L"(none)",
                         info->lpParameters != nullptr, info->lpDirectory != nullptr, info->nShow});
        return FALSE;
    };
    App->MenuButtonClicked(App->Menu.SettingsButton());
    App->SettingsPage->DefaultModeList()->Click();
    App->Popup.Rows()[0]->Click();
    App->DonateClicked(App->HomePage->DonateText());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Size, sizeof(SHELLEXECUTEINFOW));
    EXPECT_EQ(calls[0].Mask, 0u);
    EXPECT_EQ(calls[0].Window, nullptr);
    EXPECT_EQ(calls[0].Verb, L"open");
    EXPECT_EQ(calls[0].File, QX_WIDEN(QX_DONATION_ADDRESS));
    EXPECT_FALSE(calls[0].Parameters);
    EXPECT_FALSE(calls[0].Directory);
    EXPECT_EQ(calls[0].Show, 5); // SW_SHOW
    EXPECT_TRUE(DrainQuit());    // also when the shell failed
    App.reset();
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName, 99), 0u);
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName, 99), 18u);
}

TEST_F(MyAppTest, NothingIsRebuiltAfterTheInterfaceIsFinished) {
    OpenPopup();
    App->Destroy(); // hides the window, which lays the root out once more
    EXPECT_EQ(App->Popup.FrameTiles(), nullptr);
    EXPECT_EQ(App->BackgroundTiles, nullptr);
    EXPECT_EQ(App->Popup.ListTiles(), nullptr);
}

// Refuses to make a window of its class: CreateWindowExW fails.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(MyAppWithoutWindow, EndsAtOnceWithAFailureAndSavesNothing) {
    DeleteSettingsKey();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    UnregisterClassW(kWindowClass, instance); // the earlier tests' class
    WNDCLASSW refusing{};
    refusing.lpfnWndProc = RefuseCreation;
    refusing.hInstance = instance;
    refusing.lpszClassName = kWindowClass;
    ASSERT_NE(RegisterClassW(&refusing), 0);
    // A loop run without a window would wait for this forever; here it ends it.
    PostQuitMessage(0);
    const int code = RunConfigurator();
    UnregisterClassW(kWindowClass, instance);
    DrainQuit();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName, 99), 99u);
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName, 99), 99u);
    DeleteSettingsKey();
}

TEST(MyAppFailedStart, SettingsNeverLoadedAreNotSaved) {
    struct TFailingApp : TMyApp {
        void InitMetrics() override { throw std::runtime_error("no metrics"); }
    };
    DeleteSettingsKey();
    TOwnedApp<TFailingApp> app(new TFailingApp);
    EXPECT_THROW(app->Create(ConfiguratorWindow()), std::runtime_error);
    app.reset();
    DrainQuit();
    EXPECT_EQ(ReadSetting(qx::kFrameTimeName, 99), 99u);
    EXPECT_EQ(ReadSetting(qx::kDefaultModeName, 99), 99u);
    DeleteSettingsKey();
}

// The driver's frame time is kept in milliseconds; its row shows 16 to 22 ms by option index,
// and a stored time outside them shows an empty box and is saved as it was.
TEST(MyAppFrameTimeRow, ShowsTheStoredMillisecondsAndWritesTheChosenOnes) {
    struct RCase {
        int64_t Stored; // -1: no value
        int32_t Shown;
        const wchar_t* Text;
        DWORD Saved;
    };
    const RCase cases[] = {{-1, 2, L"18 ms", 18}, {17, 1, L"17 ms", 17}, {30, 14, L"", 30}};
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        for (bool choose : {false, true}) {
            DeleteSettingsKey();
            if (c.Stored >= 0) {
                const DWORD value = static_cast<DWORD>(c.Stored);
                RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, qx::kFrameTimeName,
                                REG_DWORD, &value, sizeof(value));
            }
            TOwnedApp<TMyApp> app = StartApp();
            ASSERT_NE(app->Window().Handle(), nullptr);
            TSettingsList* row = app->SettingsPage->FrameTimeList();
            EXPECT_EQ(app->Settings.FrameTime, c.Stored >= 0 ? c.Stored : 18);
            EXPECT_EQ(row->Value(), c.Shown);
            EXPECT_EQ(row->ValueText()->Text(), c.Text);
            if (choose) {
                row->Click();
                ASSERT_EQ(app->Popup.Rows().size(), 7u);
                app->Popup.Rows()[3]->Click(); // "19 ms"
                EXPECT_EQ(app->Settings.FrameTime, 19);
            }
            app.reset();
            DrainQuit();
            EXPECT_EQ(ReadSetting(qx::kFrameTimeName, 99), choose ? 19u : c.Saved);
        }
    }
    DeleteSettingsKey();
}

// Exactly 480 x 480 pixels is not yet high resolution: the application's own flag decides.
TEST(MyAppLowResolution, ASquareOf480IsNotHighResolution) {
    DeleteSettingsKey();
    TDesktop square(L"AppTestSquare", 480, 480);
    square.Run([] {
        TOwnedApp<TMyApp> app = StartApp();
        EXPECT_FALSE(app->Window().HiRes());
        EXPECT_EQ(app->Scale, 2);
        EXPECT_EQ(app->Menu.HomeButton()->Width(), 80);
        app.reset();
        DrainQuit();
    });
    DeleteSettingsKey();
}

TEST(MyAppLowResolution, EveryMetricIsHalvedOnASmallScreen) {
    DeleteSettingsKey();
    TDesktop small(L"AppTestSmall", 240, 320);
    small.Run([] {
        TOwnedApp<TMyApp> app = StartApp();
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
        EXPECT_EQ(app->Scale, 2);
        EXPECT_EQ(app->Metrics.SmallTextHeight, 13);
        EXPECT_EQ(app->Metrics.SmallFont, -11);
        EXPECT_EQ(app->Menu.HomeButton()->Width(), 80);
        EXPECT_EQ(app->Popup.Frame()->Width(), 224);
        ASSERT_NE(app->BackgroundTiles, nullptr);
        ASSERT_NE(app->BackgroundTiles->Middle(), nullptr);
        EXPECT_EQ(app->BackgroundTiles->Middle()->Width(), 80);
        app->SettingsPage->FrameTimeList()->Click();
        EXPECT_GT(app->Popup.List()->Scroller()->ContentHeight(), app->Popup.List()->Height());
        app->SettingsPage->DefaultModeList()->Click();
        EXPECT_EQ(app->Popup.List()->Scroller()->ContentHeight(), app->Popup.List()->Height());
        app.reset();
        DrainQuit();
    });
    DeleteSettingsKey();
}

} // namespace

namespace {

// A batch file that leaves a mark beside it when the shell opens it.
class TMarkingScript {
public:
    explicit TMarkingScript(const std::wstring& folder)
        : Script(folder + L"qx_shell_open_test.cmd"), Mark(folder + L"qx_shell_open_test.mark") {
        DeleteFileW(Mark.c_str());
        const std::string body =
            "@echo opened > \"" + std::string(Mark.begin(), Mark.end()) + "\"\r\n";
        HANDLE file =
            CreateFileW(Script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        Written =
            file != INVALID_HANDLE_VALUE &&
            WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr) &&
            written == body.size();
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    ~TMarkingScript() {
        DeleteFileW(Mark.c_str());
        DeleteFileW(Script.c_str());
    }
    // Whether the mark appeared within five seconds.
    bool Marked() const {
        bool marked = false;
        for (int i = 0; i < 100 && !marked; ++i) {
            marked = GetFileAttributesW(Mark.c_str()) != INVALID_FILE_ATTRIBUTES;
            Sleep(50);
        }
        return marked;
    }

    const std::wstring Script;
    const std::wstring Mark;
    bool Written = false;
};

std::wstring TempFolder() {
    wchar_t folder[MAX_PATH] = {};
    return GetTempPathW(MAX_PATH, folder) != 0 ? folder : L"";
}

} // namespace

// The shell library is loaded only when an address is opened; the open still reaches
// the real shell, which starts what the "open" verb names (here a batch file that leaves
// a mark).
TEST(ShellOpenAddress, LoadsTheShellOnDemandAndOpensWithIt) {
    const TMarkingScript script(TempFolder());
    ASSERT_TRUE(script.Written);
    EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr) << "loaded before it was needed";
    EXPECT_TRUE(ShellOpenAddress(script.Script, nullptr));
    EXPECT_NE(GetModuleHandleW(L"shell32.dll"), nullptr);
    EXPECT_TRUE(script.Marked()) << "the shell did not open the file";
}

// The shell library is taken by its full path in the system folder: a file of its name in
// a folder that the loader searches before the system folder (here the DLL folder) is not
// what opens the address.
TEST(ShellOpenAddress, TakesTheShellLibraryFromTheSystemFolder) {
    TTempFolder decoys;
    ASSERT_TRUE(
        WriteWholeFile(decoys.Path(L"shell32.dll"), {'n', 'o', 't', ' ', 'a', ' ', 'D', 'L', 'L'}));
    ASSERT_TRUE(SetDllDirectoryW(decoys.Path(L"").c_str()));
    const TMarkingScript script(decoys.Path(L""));
    ASSERT_TRUE(script.Written);
    EXPECT_TRUE(ShellOpenAddress(script.Script, nullptr));
    EXPECT_TRUE(script.Marked()) << "the shell did not open the file";
    SetDllDirectoryW(nullptr);
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    wchar_t loaded[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(GetModuleHandleW(L"shell32.dll"), loaded, MAX_PATH), 0u);
    EXPECT_EQ(_wcsnicmp(loaded, system, length), 0)
        << "shell32 from " << std::string(loaded, loaded + wcslen(loaded));
}

// Every tile of the page and popup-list backgrounds is its skin piece: the top row of the
// page's "background-top", every other row (and all of the popup list) "background-middle".
TEST_F(MyAppTest, BackgroundTilesAreTheirSkinPieces) {
    const int32_t tile = 160;
    const auto piece = [&](const char* name) {
        TOwned<TGdiBitmap> image(NewDibBitmap(tile, tile, kPf565));
        EXPECT_TRUE(App->Skin->DrawImage(name, image->Canvas()->Handle(), 0, 0)) << name;
        return image;
    };
    const TOwned<TGdiBitmap> top = piece("background-top");
    const TOwned<TGdiBitmap> middle = piece("background-middle");
    ASSERT_FALSE(SamePicture(top.get(), middle.get())) << "the pieces must differ to tell rows";
    OpenPopup();
    const struct {
        const TTiledBackground* Tiles;
        bool TopRow;
    } kCases[] = {{App->BackgroundTiles.get(), true}, {App->Popup.ListTiles(), false}};
    const int32_t kSamples[] = {0, 1, 37, 80, 158, 159};
    for (const auto& c : kCases) {
        // Five rows of five tiles, painted as the element paints its background.
        const TOwned<TGdiBitmap> painted = Painted(c.Tiles, 5 * tile, 5 * tile);
        HDC dc = painted->Canvas()->Handle();
        for (int32_t row = 0; row < 5; ++row) {
            HDC expected = (c.TopRow && row == 0 ? top : middle)->Canvas()->Handle();
            for (int32_t column = 0; column < 5; ++column) {
                int mismatches = 0;
                for (int32_t y : kSamples) {
                    for (int32_t x : kSamples) {
                        mismatches += GetPixel(dc, column * tile + x, row * tile + y) !=
                                      GetPixel(expected, x, y);
                    }
                }
                EXPECT_EQ(mismatches, 0) << "tile row " << row << ", column " << column
                                         << (c.TopRow ? " of the page" : " of the popup list");
            }
        }
    }
}

// The popup frame: its top piece, each middle piece in turn, then its bottom piece.
TEST_F(MyAppTest, PopupFrameIsItsSkinPiecesTopToBottom) {
    const int32_t width = 448;
    const auto piece = [&](const char* name, int32_t height) {
        TOwned<TGdiBitmap> image(NewDibBitmap(width, height, kPf565));
        EXPECT_TRUE(App->Skin->DrawImage(name, image->Canvas()->Handle(), 0, 0)) << name;
        return image;
    };
    const TOwned<TGdiBitmap> top = piece("selectbox-top", 86);
    const TOwned<TGdiBitmap> middle = piece("selectbox-middle", 86);
    const TOwned<TGdiBitmap> bottom = piece("selectbox-bottom", 32);
    const RPopupFrameSize size = PopupFrameSize(App->Window().Root()->Height(), App->Metrics);
    ASSERT_GT(size.MiddlePieces, 1);
    OpenPopup();
    ASSERT_NE(App->Popup.FrameTiles(), nullptr);
    const TOwned<TGdiBitmap> painted = Painted(App->Popup.FrameTiles(), width, size.Height);
    struct RBand {
        TGdiBitmap* Piece;
        int32_t Top, Height;
    };
    std::vector<RBand> bands = {{top.get(), 0, 86}};
    for (int32_t i = 0; i < size.MiddlePieces; ++i) {
        bands.push_back({middle.get(), 86 + 86 * i, 86});
    }
    bands.push_back({bottom.get(), 86 + 86 * size.MiddlePieces, 32});
    HDC dc = painted->Canvas()->Handle();
    for (size_t b = 0; b < bands.size(); ++b) {
        HDC expected = bands[b].Piece->Canvas()->Handle();
        int mismatches = 0;
        for (int32_t y : {0, 1, bands[b].Height / 2, bands[b].Height - 1}) {
            for (int32_t x : {0, 20, width / 2, width - 21, width - 1}) {
                mismatches += GetPixel(dc, x, bands[b].Top + y) != GetPixel(expected, x, y);
            }
        }
        EXPECT_EQ(mismatches, 0) << "band " << b << " at row " << bands[b].Top;
    }
}

// Applications on the settings page, each with a file of its own in the folder and, as the
// shim leaves them, a mode, a frame time (or not) in the subkey and a record of its last run
// (or not); the configurator started on them.
class MyAppStoredAppsTest : public ::testing::Test {
protected:
    struct RStoredApp {
        std::wstring File;
        int64_t FrameTime = -1; // -1: no value
        DWORD Mode = 1;
        std::vector<uint32_t> Run; // the record's words; empty: none
    };

    // Onto the key as it is.
    void Start(const std::wstring& folder, const std::vector<RStoredApp>& apps) {
        Folder = folder;
        Stored = apps;
        CreateDirectoryW(Folder.c_str(), nullptr);
        for (const RStoredApp& app : Stored) {
            CloseHandle(CreateFileW(app.File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr));
            WriteDword(qx::kSettingsSubkey, app.File, app.Mode);
            if (app.FrameTime >= 0) {
                WriteDword(qx::kAppFrameTimeSubkey, app.File, static_cast<DWORD>(app.FrameTime));
            }
            if (!app.Run.empty()) {
                RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, app.File.c_str(),
                                REG_BINARY, app.Run.data(), DWORD(app.Run.size() * 4));
            }
        }
        App = StartApp();
        ASSERT_NE(App->Window().Handle(), nullptr);
        App->MenuButtonClicked(App->Menu.SettingsButton());
        ASSERT_EQ(App->SettingsPage->ApplicationRows().size(), Stored.size());
    }
    void TearDown() override {
        App.reset();
        DrainQuit();
        DeleteSettingsKey();
        for (const RStoredApp& app : Stored) {
            DeleteFileW(app.File.c_str());
        }
        RemoveDirectoryW(Folder.c_str());
    }

    static void WriteDword(const wchar_t* subkey, const std::wstring& name, DWORD value) {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, subkey, name.c_str(), REG_DWORD, &value, sizeof(value));
    }
    // Opens the row's popup and taps the option with that short name; false when there is
    // none.
    bool Choose(TSettingsList* row, const std::wstring& name) {
        row->Click();
        for (TSettingsListItem* item : App->Popup.Rows()) {
            if (item->NameText()->Text() == name) {
                item->Click();
                return true;
            }
        }
        return false;
    }

    std::wstring Folder;
    std::vector<RStoredApp> Stored;
    TOwnedApp<TMyApp> App;
};

// Applications with a frame time of their own or not.
class MyAppApplicationsTest : public MyAppStoredAppsTest {
protected:
    // Listed by name: a.exe, b.exe, c.exe, d.exe.
    const std::vector<RStoredApp> Apps = {{L"C:\\qxrows\\a.exe", -1, 1, {}},
                                          {L"C:\\qxrows\\b.exe", 33, 1, {}},
                                          {L"C:\\qxrows\\c.exe", 30, 1, {}},
                                          {L"C:\\qxrows\\d.exe", 99, 1, {}}};

    void SetUp() override {
        DeleteSettingsKey();
        Start(L"C:\\qxrows", Apps);
    }

    // The application's own frame time as stored, or -1 when there is none.
    static int64_t StoredFrameTime(const std::wstring& file) {
        DWORD value = 0;
        DWORD size = sizeof(value);
        if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, file.c_str(),
                         RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
            return -1;
        }
        return value;
    }

    bool HasEnabledBox(TSettingsListItem* item) const {
        TOwned<TGdiBitmap> enabled(App->CreateImage(kValueBoxEnabled));
        return SamePicture(item->Box()->Background().Picture(item->Host()), enabled.get());
    }
    TSettingsList* FrameTimeRow(size_t app) const {
        return App->SettingsPage->ApplicationRows()[app]->FrameTimeList();
    }
};

TEST_F(MyAppApplicationsTest, EachApplicationShowsItsModeAndItsFrameTimeBelow) {
    const std::vector<std::wstring> shown = {L"Default", L"33 ms", L"30 ms", L"Default"};
    const auto& rows = App->SettingsPage->ApplicationRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->ModeList()->Label()->Text(), std::wstring(1, L"abcd"[i]) + L".exe");
        EXPECT_EQ(rows[i]->ModeList()->ValueText()->Text(), L"Fast") << i;
        EXPECT_EQ(rows[i]->FrameTimeList()->Label()->Text(), L"Frame time") << i;
        EXPECT_EQ(rows[i]->FrameTimeList()->ValueText()->Text(), shown[i]) << i;
        // The frame-time box one row below the mode box; the next application below both.
        EXPECT_EQ(rows[i]->FrameTimeList()->Top() - rows[i]->ModeList()->Top(), 78) << i;
        EXPECT_EQ(rows[i]->Height(), 156) << i;
        if (i > 0) {
            EXPECT_EQ(rows[i]->Top(), rows[i - 1]->Top() + 156 + 8) << i;
        }
    }
    // The page ends below the last one, and scrolling reaches it.
    const TApplicationRow* last = rows.back();
    EXPECT_EQ(App->SettingsPage->Height(), last->Top() + last->Height() + 16);
    TRenderer* area = App->PageArea;
    ASSERT_GT(App->SettingsPage->Height(), area->Height());
    area->Scroller()->ScrollTo(0, App->SettingsPage->Height());
    EXPECT_EQ(area->Scroller()->Offset().y, App->SettingsPage->Height() - area->Height());
    EXPECT_LE(last->Top() + last->Height(), area->Scroller()->Offset().y + area->Height());
}

TEST_F(MyAppApplicationsTest, FrameTimePopupOffersDefaultAndTheFrameTimesWithTheirRates) {
    FrameTimeRow(0)->Click();
    ASSERT_TRUE(App->Popup.IsOpen());
    EXPECT_EQ(App->Popup.Title()->Text(), L"a.exe frame time");
    // 1000 / ms, rounded to the nearest whole frame.
    const std::vector<std::pair<std::wstring, std::wstring>> options = {
        {L"Default", L"Use the global frame time"}, {L"16 ms", L"63 frames a second"},
        {L"17 ms", L"59 frames a second"},          {L"18 ms", L"56 frames a second"},
        {L"19 ms", L"53 frames a second"},          {L"20 ms", L"50 frames a second"},
        {L"21 ms", L"48 frames a second"},          {L"22 ms", L"45 frames a second"},
        {L"25 ms", L"40 frames a second"},          {L"33 ms", L"30 frames a second"},
        {L"40 ms", L"25 frames a second"}};
    ASSERT_EQ(App->Popup.Rows().size(), options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        TSettingsListItem* item = App->Popup.Rows()[i];
        EXPECT_EQ(item->NameText()->Text(), options[i].first) << i;
        EXPECT_EQ(item->DescText()->Text(), options[i].second) << i;
        EXPECT_EQ(HasEnabledBox(item), i == 0) << i;
    }
    // Eleven options are more than the list shows: it scrolls.
    EXPECT_GT(App->Popup.List()->Scroller()->ContentHeight(), App->Popup.List()->Height());
    App->Popup.Rows()[9]->Click();
    EXPECT_EQ(FrameTimeRow(0)->ValueText()->Text(), L"33 ms");
    EXPECT_EQ(App->Settings.Apps[0].FrameTime, 33);

    // A stored 30 ms is offered in its place and marked; so is a listed 33 ms.
    FrameTimeRow(2)->Click();
    ASSERT_EQ(App->Popup.Rows().size(), options.size() + 1);
    TSettingsListItem* own = App->Popup.Rows()[9];
    EXPECT_EQ(own->NameText()->Text(), L"30 ms");
    EXPECT_EQ(own->DescText()->Text(), L"33 frames a second");
    EXPECT_TRUE(HasEnabledBox(own));
    EXPECT_EQ(App->Popup.Rows()[10]->NameText()->Text(), L"33 ms");
    own->Click();
    FrameTimeRow(1)->Click();
    ASSERT_EQ(App->Popup.Rows().size(), options.size());
    EXPECT_TRUE(HasEnabledBox(App->Popup.Rows()[9]));
    App->Popup.Rows()[9]->Click();
}

TEST_F(MyAppApplicationsTest, ChoicesAreSavedAtTheEndAndDefaultDeletesTheValue) {
    EXPECT_TRUE(Choose(FrameTimeRow(0), L"40 ms"));
    EXPECT_TRUE(Choose(FrameTimeRow(1), L"Default"));
    EXPECT_EQ(FrameTimeRow(1)->ValueText()->Text(), L"Default");
    EXPECT_EQ(App->Settings.Apps[1].FrameTime, kFrameTimeDefault);
    EXPECT_TRUE(Choose(App->SettingsPage->ApplicationRows()[3]->ModeList(), L"Slow"));
    EXPECT_TRUE(Choose(App->SettingsPage->ApplicationRows()[2]->ModeList(), L"Smooth"));
    // Nothing reaches the registry before the end.
    EXPECT_EQ(StoredFrameTime(Apps[0].File), -1);
    EXPECT_EQ(StoredFrameTime(Apps[1].File), 33);
    App.reset();
    EXPECT_EQ(StoredFrameTime(Apps[0].File), 40);
    EXPECT_EQ(StoredFrameTime(Apps[1].File), -1);
    // Left alone: the unlisted 30 ms stays; 99 was "Default" and is gone.
    EXPECT_EQ(StoredFrameTime(Apps[2].File), 30);
    EXPECT_EQ(StoredFrameTime(Apps[3].File), -1);
    EXPECT_EQ(ReadSetting(Apps[3].File.c_str(), 99), 2u);
    EXPECT_EQ(ReadSetting(Apps[2].File.c_str(), 99), 3u);
    EXPECT_EQ(ReadSetting(Apps[1].File.c_str(), 99), 1u);
}

// Applications with and without a record of their last run: the line under the rows of
// each that has one that reads whole, told against the settings as the user changes them.
class MyAppLastRunTest : public MyAppStoredAppsTest {
protected:
    // Listed by name: a.exe ... e.exe; the driver's frame time is 17 ms.
    const std::vector<RStoredApp> Apps = {
        {L"C:\\qxruns\\a.exe", 33, 1, {1, 301, 10033, 33445, 35714, 1, 33}},
        {L"C:\\qxruns\\b.exe", -1, 1, {2, 301, 10033, 33445, 35714, 1, 33}}, // version 2
        {L"C:\\qxruns\\c.exe", -1, 1, {}},
        {L"C:\\qxruns\\d.exe", -1, 1, {1, 91, 1540, 17111, 24390, 0, 17}},
        {L"C:\\qxruns\\e.exe", -1, 1, {1, 91, 1540, 17111, 24390, 1, 17}},
    };

    void SetUp() override {
        DeleteSettingsKey();
        WriteDword(qx::kSettingsSubkey, qx::kFrameTimeName, 17);
        Start(L"C:\\qxruns", Apps);
    }

    TApplicationRow* Row(size_t app) const { return App->SettingsPage->ApplicationRows()[app]; }
    std::wstring Line(size_t app) const {
        TRendererText* line = Row(app)->LastRunText();
        return line != nullptr ? line->Text() : L"(none)";
    }
};

TEST_F(MyAppLastRunTest, ARecordThatReadsWholeGivesItsLineBelowTheRows) {
    const std::vector<std::wstring> lines = {L"Last run: 29.9 fps, 1 % low 28.0", L"(none)",
                                             L"(none)", L"Ran Original: 58.4 fps, 1 % low 41.0",
                                             L"Last run: 58.4 fps, 1 % low 41.0"};
    for (size_t i = 0; i < Apps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Line(i), lines[i]);
        const bool line = !Apps[i].Run.empty() && Apps[i].Run[0] == 1;
        // The line in the description lines' look, one small row below the frame-time box;
        // the row ends below it, the next application below that.
        EXPECT_EQ(Row(i)->Height(), line ? 179 : 156);
        if (line) {
            const TRendererText* text = Row(i)->LastRunText();
            EXPECT_EQ(text->Left(), 60);
            EXPECT_EQ(text->Top(), 152);
            EXPECT_EQ(text->Width(), Row(i)->Width() - 16 - 60);
            EXPECT_EQ(text->Height(), 27);
            EXPECT_EQ(text->Format(), (RTextFormat{-22, kColorGrey}));
        }
        if (i > 0) {
            EXPECT_EQ(Row(i)->Top(), Row(i - 1)->Top() + Row(i - 1)->Height() + 8);
        }
    }
    const TApplicationRow* last = Row(Apps.size() - 1);
    EXPECT_EQ(App->SettingsPage->Height(), last->Top() + last->Height() + 16);
}

TEST_F(MyAppLastRunTest, TheLineFollowsTheModeAndFrameTimeAsTheyAreChosen) {
    ASSERT_TRUE(Choose(Row(0)->ModeList(), L"Original"));
    EXPECT_EQ(Line(0), L"Ran Fast 33 ms: 29.9 fps, 1 % low 28.0");
    ASSERT_TRUE(Choose(Row(0)->ModeList(), L"Fast"));
    EXPECT_EQ(Line(0), L"Last run: 29.9 fps, 1 % low 28.0");
    ASSERT_TRUE(Choose(Row(0)->FrameTimeList(), L"Default"));
    EXPECT_EQ(Line(0), L"Ran Fast 33 ms: 29.9 fps, 1 % low 28.0") << "Default is 17 ms";
    ASSERT_TRUE(Choose(Row(3)->ModeList(), L"Original"));
    EXPECT_EQ(Line(3), L"Last run: 58.4 fps, 1 % low 41.0");

    // The driver's frame time reaches the applications at "Default" only.
    ASSERT_TRUE(Choose(Row(0)->FrameTimeList(), L"33 ms"));
    ASSERT_TRUE(Choose(App->SettingsPage->FrameTimeList(), L"20 ms"));
    EXPECT_EQ(Line(4), L"Ran Fast 17 ms: 58.4 fps, 1 % low 41.0");
    EXPECT_EQ(Line(0), L"Last run: 29.9 fps, 1 % low 28.0");
    EXPECT_EQ(Line(3), L"Last run: 58.4 fps, 1 % low 41.0");
    ASSERT_TRUE(Choose(Row(4)->FrameTimeList(), L"17 ms"));
    EXPECT_EQ(Line(4), L"Last run: 58.4 fps, 1 % low 41.0");
    ASSERT_TRUE(Choose(App->SettingsPage->FrameTimeList(), L"17 ms"));
    EXPECT_EQ(Line(4), L"Last run: 58.4 fps, 1 % low 41.0");
    EXPECT_EQ(Row(1)->LastRunText(), nullptr);
}
