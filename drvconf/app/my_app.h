// The configurator's application object: its metrics, its skin, the home and
// settings pages and the selection popup, and the order of loading and saving.
#pragma once

#include "renderer/renderer_app.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_repeat_image.h"
#include "renderer/renderer_text.h"
#include "skin/skin_loader.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A shell call of ShellExecuteExW's form.
using TShellExecutor = std::function<BOOL(SHELLEXECUTEINFOW* info)>;

class TSettingsHeader;
class TSettingsList;
class TSettingsListItem;

// The single-instance identity of the window.
inline constexpr const wchar_t* kWindowClass = L"QX3D_CONF";
inline constexpr const wchar_t* kWindowTitle = L"QX3DConf";
// The fixed skin file (on the current drive).
inline constexpr const wchar_t* kSkinFile = L"\\Windows\\qx3dconfhires.gfx";
// WS_SYSMENU | WS_MAXIMIZEBOX: a bare top-level window with the caption's buttons.
inline constexpr uint32_t kWindowStyle = 0x000A0000;

class TMyApp : public TRendererApp {
public:
    TMyApp() = default;
    ~TMyApp() override;

    void InitMetrics() override;
    // Without a window there is nothing to build: the program ends at once.
    void BuildInterface() override;
    // Saves the settings when they were loaded whole, then frees the interface's own parts.
    void FinishInterface() override;
    // The skin's image of that name as a 5-6-5 bitmap the caller owns, or none.
    TGdiBitmap* CreateImage(const std::string& name) override;

    void CloseClicked(TRendererApp* sender);
    void RootResized(TRendererBase* sender, const WINDOWPOS& oldPos, const WINDOWPOS& newPos);
    void MenuButtonClicked(TRendererBase* sender);
    void DonateClicked(TRendererBase* sender);
    void PopupListResized(TRendererBase* sender, const WINDOWPOS& oldPos, const WINDOWPOS& newPos);
    // The option list scrolled to its start, its extent fitted to the options shown.
    void FitPopupList();

    TOwned<TGdiBitmap> BackgroundBitmap;
    TOwned<TGdiBitmap> PopupFrameBitmap;
    TOwned<TGdiBitmap> PopupListBitmap;
    // The elements below are the tree's (the root owns them); these only point at them.
    TRendererCheckButton* HomeButton = nullptr;
    TRendererCheckButton* SettingsButton = nullptr;
    TRendererRepeatImage* MenuFillHorizontal = nullptr;
    TRendererRepeatImage* MenuFillVertical = nullptr;
    TRenderer* PageArea = nullptr;
    TRenderer* HomePage = nullptr;
    TRenderer* SettingsPage = nullptr;
    TRenderer* Popup = nullptr;
    TRenderer* PopupList = nullptr;
    TRendererText* PopupTitle = nullptr;
    std::vector<TSettingsListItem*> PopupItems; // rows owned by PopupList
    TRendererText* TitleText = nullptr;
    TRendererText* VersionText = nullptr;
    TRendererText* CreditsText = nullptr;
    TRendererText* MakerText = nullptr;
    TRendererText* WebText = nullptr;
    TRendererText* ThanksText = nullptr;
    TRendererText* DonateText = nullptr;
    TRendererText* RestartNote = nullptr;
    TSettingsHeader* DriverHeader = nullptr;
    TSettingsList* DefaultModeList = nullptr;
    TSettingsList* FrameTimeList = nullptr;
    TSettingsHeader* ApplicationsHeader = nullptr;
    std::vector<TSettingsList*> ApplicationLists; // rows owned by SettingsPage
    int32_t Scale = 1;
    std::unique_ptr<TKRVXSkinLoader> Skin;

    // The shell call that opens the donation page: ShellExecuteExW unless a test puts in
    // another to see the call's record without a browser.
    TShellExecutor ShellExecutor;

private:
    // Set once LoadSettings has run to its end: only then are the settings saved.
    bool SettingsLoaded = false;

    void BuildMenu();
    void BuildBackground();
    void BuildHomePage();
    void BuildSettingsPage();
    void BuildPopup();
    TOwned<TGdiBitmap> TiledBitmap(int32_t side, bool topRow);
    TOwned<TGdiBitmap> PopupFrame(int32_t height, int32_t middlePieces);
    // A skin piece at (x, y) in the given size: 1:1 when the skin's piece has that size,
    // else a scaled copy (the skin is drawn for high resolution). Each piece is drawn
    // once and then copied, so its scaled copy is made once too.
    void DrawPiece(const std::string& name, HDC dc, int32_t x, int32_t y, int32_t width,
                   int32_t height);
    void LayoutMenu();
    void LayoutPopupFrame();
};

// The configurator's window: at the default place and size, with the caption's OK button,
// neither full screen nor with a forced menu bar.
RAppWindow ConfiguratorWindow();

// The application object (App) as the configurator's own; none before it exists.
TMyApp* MyApp();

// Number of middle pieces and the height of the popup frame on a root this high.
struct RPopupFrameSize {
    int32_t MiddlePieces = 0;
    int32_t Height = 0;
};
RPopupFrameSize PopupFrameSize(int32_t rootHeight);

// Opens an address with the shell verb "open" through the executor (none:
// ShellExecuteExW of the shell library, loaded on this first use). Whether the shell
// managed it.
bool ShellOpenAddress(const std::wstring& address, const TShellExecutor& executor);

// Program entry: refuses a second instance (brings the first to the front), else runs
// the configurator until it ends. The exit code: 1 when no window could be made (then
// nothing is saved: an invisible instance would never end), else 0.
int RunConfigurator();
