// The selection popup: a frame over the pages with a title and a scrolling list of option
// rows, open for one setting at a time; and its option row.
#pragma once

#include "app/layout_metrics.h"
#include "renderer/renderer_base.h"
#include "renderer/tiled_background.h"
#include "renderer/renderer_text.h"
#include "skin/skin_loader.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Number of middle pieces and the height of the popup frame on a root this high.
struct RPopupFrameSize {
    int32_t MiddlePieces = 0;
    int32_t Height = 0;
};
RPopupFrameSize PopupFrameSize(int32_t rootHeight, const RLayoutMetrics& m);

// The name at that index; an empty one beyond the list.
const std::wstring& OptionName(const std::vector<std::wstring>& names, int32_t index);

// One option inside the popup: its short name in a value box, its description below.
class TSettingsListItem : public TRenderer {
public:
    using TSelectEvent = std::function<void(int32_t index)>;

    // The option of that index in the list, a row and a gap below the one before.
    TSettingsListItem(TParent popupList, int32_t index, const std::wstring& shortName,
                      const std::wstring& description, bool selected, const RLayoutMetrics& m);

    // A tap reports the option's index.
    void Click() override;
    TSelectEvent OnSelect;

    TRenderer* Box() const { return ValueBox; }
    TRendererText* NameText() const { return Name; }
    TRendererText* DescText() const { return Description; }
    int32_t Index() const { return OptionIndex; }

private:
    TRenderer* ValueBox = nullptr;
    TRendererText* Name = nullptr;
    TRendererText* Description = nullptr;
    int32_t OptionIndex = 0;
};

class TOptionPopup {
public:
    using TSelectEvent = TSettingsListItem::TSelectEvent;
    // The skin the frame is drawn from when it is laid out (none: an empty frame).
    using TSkinSource = std::function<TKRVXSkinLoader*()>;

    TOptionPopup() = default;
    TOptionPopup(const TOptionPopup&) = delete;
    TOptionPopup& operator=(const TOptionPopup&) = delete;

    // Builds it, hidden, over the root: the frame, the title and the option list, sized by
    // the metrics, which must outlive the popup. The frame's pieces and the list's
    // background, tiled with the skin's middle piece, are drawn from the skin when it first
    // opens, and the frame again at each Layout while open that needs other pieces.
    void Build(TRendererBase& root, TSkinSource skin, const RLayoutMetrics& metrics);
    // Shows the options of one setting, the selected one marked; a tap on one calls
    // onSelect with its index.
    void Open(const std::wstring& title, const std::vector<std::wstring>& shortNames,
              const std::vector<std::wstring>& descriptions, int32_t selected,
              const TSelectEvent& onSelect);
    void Close();
    bool IsOpen() const;
    // A frame of whole pieces as high as the root allows, centred on the root.
    void Layout();
    // The option list scrolled to its start, its extent fitted to the options shown.
    void FitList();
    // Lets go of the frame and list backgrounds (the interface is being taken down).
    void FreeBitmaps();

    TRenderer* Frame() const { return FrameElement; }
    TRendererText* Title() const { return TitleText; }
    TRenderer* List() const { return ListElement; }
    // The rows shown now (the list owns them).
    const std::vector<TSettingsListItem*>& Rows() const { return Items; }
    const TTiledBackground* FrameTiles() const { return FrameImage.get(); }
    const TTiledBackground* ListTiles() const { return ListImage.get(); }

private:
    void DrawPieces();
    std::unique_ptr<TTiledBackground> DrawFrame(int32_t middlePieces) const;

    TSkinSource Skin;
    const RLayoutMetrics* Metrics = nullptr;
    // The tree's elements (the root owns them); these only point at them.
    TRendererBase* Root = nullptr;
    TRenderer* FrameElement = nullptr;
    TRendererText* TitleText = nullptr;
    TRenderer* ListElement = nullptr;
    std::vector<TSettingsListItem*> Items;
    std::unique_ptr<TTiledBackground> FrameImage;
    // The skin the frame was drawn from.
    const TKRVXSkinLoader* FrameSkin = nullptr;
    std::unique_ptr<TTiledBackground> ListImage;
};
