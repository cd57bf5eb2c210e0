// The configurator's application object: the order of loading and saving, the settings
// value, the metrics, the skin, and the pieces of the screen (menu, pages, popup), which
// build and lay out their own elements from the metrics and settings they are handed.
#pragma once

#include "app/home_page.h"
#include "app/layout_metrics.h"
#include "app/menu_bar.h"
#include "app/option_popup.h"
#include "app/settings_page.h"
#include "renderer/renderer_app.h"
#include "renderer/renderer_base.h"
#include "renderer/tiled_background.h"
#include "settings/driver_settings.h"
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
    // The skin's image of that name as a 5-6-5 bitmap, or none.
    TOwned<TGdiBitmap> CreateImage(const std::string& name) override;

    void CloseClicked(TRendererApp* sender);
    // Lays out the menu, the pages and the popup for the root's size and orientation.
    void RootResized(TRendererBase* sender, const WINDOWPOS& oldPos, const WINDOWPOS& newPos);
    // Shows the page of the menu button tapped.
    void MenuButtonClicked(TRendererBase* sender);
    void DonateClicked(TRendererBase* sender);
    void PopupListResized(TRendererBase* sender, const WINDOWPOS& oldPos, const WINDOWPOS& newPos);

    // The pieces of the screen. The elements are the tree's (the root owns them); the
    // pointers only point at them.
    TMenuBar Menu;
    // Scrolls the pages over the tiled background.
    TRenderer* PageArea = nullptr;
    THomePage* HomePage = nullptr;
    TSettingsPage* SettingsPage = nullptr;
    TOptionPopup Popup;
    // The page area's background.
    std::unique_ptr<TTiledBackground> BackgroundTiles;
    int32_t Scale = 1;
    // The layout table divided by Scale; the pieces of the screen are sized by it.
    RLayoutMetrics Metrics;
    std::unique_ptr<TKRVXSkinLoader> Skin;
    // Loaded as the interface is built, edited by the settings page, saved at the end.
    TDriverSettings Settings;

    // The shell call that opens the donation page: the system's ShellExecuteEx unless a test puts
    // in another to see the call's record without a browser.
    TShellExecutor ShellExecutor;

private:
    // Set once the settings are loaded: only then are they saved.
    bool SettingsLoaded = false;

    void BuildPageArea();
    // The page area beside or below the menu.
    void LayoutPageArea();
};

// The configurator's window: at the default place and size, with the caption's OK button,
// neither full screen nor with a forced menu bar.
RAppWindow ConfiguratorWindow();

// Opens an address with the shell verb "open" through the executor (none: the system's
// ShellExecuteEx). Whether the shell managed it.
bool ShellOpenAddress(const std::wstring& address, const TShellExecutor& executor);

// Program entry: refuses a second instance (brings the first to the front), else runs
// the configurator until it ends. The exit code: 1 when no window could be made (then
// nothing is saved: an invisible instance would never end), else 0.
int RunConfigurator();
