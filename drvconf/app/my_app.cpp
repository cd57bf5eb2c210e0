#include "app/my_app.h"

#include "app/layout_metrics.h"
#include "app/skin_pieces.h"
#include "renderer/renderer_window.h"
#include "settings/driver_settings.h"
#include "support/text_utils.h"

#include "common/registry_names.h"

#include "wince_shell.h"

#include <algorithm>
#include <cmath>

#ifndef QX_DONATION_ADDRESS
#define QX_DONATION_ADDRESS "https://example.org/quessor/donate"
#endif

namespace {

const wchar_t* const kDonationAddress = QX_WIDEN(QX_DONATION_ADDRESS);

// The entry a lookup of `name` finds (the first of that name), when it holds a kept image of
// a size a copy may have; else none.
const RKRVXSkinEntry* KeptEntry(const TKRVXSkinLoader& skin, const std::string& name) {
    const std::string wanted = TKRVXSkinLoader::NormaliseName(name);
    for (const RKRVXSkinEntry& entry : skin.Entries()) {
        if (entry.Name == wanted) {
            const bool usable = entry.Kept && entry.Bitmap && !entry.Bitmap->IsEmpty() &&
                                entry.Width > 0 && entry.Height > 0 &&
                                int64_t(entry.Width) * entry.Height <= kSkinMaxImagePixels;
            return usable ? &entry : nullptr;
        }
    }
    return nullptr;
}

// ShellExecuteExW from the shell library, loaded here and not at start: only this rare
// road needs it, and loading it costs every start time and memory. It stays loaded: the
// shell may still be busy with the request when the call returns, and the program ends
// next.
BOOL ShellExecuteOnDemand(SHELLEXECUTEINFOW* info) {
    using ShellExecuteExFn = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (shell == nullptr) {
        return FALSE;
    }
    const auto execute = reinterpret_cast<ShellExecuteExFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExW")));
    return execute != nullptr ? execute(info) : FALSE;
}

} // namespace

RAppWindow ConfiguratorWindow() {
    RAppWindow spec;
    spec.Title = kWindowTitle;
    spec.ClassName = kWindowClass;
    spec.Style = kWindowStyle;
    spec.OkButton = true;
    return spec;
}

bool ShellOpenAddress(const std::wstring& address, const TShellExecutor& executor) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = kShellExecuteInfoSize;
    info.fMask = 0;
    info.hwnd = nullptr;
    info.lpVerb = L"open";
    info.lpFile = address.c_str();
    info.nShow = SW_SHOW;
    return (executor ? executor(&info) : ShellExecuteOnDemand(&info)) != FALSE;
}

TMyApp::~TMyApp() {
    // FinishInterface (and with it the save) must run while this is still a TMyApp.
    Destroy();
}

void TMyApp::InitMetrics() {
    Scale = HiRes() ? 1 : 2;
    Metrics = ScaledMetrics(Scale);
}

void TMyApp::BuildInterface() {
    if (Handle() == nullptr) {
        return;
    }
    LoadSettings();
    SettingsLoaded = true;
    OnOk = [this](TRendererApp* sender) { CloseClicked(sender); };
    Skin = std::make_unique<TKRVXSkinLoader>(kSkinFile);
    Skin->KeepImage("*");
    TRenderer* root = Root();
    root->OnResize = [this](TRendererBase* sender, const WINDOWPOS& oldPos,
                            const WINDOWPOS& newPos) { RootResized(sender, oldPos, newPos); };
    Menu.Build(*root, [this](TRendererBase* sender) { MenuButtonClicked(sender); });
    BuildPageArea();
    HomePage = PageArea->Add<THomePage>();
    HomePage->DonateText()->OnClick = [this](TRendererBase* sender) { DonateClicked(sender); };
    SettingsPage = PageArea->Add<TSettingsPage>(Popup);
    Popup.Build(*root, Skin.get(), BackgroundBitmap != nullptr ? BackgroundBitmap->Width() : 0);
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
    const int32_t tile = std::max(1, Metrics.BackgroundTile);
    const int32_t tiles = static_cast<int32_t>(std::ceil(static_cast<double>(side) / tile));
    PageArea = TRenderer::CreateScrollable(*Root(), 0, 0, side, side, 0, 0, side, side, "");
    PageArea->SetFillBackground(true);
    BackgroundBitmap =
        TiledSkinBitmap(Skin.get(), tiles * tile, Metrics.BackgroundTile, TTileRows::TopThenMiddle);
    PageArea->SetBackground(BackgroundBitmap.get());
}

void TMyApp::FinishInterface() {
    // Half-loaded settings (a failure inside LoadSettings or before it) are not written:
    // FrameTime would still be in milliseconds.
    if (SettingsLoaded) {
        SaveSettings();
    }
    Popup.FreeBitmaps();
    BackgroundBitmap.reset();
    Skin.reset();
}

TGdiBitmap* TMyApp::CreateImage(const std::string& name) {
    if (!Skin) {
        return nullptr;
    }
    if (const RKRVXSkinEntry* kept = KeptEntry(*Skin, name)) {
        // Copied straight into a 16-bit bitmap: the pixels of the skin's screen-depth copy
        // converted, without making that copy.
        TOwned<TGdiBitmap> image(NewDibBitmap(kept->Width, kept->Height, kPf565));
        TGdiCanvas* canvas = image->Canvas();
        if (canvas == nullptr || !Skin->DrawImage(name, canvas->Handle(), 0, 0)) {
            return nullptr;
        }
        return image.release();
    }
    TOwned<TGdiBitmap> image = Skin->GetImage(name);
    if (image) {
        image->SetPixelFormat(kPf565);
    }
    return image.release();
}

void TMyApp::CloseClicked(TRendererApp* /*sender*/) {
    PostQuitMessage(0);
}

void TMyApp::RootResized(TRendererBase* /*sender*/, const WINDOWPOS& /*oldPos*/,
                         const WINDOWPOS& /*newPos*/) {
    if (!Menu.IsBuilt() || PageArea == nullptr || Popup.Frame() == nullptr) {
        return; // not built yet
    }
    Menu.Layout(Landscape());
    LayoutPageArea();
    HomePage->Layout();
    Popup.Layout();
    MenuButtonClicked(Menu.HomeButton()->Checked() ? Menu.HomeButton() : Menu.SettingsButton());
}

void TMyApp::LayoutPageArea() {
    const RLayoutMetrics& m = Metrics;
    const int32_t width = Root()->Width();
    const int32_t height = Root()->Height();
    if (Landscape()) {
        PageArea->SetContentWidth(width - m.MenuButtonWidth);
        PageArea->SetBounds(m.MenuButtonWidth, 0, width - m.MenuButtonWidth, height);
    } else {
        PageArea->SetContentWidth(width);
        PageArea->SetBounds(0, m.MenuButtonHeight, width, height - m.MenuButtonHeight);
    }
}

void TMyApp::MenuButtonClicked(TRendererBase* sender) {
    TUpdateBatch batch(*Root());
    Menu.Check(sender);
    const bool home = sender == Menu.HomeButton();
    HomePage->SetVisible(home);
    SettingsPage->SetVisible(!home);
    const TRenderer* visible = HomePage->Visible() ? static_cast<TRenderer*>(HomePage)
                                                   : static_cast<TRenderer*>(SettingsPage);
    PageArea->SetScrollX(0);
    PageArea->SetScrollY(0);
    PageArea->SetContentHeight(std::max(PageArea->Height(), visible->Height()));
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
    if (app->Handle() == nullptr) {
        return 1;
    }
    app->Run(false);
    app.reset();
    return 0;
}
