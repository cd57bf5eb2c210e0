/*
 * Creates the menu's two fillers and two buttons on the root and arranges them for the screen's
 * orientation. Build has to come first, since Layout and Check use the elements and the metrics
 * pointer it stores. Both fillers exist all the time, and Layout shows just one of them.
 */
#include "app/menu_bar.h"

namespace {

constexpr uint32_t kAnchorColumn = kAnchorLeft | kAnchorTop | kAnchorBottom;

} // namespace

void TMenuBar::Build(TRendererBase& root, const TRendererBase::TNotifyEvent& onClick,
                     const RLayoutMetrics& metrics) {
    Metrics = &metrics;
    const RLayoutMetrics& m = metrics;
    Across = root.Add<TRendererRepeatImage>(0, 0, root.Width(), m.MenuButtonHeight,
                                            "menu-fillout-horizontal", kRepeatHorizontal);
    Across->SetAnchors(kAnchorAcross);
    Down = root.Add<TRendererRepeatImage>(0, 0, m.MenuButtonWidth, root.Height(),
                                          "menu-fillout-vertical", kRepeatVertical);
    Down->SetAnchors(kAnchorColumn);
    Home = root.Add<TRendererCheckButton>(0, 0, m.MenuButtonWidth, m.MenuButtonHeight, true,
                                          "button-home", "button-home-selected");
    // Both buttons start at (0, 0); Layout moves this one beside or below the home button.
    Settings = root.Add<TRendererCheckButton>(0, 0, m.MenuButtonWidth, m.MenuButtonHeight, false,
                                              "button-settings", "button-settings-selected");
    Home->OnClick = onClick;
    Settings->OnClick = onClick;
}

void TMenuBar::Layout(bool landscape) {
    const RLayoutMetrics& m = *Metrics;
    Home->SetBounds(0, 0, m.MenuButtonWidth, m.MenuButtonHeight);
    if (landscape) {
        // At scale 1 the settings button goes to (0, 80) here and to (160, 0) in portrait.
        Settings->SetBounds(0, Home->Top() + m.MenuButtonHeight, m.MenuButtonWidth,
                            m.MenuButtonHeight);
        Down->SetVisible(true);
        Across->SetVisible(false);
    } else {
        Settings->SetBounds(Home->Left() + m.MenuButtonWidth, 0, m.MenuButtonWidth,
                            m.MenuButtonHeight);
        Across->SetVisible(true);
        Down->SetVisible(false);
    }
}

void TMenuBar::Check(const TRendererBase* button) {
    // Any pointer other than the home button, null included, checks the settings button.
    const bool home = button == Home;
    Home->SetChecked(home);
    Settings->SetChecked(!home);
}
