#include "app/settings_screens.h"

#include "app/layout_metrics.h"
#include "app/my_app.h"

#include <algorithm>

namespace {

const std::wstring& NameAt(const std::vector<std::wstring>& names, int32_t index) {
    static const std::wstring none;
    if (index < 0 || index >= static_cast<int32_t>(names.size())) {
        return none;
    }
    return names[static_cast<size_t>(index)];
}

int32_t BelowOf(const TRendererBase* previous, int32_t gap) {
    return previous != nullptr ? previous->Top() + previous->Height() + gap : gap;
}

} // namespace

TSettingsHeader::TSettingsHeader(TParent parent, int32_t top, const std::wstring& heading,
                                 const std::wstring& subheading, const std::string& iconName)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0, Metrics.HeaderHeight, "") {
    const RLayoutMetrics& m = Metrics;
    SetAnchors(kAnchorAcross);
    Rule = TRenderer::CreateBounds(*this, m.HeaderRuleInset, 0, Width() - 2 * m.HeaderRuleInset,
                                   m.HeaderRuleHeight, "");
    Rule->SetAnchors(kAnchorAcross);
    Rule->SetBackgroundRop(kRopWhiteness);
    Rule->SetFillBackground(true);
    Icon = TRenderer::CreateBounds(*this, m.HeaderIconLeft, m.HeaderIconTop, m.HeaderIconSize,
                                   m.HeaderIconSize, iconName);
    Heading = Add<TRendererText>(
        m.HeaderTitleLeft, m.HeaderTitleTop, Width() - m.HeaderTitleInset - m.HeaderTitleLeft,
        m.LargeTextHeight, heading,
        RTextFormat{m.LargeFont, kColorWhite, TTextAlign::Left, TTextWeight::Bold});
    Heading->SetAnchors(kAnchorAcross);
    Subheading = Add<TRendererText>(m.HeaderSubLeft, m.HeaderSubTop,
                                    Width() - m.HeaderSubInset - m.HeaderSubLeft, m.SmallTextHeight,
                                    subheading, RTextFormat{m.SmallFont, kColorWhite});
    Subheading->SetAnchors(kAnchorAcross);
}

TSettingsHeader* TSettingsHeader::CreateAt(TRendererBase* parent, int32_t top,
                                           const std::wstring& heading,
                                           const std::wstring& subheading,
                                           const std::string& iconName) {
    return parent->Add<TSettingsHeader>(top, heading, subheading, iconName);
}

TSettingsHeader* TSettingsHeader::CreateBelow(TRendererBase* parent, TRendererBase* previous,
                                              int32_t gap, const std::wstring& heading,
                                              const std::wstring& subheading,
                                              const std::string& iconName) {
    return CreateAt(parent, BelowOf(previous, gap), heading, subheading, iconName);
}

TSettingsList::TSettingsList(TParent parent, int32_t top,
                             const std::vector<std::wstring>& shortNames,
                             const std::vector<std::wstring>& descriptions,
                             const std::wstring& label, std::unique_ptr<TSettingsSaver> saver)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0, Metrics.RowHeight, ""),
      ShortNames(shortNames), Descriptions(descriptions), Saver(std::move(saver)) {
    const RLayoutMetrics& m = Metrics;
    SetAnchors(kAnchorAcross);
    SetInputMode(TInputMode::Tap);
    const int32_t current = Saver != nullptr ? Saver->GetInt() : 0;
    ValueBox = TRenderer::CreateBounds(*this, m.ValueBoxLeft, m.ValueBoxTop, m.ValueBoxWidth,
                                       m.ValueBoxHeight, kValueBoxEnabled);
    ValueText = ValueBox->Add<TRendererText>(
        m.ValueTextLeft, m.ValueTextTop, m.ValueBoxWidth - 2 * m.ValueTextLeft, m.SmallTextHeight,
        NameAt(ShortNames, current), RTextFormat{m.SmallFont, kColorWhite});
    Label = Add<TRendererText>(m.RowLabelLeft, m.RowLabelTop,
                               Width() - m.RowLabelInset - m.RowLabelLeft, m.SmallTextHeight, label,
                               RTextFormat{m.SmallFont, kColorWhite});
    Label->SetAnchors(kAnchorAcross);
    ShowValue(current);
}

TSettingsList* TSettingsList::CreateBelow(TRendererBase* parent, TRendererBase* previous,
                                          int32_t gap, const std::vector<std::wstring>& shortNames,
                                          const std::vector<std::wstring>& descriptions,
                                          const std::wstring& label,
                                          std::unique_ptr<TSettingsSaver> saver) {
    return parent->Add<TSettingsList>(BelowOf(previous, gap), shortNames, descriptions, label,
                                      std::move(saver));
}

void TSettingsList::Click() {
    TMyApp* app = MyApp();
    if (app == nullptr || app->Popup == nullptr || app->PopupList == nullptr) {
        return;
    }
    TUpdateBatch batch(*this);
    app->PopupTitle->SetText(Label->Text());
    app->PopupList->RemoveChildren();
    app->PopupItems.assign(ShortNames.size(), nullptr);
    for (size_t i = 0; i < ShortNames.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        TSettingsListItem* item = TSettingsListItem::CreateOption(
            app->PopupList, index, ShortNames[i], NameAt(Descriptions, index), index == Value);
        item->OnSelect = [this](int32_t chosen) { SelectOption(chosen); };
        app->PopupItems[i] = item;
    }
    app->FitPopupList();
    app->Popup->SetVisible(true);
    app->PopupList->Relayout();
}

void TSettingsList::SelectOption(int32_t index) {
    TUpdateBatch batch(*this);
    if (TMyApp* app = MyApp(); app != nullptr && app->Popup != nullptr) {
        app->Popup->SetVisible(false);
    }
    ShowValue(index);
    if (Saver != nullptr) {
        Saver->SetInt(index);
    }
    Root()->Invalidate();
}

void TSettingsList::ShowValue(int32_t index) {
    Value = index;
    ValueText->SetText(NameAt(ShortNames, index));
}

TSettingsListItem::TSettingsListItem(TParent popupList, int32_t index,
                                     const std::wstring& shortName, const std::wstring& description,
                                     bool selected)
    : TRenderer(popupList, 0, Metrics.OptionTop + index * (Metrics.RowHeight + Metrics.RowGap),
                Metrics.ValueBoxWidth, Metrics.RowHeight, ""),
      Index(index) {
    const RLayoutMetrics& m = Metrics;
    SetAnchors(kAnchorCenterX | kAnchorTop);
    SetInputMode(TInputMode::Tap);
    Box = TRenderer::CreateBounds(*this, 0, m.OptionBoxTop, m.ValueBoxWidth, m.ValueBoxHeight,
                                  selected ? kValueBoxEnabled : kValueBoxDisabled);
    Box->SetAnchors(kAnchorLeft | kAnchorTop);
    const int32_t textWidth = m.ValueBoxWidth - 2 * m.ValueTextLeft;
    NameText =
        Box->Add<TRendererText>(m.ValueTextLeft, m.ValueTextTop, textWidth, m.SmallTextHeight,
                                shortName, RTextFormat{m.SmallFont, kColorWhite});
    DescText = Add<TRendererText>(m.ValueTextLeft, m.OptionDescTop, textWidth, m.SmallTextHeight,
                                  description, RTextFormat{m.SmallFont, kColorGrey});
}

TSettingsListItem* TSettingsListItem::CreateOption(TRendererBase* popupList, int32_t index,
                                                   const std::wstring& shortName,
                                                   const std::wstring& description, bool selected) {
    return popupList->Add<TSettingsListItem>(index, shortName, description, selected);
}

void TSettingsListItem::Click() {
    if (OnSelect) {
        OnSelect(Index);
    }
}
