#include "app/my_app.h"

#include "app/layout_metrics.h"
#include "app/mode_names.h"
#include "app/settings_saver.h"
#include "app/settings_screens.h"
#include "renderer/fitted_image.h"
#include "settings/driver_settings.h"
#include "support/text_utils.h"

#include "common/registry_names.h"

#include "wince_shell.h"

#include <algorithm>
#include <cmath>

#ifndef QX_DONATION_ADDRESS
#define QX_DONATION_ADDRESS "https://example.org/quessor/donate"
#endif
#ifndef QX_MAKER_WEB_ADDRESS
#define QX_MAKER_WEB_ADDRESS "https://example.org/orvane"
#endif

namespace {

const wchar_t* const kDonationAddress = QX_WIDEN(QX_DONATION_ADDRESS);
const wchar_t* const kMakerWebAddress = QX_WIDEN(QX_MAKER_WEB_ADDRESS);
const wchar_t* const kVersion = L"2.00";

constexpr uint32_t kAnchorColumn = kAnchorLeft | kAnchorTop | kAnchorBottom;

// Repeats columns [0, filled) of the rows [top, top + height) rightwards up to `side`.
void RepeatRight(HDC dc, int32_t top, int32_t height, int32_t filled, int32_t side) {
    while (filled > 0 && filled < side) {
        const int32_t n = std::min(filled, side - filled);
        BitBlt(dc, filled, top, n, height, dc, 0, top, SRCCOPY);
        filled += n;
    }
}

// Repeats the rows [from, filled), `width` wide, downwards up to row `end`.
void RepeatDown(HDC dc, int32_t width, int32_t from, int32_t filled, int32_t end) {
    while (filled > from && filled < end) {
        const int32_t n = std::min(filled - from, end - filled);
        BitBlt(dc, 0, filled, width, n, dc, 0, from, SRCCOPY);
        filled += n;
    }
}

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

TMyApp* MyApp() {
    return dynamic_cast<TMyApp*>(App);
}

RPopupFrameSize PopupFrameSize(int32_t rootHeight) {
    const RLayoutMetrics& m = Metrics;
    RPopupFrameSize size;
    const int32_t room = rootHeight - 2 * m.PopupMargin - m.PopupTopHeight - m.PopupBottomHeight;
    // A window too small for one middle piece still gets a whole frame.
    size.MiddlePieces = m.PopupMiddleHeight > 0 ? std::max(0, room / m.PopupMiddleHeight) : 0;
    size.Height = size.MiddlePieces * m.PopupMiddleHeight + m.PopupTopHeight + m.PopupBottomHeight;
    return size;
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
    PopupItems.clear();
    Skin = std::make_unique<TKRVXSkinLoader>(kSkinFile);
    Skin->KeepImage("*");
    Root()->OnResize = [this](TRendererBase* sender, const WINDOWPOS& oldPos,
                              const WINDOWPOS& newPos) { RootResized(sender, oldPos, newPos); };
    BuildMenu();
    BuildBackground();
    BuildHomePage();
    BuildSettingsPage();
    BuildPopup();
    SetFullScreen(false);
    UpdateFullScreen(false);
    Root()->Relayout();
}

void TMyApp::BuildMenu() {
    const RLayoutMetrics& m = Metrics;
    MenuFillHorizontal = Root()->Add<TRendererRepeatImage>(
        0, 0, Root()->Width(), m.MenuButtonHeight, "menu-fillout-horizontal", kRepeatHorizontal);
    MenuFillHorizontal->SetAnchors(kAnchorAcross);
    MenuFillVertical = Root()->Add<TRendererRepeatImage>(0, 0, m.MenuButtonWidth, Root()->Height(),
                                                         "menu-fillout-vertical", kRepeatVertical);
    MenuFillVertical->SetAnchors(kAnchorColumn);
    HomeButton = Root()->Add<TRendererCheckButton>(0, 0, m.MenuButtonWidth, m.MenuButtonHeight,
                                                   true, "button-home", "button-home-selected");
    SettingsButton =
        Root()->Add<TRendererCheckButton>(0, 0, m.MenuButtonWidth, m.MenuButtonHeight, false,
                                          "button-settings", "button-settings-selected");
    for (TRendererCheckButton* button : {HomeButton, SettingsButton}) {
        button->OnClick = [this](TRendererBase* sender) { MenuButtonClicked(sender); };
    }
}

void TMyApp::BuildBackground() {
    const int32_t side = std::max(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int32_t tile = std::max(1, Metrics.BackgroundTile);
    const int32_t tiles = static_cast<int32_t>(std::ceil(static_cast<double>(side) / tile));
    PageArea = TRenderer::CreateScrollable(*Root(), 0, 0, side, side, 0, 0, side, side, "");
    PageArea->SetFillBackground(true);
    BackgroundBitmap = TiledBitmap(tiles * tile, true);
    PageArea->SetBackground(BackgroundBitmap.get());
}

TOwned<TGdiBitmap> TMyApp::TiledBitmap(int32_t side, bool topRow) {
    const int32_t tile = std::max(1, Metrics.BackgroundTile);
    // 16 bits a pixel as the caches it is copied into: half the memory of a screen-depth
    // bitmap, and a plain copy when painted.
    TOwned<TGdiBitmap> bitmap(NewDibBitmap(side, side, kPf565));
    TGdiCanvas* canvas = bitmap->Canvas();
    const HDC dc = canvas != nullptr ? canvas->Handle() : nullptr;
    if (dc == nullptr) {
        return bitmap;
    }
    // Each kind of tile is drawn from the skin once and then copied along its row and down
    // the bitmap, in doubling steps: the pixels of drawing every tile, without converting
    // (or scaling) the skin's image for each of them.
    DrawPiece(topRow ? "background-top" : "background-middle", dc, 0, 0, tile, tile);
    RepeatRight(dc, 0, tile, tile, side);
    int32_t from = 0;
    if (topRow && tile < side) {
        DrawPiece("background-middle", dc, 0, tile, tile, tile);
        RepeatRight(dc, tile, tile, tile, side);
        from = tile;
    }
    RepeatDown(dc, side, from, from + tile, side);
    return bitmap;
}

void TMyApp::DrawPiece(const std::string& name, HDC dc, int32_t x, int32_t y, int32_t width,
                       int32_t height) {
    if (!Skin) {
        return;
    }
    const int32_t index = Skin->LoadImage(name);
    if (index < 0) {
        return;
    }
    const RKRVXSkinEntry& entry = Skin->Entries()[static_cast<size_t>(index)];
    if (entry.Width == width && entry.Height == height) {
        Skin->DrawImage(name, dc, x, y);
        return;
    }
    TOwned<TGdiBitmap> image = Skin->GetImage(name);
    TOwned<TGdiBitmap> scaled(StretchImage(image.get(), width, height));
    if (scaled) {
        scaled->DrawTo(dc, x, y);
    }
}

void TMyApp::BuildHomePage() {
    const RLayoutMetrics& m = Metrics;
    HomePage = TRenderer::CreateBounds(*PageArea, 0, 0, PageArea->Width(), PageArea->Height(), "");
    HomePage->SetAnchors(kAnchorAcross);
    const int32_t row = m.LargeTextHeight;
    const int32_t width = HomePage->Width();
    auto line = [&](int32_t top, const std::wstring& text, TTextWeight weight) {
        auto* element = HomePage->Add<TRendererText>(
            0, top, width, row, text,
            RTextFormat{m.LargeFont, kColorWhite, TTextAlign::Centre, weight});
        element->SetAnchors(kAnchorAcross);
        return element;
    };
    TitleText = line(m.HomeTitleTop, L"Quessor", TTextWeight::Bold);
    VersionText =
        line(TitleText->Top() + row, std::wstring(L"version ") + kVersion, TTextWeight::Regular);
    CreditsText =
        line(VersionText->Top() + 2 * row, L"Smooth frames, brought to you by", TTextWeight::Bold);
    MakerText = line(VersionText->Top() + 3 * row, L"Orvane", TTextWeight::Regular);
    WebText = line(MakerText->Top() + 2 * row, kMakerWebAddress, TTextWeight::Regular);
    ThanksText = line(WebText->Top() + 2 * row, L"Thank you for playing!", TTextWeight::Bold);
    DonateText = HomePage->Add<TRendererText>(
        0, WebText->Top() + 5 * row, width, 3 * row, L"Donate! (click)",
        RTextFormat{m.LargeFont + 1, kColorBlack, TTextAlign::Centre, TTextWeight::Bold,
                    TTextPlace::Middle});
    DonateText->SetAnchors(kAnchorAcross);
    DonateText->SetBackgroundRop(kRopWhiteness);
    DonateText->SetFillBackground(true);
    DonateText->OnClick = [this](TRendererBase* sender) { DonateClicked(sender); };
    HomePage->SetHeight(DonateText->Top() + DonateText->Height() + m.HomeTitleTop);
}

void TMyApp::BuildSettingsPage() {
    const RLayoutMetrics& m = Metrics;
    SettingsPage =
        TRenderer::CreateBounds(*PageArea, 0, 0, PageArea->Width(), PageArea->Height(), "");
    SettingsPage->SetAnchors(kAnchorAcross);
    RestartNote = SettingsPage->Add<TRendererText>(
        kRestartNoteLeft, m.SettingsTop, SettingsPage->Width() - kRestartNoteShrink,
        2 * m.LargeTextHeight, L"! Apps need to be restarted for changes to take effect !",
        RTextFormat{m.LargeFont, kColorRed, TTextAlign::Centre, TTextWeight::Bold});
    RestartNote->SetAnchors(kAnchorAcross);
    DriverHeader = TSettingsHeader::CreateBelow(SettingsPage, RestartNote, m.HeaderGap, L"Driver",
                                                L"Base driver settings", "");
    const ROptionNames& modes = ModeOptions();
    DefaultModeList = TSettingsList::CreateBelow(
        SettingsPage, DriverHeader, m.RowGap, modes.ShortNames, modes.Descriptions,
        L"Default GL mode", TSettingsSaver::CreateInt(&DefaultMode));
    const ROptionNames& frameTimes = FrameTimeOptions();
    FrameTimeList = TSettingsList::CreateBelow(
        SettingsPage, DefaultModeList, m.RowGap, frameTimes.ShortNames, frameTimes.Descriptions,
        L"Frame time", TSettingsSaver::CreateInt(&FrameTime));
    ApplicationsHeader =
        TSettingsHeader::CreateBelow(SettingsPage, FrameTimeList, m.HeaderGap, L"Applications",
                                     L"Auto added once an app uses GL", "");
    TRendererBase* last = ApplicationsHeader;
    ApplicationLists.clear();
    for (TAppEntry& entry : AppList) {
        TSettingsList* row = TSettingsList::CreateBelow(
            SettingsPage, last, m.RowGap, modes.ShortNames, modes.Descriptions, Widen(entry.Name),
            TSettingsSaver::CreateInt(&entry.Mode));
        ApplicationLists.push_back(row);
        last = row;
    }
    SettingsPage->SetHeight(last->Top() + last->Height() + m.SettingsTop);
}

void TMyApp::BuildPopup() {
    const RLayoutMetrics& m = Metrics;
    Popup = TRenderer::CreateBounds(*Root(), (Root()->Width() - m.PopupWidth) / 2, 0, m.PopupWidth,
                                    Root()->Height(), "");
    Popup->SetAnchors(kAnchorAllSides);
    Popup->SetClipChildren(true);
    Popup->SetFillBackground(true);
    Popup->SetVisible(false);
    PopupTitle =
        Popup->Add<TRendererText>(m.PopupTitleInset, m.PopupTopHeight - m.PopupTitleHeight,
                                  Popup->Width() - m.PopupTitleInset, m.PopupTitleHeight, L"Popup",
                                  RTextFormat{m.SmallFont, kColorWhite, TTextAlign::Centre,
                                              TTextWeight::Bold, TTextPlace::Middle});
    PopupListBitmap =
        TiledBitmap(BackgroundBitmap != nullptr ? BackgroundBitmap->Width() : 0, false);
    const int32_t listHeight = Popup->Height() - m.PopupTopHeight - m.PopupBottomHeight;
    const int32_t listWidth = Popup->Width() - 2 * m.PopupListInset;
    PopupList = TRenderer::CreateScrollable(*Popup, m.PopupListInset, m.PopupTopHeight, listWidth,
                                            listHeight, 0, 0, listWidth, listHeight, "");
    PopupList->SetAnchors(kAnchorAllSides);
    PopupList->OnResize = [this](TRendererBase* sender, const WINDOWPOS& oldPos,
                                 const WINDOWPOS& newPos) {
        PopupListResized(sender, oldPos, newPos);
    };
    PopupList->SetFillBackground(true);
    PopupList->SetBackground(PopupListBitmap.get());
}

void TMyApp::FinishInterface() {
    // Half-loaded settings (a failure inside LoadSettings or before it) are not written:
    // FrameTime would still be in milliseconds.
    if (SettingsLoaded) {
        SaveSettings();
    }
    PopupItems.clear();
    BackgroundBitmap.reset();
    PopupFrameBitmap.reset();
    PopupListBitmap.reset();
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
    if (HomeButton == nullptr || PageArea == nullptr || Popup == nullptr) {
        return; // not built yet
    }
    LayoutMenu();
    DonateText->SetWidth(kDonateWidth);
    DonateText->SetLeft((HomePage->Width() - kDonateWidth) / 2);
    LayoutPopupFrame();
    MenuButtonClicked(HomeButton->Checked() ? HomeButton : SettingsButton);
}

void TMyApp::LayoutMenu() {
    const RLayoutMetrics& m = Metrics;
    const int32_t width = Root()->Width();
    const int32_t height = Root()->Height();
    HomeButton->SetBounds(0, 0, m.MenuButtonWidth, m.MenuButtonHeight);
    if (Landscape()) {
        SettingsButton->SetBounds(0, HomeButton->Top() + m.MenuButtonHeight, m.MenuButtonWidth,
                                  m.MenuButtonHeight);
        MenuFillVertical->SetVisible(true);
        MenuFillHorizontal->SetVisible(false);
        PageArea->SetContentWidth(width - m.MenuButtonWidth);
        PageArea->SetBounds(m.MenuButtonWidth, 0, width - m.MenuButtonWidth, height);
    } else {
        SettingsButton->SetBounds(HomeButton->Left() + m.MenuButtonWidth, 0, m.MenuButtonWidth,
                                  m.MenuButtonHeight);
        MenuFillHorizontal->SetVisible(true);
        MenuFillVertical->SetVisible(false);
        PageArea->SetContentWidth(width);
        PageArea->SetBounds(0, m.MenuButtonHeight, width, height - m.MenuButtonHeight);
    }
}

TOwned<TGdiBitmap> TMyApp::PopupFrame(int32_t height, int32_t middlePieces) {
    const RLayoutMetrics& m = Metrics;
    TOwned<TGdiBitmap> frame(NewDibBitmap(m.PopupWidth, height, kPf565));
    TGdiCanvas* canvas = frame->Canvas();
    const HDC dc = canvas != nullptr ? canvas->Handle() : nullptr;
    if (dc == nullptr) {
        return frame;
    }
    DrawPiece("selectbox-top", dc, 0, 0, m.PopupWidth, m.PopupTopHeight);
    // The middle piece is drawn from the skin once and copied down the frame.
    if (middlePieces > 0) {
        DrawPiece("selectbox-middle", dc, 0, m.PopupTopHeight, m.PopupWidth, m.PopupMiddleHeight);
        RepeatDown(dc, m.PopupWidth, m.PopupTopHeight, m.PopupTopHeight + m.PopupMiddleHeight,
                   m.PopupTopHeight + middlePieces * m.PopupMiddleHeight);
    }
    DrawPiece("selectbox-bottom", dc, 0, m.PopupTopHeight + middlePieces * m.PopupMiddleHeight,
              m.PopupWidth, m.PopupBottomHeight);
    return frame;
}

void TMyApp::LayoutPopupFrame() {
    const RLayoutMetrics& m = Metrics;
    const RPopupFrameSize size = PopupFrameSize(Root()->Height());
    // The new frame goes in before the old one is freed: the popup never points at a
    // freed bitmap.
    TOwned<TGdiBitmap> frame = PopupFrame(size.Height, size.MiddlePieces);
    Popup->SetBackground(frame.get());
    PopupFrameBitmap = std::move(frame);
    Popup->SetBounds((Root()->Width() - m.PopupWidth) / 2, (Root()->Height() - size.Height) / 2,
                     m.PopupWidth, size.Height);
}

void TMyApp::MenuButtonClicked(TRendererBase* sender) {
    TUpdateBatch batch(*Root());
    const bool home = sender == HomeButton;
    HomeButton->SetChecked(home);
    SettingsButton->SetChecked(!home);
    HomePage->SetVisible(home);
    SettingsPage->SetVisible(!home);
    const TRenderer* visible = HomePage->Visible() ? HomePage : SettingsPage;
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
    FitPopupList();
}

void TMyApp::FitPopupList() {
    TRenderer* list = PopupList;
    if (list == nullptr) {
        return;
    }
    list->SetScrollX(0);
    list->SetScrollY(0);
    list->SetContentWidth(list->Width());
    int32_t bottom = list->Height();
    if (!PopupItems.empty()) {
        const TSettingsListItem* last = PopupItems.back();
        bottom = std::max(bottom, last->Top() + last->Height());
    }
    list->SetContentHeight(bottom);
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
