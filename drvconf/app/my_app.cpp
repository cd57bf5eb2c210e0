#include "app/my_app.h"

#include "app/skin_pieces.h"
#include "renderer/renderer_window.h"
#include "settings/driver_settings.h"
#include "support/text_utils.h"

#include "common/registry_names.h"

#include "shell_execute.h"
#include "wince_shell.h"

#include <algorithm>

#ifndef QX_DONATION_ADDRESS
#define QX_DONATION_ADDRESS "https://example.org/quessor/donate"
#endif

namespace {

const wchar_t* const kDonationAddress = QX_WIDEN(QX_DONATION_ADDRESS);

} // namespace

RAppWindow ConfiguratorWindow() {
    RAppWindow options;
    options.Title = kWindowTitle;
    options.ClassName = kWindowClass;
    options.Style = kWindowStyle;
    options.OkButton = true;
    return options;
}

bool ShellOpenAddress(const std::wstring& address, const TShellExecutor& executor) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = kShellExecuteInfoSize;
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = L"open";
    info.lpFile = address.c_str();
    info.nShow = SW_SHOW;
    return (executor ? executor(&info) : CeShellExecuteEx(&info)) != FALSE;
}

TMyApp::~TMyApp() {
    // FinishInterface (and with it the save) must run while this is still a TMyApp.
    Destroy();
}

void TMyApp::InitMetrics() {
    Scale = Window().HiRes() ? 1 : 2;
    Metrics = ScaledMetrics(Scale);
}

void TMyApp::BuildInterface() {
    if (Window().Handle() == nullptr) {
        return;
    }
    Settings = LoadSettings();
    SettingsLoaded = true;
    OnOk = [this](TRendererApp* sender) { CloseClicked(sender); };
    // Nothing is kept decoded: each element takes its own 16-bit copy of what it shows, so a
    // kept image would only be a second, deeper copy of it.
    Skin = std::make_unique<TKRVXSkinLoader>(kSkinFile);
    TRenderer* root = Window().Root();
    root->OnResize = [this](TRendererBase* sender, const WINDOWPOS& oldPos,
                            const WINDOWPOS& newPos) { RootResized(sender, oldPos, newPos); };
    Menu.Build(
        *root, [this](TRendererBase* sender) { MenuButtonClicked(sender); }, Metrics);
    BuildPageArea();
    HomePage = PageArea->Add<THomePage>(Metrics);
    HomePage->DonateText()->OnClick = [this](TRendererBase* sender) { DonateClicked(sender); };
    SettingsPage = PageArea->Add<TSettingsPage>(Popup, Settings, Metrics);
    Popup.Build(
        *root, [this] { return Skin.get(); }, Metrics);
    Popup.List()->OnResize = [this](TRendererBase* sender, const WINDOWPOS& oldPos,
                                    const WINDOWPOS& newPos) {
        PopupListResized(sender, oldPos, newPos);
    };
    SetFullScreen(false);
    UpdateFullScreen(false);
    root->Relayout();
}

void TMyApp::BuildPageArea() {
    const int32_t side = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    PageArea = Window().Root()->Add<TRenderer>(0, 0, side, side, 0, 0, side, side, "");
    BackgroundTiles =
        TiledSkinBackground(Skin.get(), Metrics.BackgroundTile, TTileRows::TopThenMiddle);
    PageArea->SetBackground(TBackground::Tiles(BackgroundTiles.get()));
}

void TMyApp::FinishInterface() {
    // Settings never loaded (a failure before or while loading them) are not written: the
    // initial values would replace what is stored.
    if (SettingsLoaded) {
        SaveSettings(Settings);
    }
    Popup.FreeBitmaps();
    if (PageArea != nullptr) {
        PageArea->SetBackground(TBackground::Fill());
    }
    BackgroundTiles.reset();
    Skin.reset();
}

TOwned<TGdiBitmap> TMyApp::CreateImage(const std::string& name) {
    if (!Skin) {
        return nullptr;
    }
    // Asked for in 16 bits: a kept image is copied straight into them, without a
    // screen-depth copy in between.
    return Skin->GetImage(name, kPf565);
}

void TMyApp::CloseClicked(TRendererApp* /*sender*/) {
    PostQuitMessage(0);
}

void TMyApp::RootResized(TRendererBase* /*sender*/, const WINDOWPOS& /*oldPos*/,
                         const WINDOWPOS& /*newPos*/) {
    if (!Menu.IsBuilt() || PageArea == nullptr || Popup.Frame() == nullptr) {
        return; // not built yet
    }
    Menu.Layout(Window().Landscape());
    LayoutPageArea();
    HomePage->Layout();
    Popup.Layout();
    MenuButtonClicked(Menu.HomeButton()->Checked() ? Menu.HomeButton() : Menu.SettingsButton());
}

void TMyApp::LayoutPageArea() {
    const RLayoutMetrics& m = Metrics;
    const int32_t width = Window().Root()->Width();
    const int32_t height = Window().Root()->Height();
    // Bounds first: a content width is never less than the width, so one set before a
    // narrowing would stay at the old width and leave the page scrolling sideways.
    TScroller* scroll = PageArea->Scroller();
    if (Window().Landscape()) {
        PageArea->SetBounds(m.MenuButtonWidth, 0, width - m.MenuButtonWidth, height);
        scroll->SetContentSize(width - m.MenuButtonWidth, scroll->ContentHeight());
    } else {
        PageArea->SetBounds(0, m.MenuButtonHeight, width, height - m.MenuButtonHeight);
        scroll->SetContentSize(width, scroll->ContentHeight());
    }
}

void TMyApp::MenuButtonClicked(TRendererBase* sender) {
    const TUpdateBatch batch(&Window());
    Menu.Check(sender);
    const bool home = sender == Menu.HomeButton();
    HomePage->SetVisible(home);
    SettingsPage->SetVisible(!home);
    const TRenderer* visible = HomePage->Visible() ? static_cast<TRenderer*>(HomePage)
                                                   : static_cast<TRenderer*>(SettingsPage);
    TScroller* scroll = PageArea->Scroller();
    scroll->ScrollTo(0, 0);
    scroll->SetContentSize(scroll->ContentWidth(), std::max(PageArea->Height(), visible->Height()));
}

void TMyApp::DonateClicked(TRendererBase* /*sender*/) {
    // Whatever the shell did, the program ends (and saves).
    ShellOpenAddress(kDonationAddress, ShellExecutor);
    PostQuitMessage(0);
}

void TMyApp::PopupListResized(TRendererBase* /*sender*/, const WINDOWPOS& /*oldPos*/,
                              const WINDOWPOS& /*newPos*/) {
    Popup.FitList();
}

int RunConfigurator() {
    if (HWND running = FindWindowW(kWindowClass, kWindowTitle); running != nullptr) {
        SetForegroundWindow(running);
        return 0;
    }
    TOwnedApp<TMyApp> app(new TMyApp);
    app->Create(ConfiguratorWindow());
    if (app->Window().Handle() == nullptr) {
        return 1;
    }
    app->Run(false);
    app.reset();
    return 0;
}
