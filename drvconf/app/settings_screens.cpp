/*
 * Lays out the header and the settings row from the metrics and the parent's width, and carries a
 * choice from the popup to the setting. The row reads its saver once, when built; from then on it
 * keeps the shown index itself. A tap hands the popup that index and a callback, and the callback
 * closes the popup, shows the choice and writes it.
 */
#include "app/settings_screens.h"

#include "app/screen_style.h"
#include "renderer/element_host.h"

int32_t BelowOf(const TRendererBase* previous, int32_t gap) {
    // A piece at 40, 60 high, with a gap of 5 puts the next at 105.
    return previous != nullptr ? previous->Top() + previous->Height() + gap : gap;
}

TSettingsHeader::TSettingsHeader(TParent parent, int32_t top, const std::wstring& heading,
                                 const std::wstring& subheading, const std::string& iconName,
                                 const RLayoutMetrics& m)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0, m.HeaderHeight, "") {
    SetAnchors(kAnchorAcross);
    // Inset on both sides: a header 480 wide with an inset of 10 gets a rule of 460.
    RuleLine = Add<TRenderer>(m.HeaderRuleInset, 0, Width() - 2 * m.HeaderRuleInset,
                              m.HeaderRuleHeight, "");
    RuleLine->SetAnchors(kAnchorAcross);
    RuleLine->SetBackground(TBackground::Fill(kRopWhiteness));
    IconBox = Add<TRenderer>(m.HeaderIconLeft, m.HeaderIconTop, m.HeaderIconSize, m.HeaderIconSize,
                             iconName);
    HeadingText = Add<TRendererText>(
        m.HeaderTitleLeft, m.HeaderTitleTop, Width() - m.HeaderTitleInset - m.HeaderTitleLeft,
        m.LargeTextHeight, heading,
        RTextFormat{m.LargeFont, kColorWhite, TTextAlign::Left, TTextWeight::Bold});
    HeadingText->SetAnchors(kAnchorAcross);
    SubheadingText = Add<TRendererText>(
        m.HeaderSubLeft, m.HeaderSubTop, Width() - m.HeaderSubInset - m.HeaderSubLeft,
        m.SmallTextHeight, subheading, RTextFormat{m.SmallFont, kColorWhite});
    SubheadingText->SetAnchors(kAnchorAcross);
}

TSettingsList::TSettingsList(TParent parent, int32_t top,
                             const std::vector<std::wstring>& shortNames,
                             const std::vector<std::wstring>& descriptions,
                             const std::wstring& label, std::unique_ptr<TSettingsSaver> saver,
                             TOptionPopup& popup, const RLayoutMetrics& m)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0, m.RowHeight, ""),
      ShortNames(shortNames), Descriptions(descriptions), Saver(std::move(saver)), Popup(&popup) {
    SetAnchors(kAnchorAcross);
    SetInputMode(TInputMode::Tap);
    const int32_t current = Saver != nullptr ? Saver->GetInt() : 0;
    Box = Add<TRenderer>(m.ValueBoxLeft, m.ValueBoxTop, m.ValueBoxWidth, m.ValueBoxHeight,
                         kValueBoxEnabled);
    BoxText = Box->Add<TRendererText>(
        m.ValueTextLeft, m.ValueTextTop, m.ValueBoxWidth - 2 * m.ValueTextLeft, m.SmallTextHeight,
        OptionName(ShortNames, current), RTextFormat{m.SmallFont, kColorWhite});
    LabelText = Add<TRendererText>(m.RowLabelLeft, m.RowLabelTop,
                                   Width() - m.RowLabelInset - m.RowLabelLeft, m.SmallTextHeight,
                                   label, RTextFormat{m.SmallFont, kColorWhite});
    LabelText->SetAnchors(kAnchorAcross);
    // Sets Shown as well, which is still 0 here; Click passes it to the popup as the selected
    // option.
    ShowValue(current);
}

void TSettingsList::Click() {
    // The callback holds this row by pointer, so the row has to live as long as the popup can call
    // it.
    Popup->Open(PopupTitle.empty() ? LabelText->Text() : PopupTitle, ShortNames, Descriptions,
                Shown, [this](int32_t chosen) { SelectOption(chosen); });
}

void TSettingsList::SelectOption(int32_t index) {
    // Lives to the end of the method, so it spans the closing, the new text and the write.
    const TUpdateBatch batch(Host());
    Popup->Close();
    ShowValue(index);
    if (Saver != nullptr) {
        Saver->SetInt(index);
    }
    // From the root, as the popup lay over the pages and a setter may have changed other rows, as
    // the frame time's does.
    Root()->Invalidate();
}

void TSettingsList::ShowValue(int32_t index) {
    Shown = index;
    BoxText->SetText(OptionName(ShortNames, index));
}
