// The settings page's pieces: a section header, and a settings row whose value box opens
// the selection popup with the row's options.
#pragma once

#include "app/layout_metrics.h"
#include "app/option_popup.h"
#include "app/settings_saver.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The top of a piece placed `gap` below `previous` in the same parent; `gap` for the first.
int32_t BelowOf(const TRendererBase* previous, int32_t gap);

class TSettingsHeader : public TRenderer {
public:
    // A header at (0, top) across the parent; an empty icon name leaves the icon box empty.
    TSettingsHeader(TParent parent, int32_t top, const std::wstring& heading,
                    const std::wstring& subheading, const std::string& iconName,
                    const RLayoutMetrics& m);

    TRenderer* Rule() const { return RuleLine; }
    TRenderer* Icon() const { return IconBox; }
    TRendererText* Heading() const { return HeadingText; }
    TRendererText* Subheading() const { return SubheadingText; }

private:
    TRenderer* RuleLine = nullptr;
    TRenderer* IconBox = nullptr;
    TRendererText* HeadingText = nullptr;
    TRendererText* SubheadingText = nullptr;
};

class TSettingsList : public TRenderer {
public:
    // A row at (0, top) across the parent. It owns its saver; the popup shows its options
    // when it is tapped.
    TSettingsList(TParent parent, int32_t top, const std::vector<std::wstring>& shortNames,
                  const std::vector<std::wstring>& descriptions, const std::wstring& label,
                  std::unique_ptr<TSettingsSaver> saver, TOptionPopup& popup,
                  const RLayoutMetrics& m);

    // A tap opens the popup with this row's options.
    void Click() override;
    // A choice from the popup: shown, written through the saver, popup closed.
    void SelectOption(int32_t index);
    // An index without a short name shows an empty value box.
    void ShowValue(int32_t index);
    // The popup's title; empty: the label.
    void SetPopupTitle(const std::wstring& title) { PopupTitle = title; }

    int32_t Value() const { return Shown; }
    TRenderer* ValueBox() const { return Box; }
    TRendererText* ValueText() const { return BoxText; }
    TRendererText* Label() const { return LabelText; }

private:
    TRenderer* Box = nullptr;
    TRendererText* BoxText = nullptr;
    TRendererText* LabelText = nullptr;
    std::vector<std::wstring> ShortNames;
    std::vector<std::wstring> Descriptions;
    std::wstring PopupTitle;
    int32_t Shown = 0;
    std::unique_ptr<TSettingsSaver> Saver;
    TOptionPopup* Popup;
};
