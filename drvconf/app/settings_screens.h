// The settings page's pieces: a section header, a settings row whose value box
// opens the selection popup, and one option row inside that popup.
#pragma once

#include "app/settings_saver.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSettingsHeader : public TRenderer {
public:
    // A header at (0, top) across the parent; an empty icon name leaves the icon box empty.
    TSettingsHeader(TParent parent, int32_t top, const std::wstring& heading,
                    const std::wstring& subheading, const std::string& iconName);

    static TSettingsHeader* CreateAt(TRendererBase* parent, int32_t top,
                                     const std::wstring& heading, const std::wstring& subheading,
                                     const std::string& iconName);
    static TSettingsHeader* CreateBelow(TRendererBase* parent, TRendererBase* previous, int32_t gap,
                                        const std::wstring& heading, const std::wstring& subheading,
                                        const std::string& iconName);

    TRenderer* Rule = nullptr;
    TRenderer* Icon = nullptr;
    TRendererText* Heading = nullptr;
    TRendererText* Subheading = nullptr;
};

class TSettingsList : public TRenderer {
public:
    // The row owns its saver.
    TSettingsList(TParent parent, int32_t top, const std::vector<std::wstring>& shortNames,
                  const std::vector<std::wstring>& descriptions, const std::wstring& label,
                  std::unique_ptr<TSettingsSaver> saver);

    static TSettingsList* CreateBelow(TRendererBase* parent, TRendererBase* previous, int32_t gap,
                                      const std::vector<std::wstring>& shortNames,
                                      const std::vector<std::wstring>& descriptions,
                                      const std::wstring& label,
                                      std::unique_ptr<TSettingsSaver> saver);

    // A tap opens the application's popup with this row's options.
    void Click() override;
    // A choice from the popup: shown, written through the saver, popup closed.
    void SelectOption(int32_t index);
    // An index without a short name shows an empty value box.
    void ShowValue(int32_t index);

    TRenderer* ValueBox = nullptr;
    TRendererText* ValueText = nullptr;
    TRendererText* Label = nullptr;
    std::vector<std::wstring> ShortNames;
    std::vector<std::wstring> Descriptions;
    int32_t Value = 0;
    std::unique_ptr<TSettingsSaver> Saver;
};

class TSettingsListItem : public TRenderer {
public:
    using TSelectEvent = std::function<void(int32_t index)>;

    TSettingsListItem(TParent popupList, int32_t index, const std::wstring& shortName,
                      const std::wstring& description, bool selected);

    static TSettingsListItem* CreateOption(TRendererBase* popupList, int32_t index,
                                           const std::wstring& shortName,
                                           const std::wstring& description, bool selected);

    // A tap reports the option's index.
    void Click() override;

    TRenderer* Box = nullptr;
    TRendererText* NameText = nullptr;
    TRendererText* DescText = nullptr;
    int32_t Index = 0;
    TSelectEvent OnSelect;
};

// Skin entries of a value box: the current choice and the others.
inline constexpr const char* kValueBoxEnabled = "selbox-settings-enabled";
inline constexpr const char* kValueBoxDisabled = "selbox-disabled";

// Colours (0x00BBGGRR).
inline constexpr uint32_t kColorWhite = 0x00FFFFFF;
inline constexpr uint32_t kColorRed = 0x000000FF;
inline constexpr uint32_t kColorBlack = 0x00000000;
inline constexpr uint32_t kColorGrey = 0x00808080;
