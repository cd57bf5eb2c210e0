/*
 * Shows a list of options in a framed popup and reports the one tapped. Build creates the hidden
 * frame, title and list once; each Open fills the list with new items, fits its scroll range,
 * draws the backgrounds if needed and shows the frame. The frame's height is a whole number of
 * middle pieces, worked out by PopupFrameSize from the root's height both when placing the frame
 * and when drawing it. The popup owns the background images while the elements only point at them,
 * so a background is always replaced before its image is freed.
 */
#include "app/option_popup.h"

#include "app/screen_style.h"
#include "app/skin_pieces.h"
#include "renderer/element_host.h"

#include <algorithm>
#include <utility>

RPopupFrameSize PopupFrameSize(int32_t rootHeight, const RLayoutMetrics& m) {
    RPopupFrameSize size;
    // With a root 800 high at scale 1, the room is 800 - 32 - 86 - 32 = 650, which takes 7 pieces
    // of 86, and the frame is 602 + 118 = 720 high.
    const int32_t room = rootHeight - 2 * m.PopupMargin - m.PopupTopHeight - m.PopupBottomHeight;
    // A window too small for one middle piece still gets a whole frame.
    size.MiddlePieces = m.PopupMiddleHeight > 0 ? std::max(0, room / m.PopupMiddleHeight) : 0;
    size.Height = size.MiddlePieces * m.PopupMiddleHeight + m.PopupTopHeight + m.PopupBottomHeight;
    return size;
}

// Returns a reference into names, or to a shared empty string for an index out of range, so it is
// valid only as long as the vector is unchanged.
const std::wstring& OptionName(const std::vector<std::wstring>& names, int32_t index) {
    static const std::wstring none;
    if (index < 0 || index >= static_cast<int32_t>(names.size())) {
        return none;
    }
    return names[static_cast<size_t>(index)];
}

// One row of the popup, placed by its index: at scale 1 index 2 has its top at 8 + 2 * 86 = 180.
// The selected look is chosen here only, as Open makes new items each time.
TSettingsListItem::TSettingsListItem(TParent popupList, int32_t index,
                                     const std::wstring& shortName, const std::wstring& description,
                                     bool selected, const RLayoutMetrics& m)
    : TRenderer(popupList, 0, m.OptionTop + index * (m.RowHeight + m.RowGap), m.ValueBoxWidth,
                m.RowHeight, ""),
      OptionIndex(index) {
    SetAnchors(kAnchorCenterX | kAnchorTop);
    SetInputMode(TInputMode::Tap);
    ValueBox = Add<TRenderer>(0, m.OptionBoxTop, m.ValueBoxWidth, m.ValueBoxHeight,
                              selected ? kValueBoxEnabled : kValueBoxDisabled);
    ValueBox->SetAnchors(kAnchorLeft | kAnchorTop);
    const int32_t textWidth = m.ValueBoxWidth - 2 * m.ValueTextLeft;
    Name =
        ValueBox->Add<TRendererText>(m.ValueTextLeft, m.ValueTextTop, textWidth, m.SmallTextHeight,
                                     shortName, RTextFormat{m.SmallFont, kColorWhite});
    Description = Add<TRendererText>(m.ValueTextLeft, m.OptionDescTop, textWidth, m.SmallTextHeight,
                                     description, RTextFormat{m.SmallFont, kColorGrey});
}

// Passes on the item's index and does nothing else: closing the popup is left to the handler.
void TSettingsListItem::Click() {
    if (OnSelect) {
        OnSelect(OptionIndex);
    }
}

void TOptionPopup::Build(TRendererBase& root, TSkinSource skin, const RLayoutMetrics& metrics) {
    const RLayoutMetrics& m = metrics;
    Metrics = &metrics;
    Skin = std::move(skin);
    Root = &root;
    // The full root height is provisional; Layout sets the height that fits whole pieces.
    FrameElement =
        root.Add<TRenderer>((root.Width() - m.PopupWidth) / 2, 0, m.PopupWidth, root.Height(), "");
    FrameElement->SetAnchors(kAnchorAllSides);
    FrameElement->SetClipChildren(true);
    FrameElement->SetBackground(TBackground::Fill());
    FrameElement->SetVisible(false);
    TitleText = FrameElement->Add<TRendererText>(
        m.PopupTitleInset, m.PopupTopHeight - m.PopupTitleHeight,
        FrameElement->Width() - m.PopupTitleInset, m.PopupTitleHeight, L"Popup",
        RTextFormat{m.SmallFont, kColorWhite, TTextAlign::Centre, TTextWeight::Bold,
                    TTextPlace::Middle});
    const int32_t listHeight = FrameElement->Height() - m.PopupTopHeight - m.PopupBottomHeight;
    const int32_t listWidth = FrameElement->Width() - 2 * m.PopupListInset;
    ListElement = FrameElement->Add<TRenderer>(m.PopupListInset, m.PopupTopHeight, listWidth,
                                               listHeight, 0, 0, listWidth, listHeight, "");
    ListElement->SetAnchors(kAnchorAllSides);
    ListElement->SetBackground(TBackground::Fill());
}

void TOptionPopup::Open(const std::wstring& title, const std::vector<std::wstring>& shortNames,
                        const std::vector<std::wstring>& descriptions, int32_t selected,
                        const TSelectEvent& onSelect) {
    if (FrameElement == nullptr) {
        return; // not built
    }
    const TUpdateBatch batch(FrameElement->Host());
    TitleText->SetText(title);
    ListElement->RemoveChildren();
    // The removed children must not stay in Items, because FitList reads its last entry.
    Items.assign(shortNames.size(), nullptr);
    for (size_t i = 0; i < shortNames.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        auto* item = ListElement->Add<TSettingsListItem>(
            index, shortNames[i], OptionName(descriptions, index), index == selected, *Metrics);
        item->OnSelect = onSelect;
        Items[i] = item;
    }
    // Runs after the items are added, since the scroll range comes from the last one.
    FitList();
    DrawPieces();
    FrameElement->SetVisible(true);
    ListElement->Relayout();
}

void TOptionPopup::Close() {
    if (FrameElement != nullptr) {
        FrameElement->SetVisible(false);
    }
}

bool TOptionPopup::IsOpen() const {
    return FrameElement != nullptr && FrameElement->Visible();
}

std::unique_ptr<TTiledBackground> TOptionPopup::DrawFrame(int32_t middlePieces) const {
    const RLayoutMetrics& m = *Metrics;
    TKRVXSkinLoader* skin = Skin ? Skin() : nullptr;
    // Each piece is drawn from the skin once; the middle one repeats down the frame.
    return std::make_unique<TTiledBackground>(
        SkinPieceBitmap(skin, "selectbox-top", m.PopupWidth, m.PopupTopHeight),
        middlePieces > 0
            ? SkinPieceBitmap(skin, "selectbox-middle", m.PopupWidth, m.PopupMiddleHeight)
            : nullptr,
        SkinPieceBitmap(skin, "selectbox-bottom", m.PopupWidth, m.PopupBottomHeight), middlePieces);
}

void TOptionPopup::Layout() {
    if (FrameElement == nullptr) {
        return;
    }
    const RLayoutMetrics& m = *Metrics;
    const RPopupFrameSize size = PopupFrameSize(Root->Height(), m);
    // A closed popup draws its pieces when it opens, at the size it has then.
    if (IsOpen()) {
        // The pieces and the bounds below both follow the root's present height, so the drawn
        // frame matches its element.
        DrawPieces();
    }
    FrameElement->SetBounds((Root->Width() - m.PopupWidth) / 2, (Root->Height() - size.Height) / 2,
                            m.PopupWidth, size.Height);
}

void TOptionPopup::DrawPieces() {
    TKRVXSkinLoader* skin = Skin ? Skin() : nullptr;
    // The list's tiles do not depend on the popup's size, so they are made once and kept until
    // FreeBitmaps.
    if (ListImage == nullptr) {
        ListImage = TiledSkinBackground(skin, Metrics->BackgroundTile, TTileRows::MiddleOnly);
        ListElement->SetBackground(TBackground::Tiles(ListImage.get()));
    }
    // A frame of as many pieces from the same skin is the one there already.
    const RPopupFrameSize size = PopupFrameSize(Root->Height(), *Metrics);
    if (FrameImage == nullptr || FrameSkin != skin ||
        FrameImage->MiddleCount() != size.MiddlePieces) {
        // The new frame goes in before the old one is freed: the popup never points at a
        // freed bitmap.
        std::unique_ptr<TTiledBackground> frame = DrawFrame(size.MiddlePieces);
        FrameElement->SetBackground(TBackground::Tiles(frame.get()));
        FrameImage = std::move(frame);
        FrameSkin = skin;
    }
}

void TOptionPopup::FitList() {
    TRenderer* list = ListElement;
    if (list == nullptr) {
        return;
    }
    int32_t bottom = list->Height();
    if (!Items.empty()) {
        const TSettingsListItem* last = Items.back();
        // Seven options at scale 1 end at 524 + 78 = 602, so a list 258 high scrolls; four end at
        // 344, and a list 602 high keeps its own height as the range.
        bottom = std::max(bottom, last->Top() + last->Height());
    }
    list->Scroller()->ScrollTo(0, 0);
    list->Scroller()->SetContentSize(list->Width(), bottom);
}

// Lets go of the images but leaves the elements in place. The plain fills go in first because the
// tile backgrounds point into the images. With both images null, a later DrawPieces makes them
// again.
void TOptionPopup::FreeBitmaps() {
    Items.clear();
    if (FrameElement != nullptr) {
        FrameElement->SetBackground(TBackground::Fill());
    }
    if (ListElement != nullptr) {
        ListElement->SetBackground(TBackground::Fill());
    }
    FrameImage.reset();
    FrameSkin = nullptr;
    ListImage.reset();
}
