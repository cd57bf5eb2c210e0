#include "renderer/paint_pass.h"

#include "renderer/renderer_base.h"
#include "renderer/rgb565_blend.h"
#include "support/gdi_scope.h"

#include <algorithm>
#include <optional>

namespace {

int32_t RectWidth(const RECT& r) {
    return r.right - r.left;
}

int32_t RectHeight(const RECT& r) {
    return r.bottom - r.top;
}

// Clip region of one child, the previous clip coming back afterwards.
class TClipScope {
public:
    TClipScope(HDC dc, const RECT& deviceRect) : DC(dc), Saved(CreateRectRgn(0, 0, 0, 0)) {
        if (Saved.get() != nullptr && GetClipRgn(dc, Saved.get()) != 1) {
            Saved.reset(); // there was no clip region
        }
        const TGdiObject<HRGN> clip(CreateRectRgnIndirect(&deviceRect));
        if (clip.get() != nullptr) {
            // Inside a clipped ancestor the clip stays within the ancestor's.
            ExtSelectClipRgn(dc, clip.get(), Saved.get() != nullptr ? RGN_AND : RGN_COPY);
        }
    }
    ~TClipScope() { SelectClipRgn(DC, Saved.get()); }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    HDC DC;
    TGdiObject<HRGN> Saved;
};

// The DC's font while it lives, put back at its end: the texts drawn in between leave
// theirs selected for the next text (selecting a font costs more than drawing a short
// text, and putting the DC's own back after each would double that).
class TFontScope {
public:
    explicit TFontScope(HDC dc) : DC(dc), Font(GetCurrentObject(dc, OBJ_FONT)) {}
    ~TFontScope() {
        if (Font != nullptr && GetCurrentObject(DC, OBJ_FONT) != Font) {
            SelectObject(DC, Font);
        }
    }
    TFontScope(const TFontScope&) = delete;
    TFontScope& operator=(const TFontScope&) = delete;

private:
    HDC DC;
    HGDIOBJ Font;
};

// The blend of a cache's rectangle onto the target bitmap, both RGB565 DIBs;
// rectangles in device pixels, limited to both bitmaps.
void BlendOnto(TGdiBitmap* target, int32_t dstX, int32_t dstY, TGdiBitmap* source, int32_t srcX,
               int32_t srcY, int32_t width, int32_t height, uint8_t opacity) {
    if (target->GetPixelFormat() != kPf565 || source->GetPixelFormat() != kPf565) {
        return;
    }
    // Cut the rectangle to what lies inside both bitmaps.
    int32_t cutLeft = std::max({0, -dstX, -srcX});
    int32_t cutTop = std::max({0, -dstY, -srcY});
    dstX += cutLeft;
    srcX += cutLeft;
    width -= cutLeft;
    dstY += cutTop;
    srcY += cutTop;
    height -= cutTop;
    width = std::min({width, target->Width() - dstX, source->Width() - srcX});
    height = std::min({height, target->Height() - dstY, source->Height() - srcY});
    if (width <= 0 || height <= 0) {
        return;
    }
    GdiFlush(); // the bits are read and written outside GDI
    for (int32_t row = 0; row < height; ++row) {
        auto* src = static_cast<const uint16_t*>(source->ScanLine(srcY + row));
        auto* dst = static_cast<uint16_t*>(target->ScanLine(dstY + row));
        if (src == nullptr || dst == nullptr) {
            return;
        }
        BlendRow565(src + srcX, dst + dstX, width, opacity);
    }
}

size_t BytesOf(TGdiBitmap* bitmap) {
    return bitmap != nullptr ? static_cast<size_t>(bitmap->Stride()) * bitmap->Height() : 0;
}

// Whether each element inside this one draws only inside its parent, from what it
// invalidates for, with nothing scrolling.
bool ChildrenKeep(const TRendererBase& element) {
    const RECT inside = element.LocalBounds();
    for (int32_t i = 0; i < element.ChildCount(); ++i) {
        const TRendererBase* child = element.Child(i);
        const RECT bounds = child->ShownBounds();
        if (!child->DrawsOnlyWhatItInvalidates() || child->Scroller() != nullptr ||
            bounds.left < inside.left || bounds.top < inside.top || bounds.right > inside.right ||
            bounds.bottom > inside.bottom || !ChildrenKeep(*child)) {
            return false;
        }
    }
    return true;
}

// Whether a drawing of the (opaque, unscrolled) element, kept and copied, shows what
// painting it would: its background sets every pixel of it and its subtree keeps.
bool Keepable(const TRendererBase& element) {
    return element.DrawsOnlyWhatItInvalidates() &&
           element.Background().Covers(SIZE{element.Width(), element.Height()}, element.Host()) &&
           ChildrenKeep(element);
}

// The rows of rect (content coordinates) that one child covers across the whole width,
// setting each of their pixels itself: visible, opaque, with a background that covers
// it. Its parent's background would only be painted over there. Empty when none does.
RECT CoveredRows(const TRendererBase& element, const RECT& rect) {
    RECT rows{};
    for (int32_t i = 0; i < element.ChildCount(); ++i) {
        const TRendererBase* child = element.Child(i);
        const RECT bounds = child->ShownBounds();
        if (!child->Visible() || child->Opacity() != 255 || bounds.left > rect.left ||
            bounds.right < rect.right) {
            continue;
        }
        const RECT covered{rect.left, std::max(bounds.top, rect.top), rect.right,
                           std::min(bounds.bottom, rect.bottom)};
        if (RectHeight(covered) > RectHeight(rows) &&
            child->Background().Covers(SIZE{child->Width(), child->Height()}, child->Host())) {
            rows = covered;
        }
    }
    return rows;
}

// Scroll indicator bars over a scrolling element, in a colour that stands out against its
// fill.
void PaintScrollIndicators(HDC dc, const TScroller& scroll, uint32_t rop) {
    RECT across{};
    RECT down{};
    const bool horizontal = scroll.HorizontalIndicator(across);
    const bool vertical = scroll.VerticalIndicator(down);
    if (!horizontal && !vertical) {
        return;
    }
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(rop == kRopWhiteness ? 0x000000 : 0xFFFFFF));
    if (brush.get() == nullptr) {
        return;
    }
    if (horizontal) {
        FillRect(dc, &across, brush.get());
    }
    if (vertical) {
        FillRect(dc, &down, brush.get());
    }
}

} // namespace

void TPaintPass::Paint(TRendererBase& element, HDC dc, RECT rect, TGdiBitmap* target) {
    const TFontScope font(dc);
    PaintElement(element, dc, rect, target);
}

void TPaintPass::PaintElement(TRendererBase& element, HDC parentDC, RECT rect,
                              TGdiBitmap* parentTarget) {
    // A scrolling element shows its content moved by its scroll offset. An opaque one
    // draws it straight onto its parent's surface, clipped to itself: a cache of its own
    // would only be drawn and copied over again on every paint. A blended one needs the
    // cache to blend from. The root's surface is the one it is given (its window's back
    // buffer).
    TScroller* scroll = element.Parent() != nullptr ? element.Scroller() : nullptr;
    const POINT offset = scroll != nullptr ? scroll->Offset() : POINT{0, 0};
    TGdiBitmap* cache = scroll != nullptr && element.Opacity() != 255 ? CacheOf(element) : nullptr;
    HDC dc = parentDC;
    TGdiBitmap* target = parentTarget;

    // 1. Surface.
    if (cache != nullptr) {
        target = cache;
        dc = cache->Canvas() != nullptr ? cache->Canvas()->Handle() : nullptr;
    }
    if (dc == nullptr) {
        return;
    }
    std::optional<TFontScope> cacheFont;
    if (cache != nullptr) {
        cacheFont.emplace(dc);
    }
    // 2. Content coordinates map onto the surface.
    POINT oldOrigin{};
    std::optional<TClipScope> clip;
    if (cache != nullptr) {
        SetViewportOrgEx(dc, -offset.x, -offset.y, &oldOrigin);
    } else if (scroll != nullptr) {
        GetViewportOrgEx(dc, &oldOrigin);
        RECT device = rect;
        OffsetRect(&device, oldOrigin.x, oldOrigin.y);
        clip.emplace(dc, device);
        SetViewportOrgEx(dc, oldOrigin.x - offset.x, oldOrigin.y - offset.y, nullptr);
    }
    // 3. Background, fixed to the element's frame; of an unscrolled one, not where a
    // child covers it.
    const SIZE size{element.Width(), element.Height()};
    const RECT covered = scroll == nullptr ? CoveredRows(element, rect) : RECT{};
    if (IsRectEmpty(&covered)) {
        element.Background().Paint(dc, rect, offset, size, element.Host());
    } else {
        element.Background().Paint(dc, RECT{rect.left, rect.top, rect.right, covered.top}, offset,
                                   size, element.Host());
        element.Background().Paint(dc, RECT{rect.left, covered.bottom, rect.right, rect.bottom},
                                   offset, size, element.Host());
    }
    // 4. Content coordinates.
    OffsetRect(&rect, offset.x, offset.y);
    // 5. The element's own drawing, 6. its children.
    element.Paint(dc, rect);
    PaintChildren(element, dc, rect, target);
    OffsetRect(&rect, -offset.x, -offset.y);
    // 7. Back onto the parent's surface.
    if (cache != nullptr) {
        FinishBlended(element, cache, parentDC, rect, parentTarget);
        SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    } else if (scroll != nullptr) {
        SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        clip.reset();
        PaintScrollIndicators(dc, *scroll, element.Background().Rop());
    }
}

void TPaintPass::PaintChildren(TRendererBase& element, HDC dc, const RECT& rect,
                               TGdiBitmap* target) {
    // By index: a child's drawing never changes the list, but stay safe if it does.
    for (int32_t i = 0; i < element.ChildCount(); ++i) {
        TRendererBase* child = element.Child(i);
        if (!child->Visible()) {
            continue;
        }
        const POINT place = child->ShownPlace();
        const RECT bounds = child->ShownBounds();
        RECT r{};
        if (!IntersectRect(&r, &rect, &bounds)) {
            continue;
        }
        OffsetRect(&r, -place.x, -place.y);
        POINT oldOrigin{};
        OffsetViewportOrgEx(dc, place.x, place.y, &oldOrigin);
        {
            std::optional<TClipScope> clip;
            if (child->ClipChildren()) {
                RECT device = r;
                OffsetRect(&device, oldOrigin.x + place.x, oldOrigin.y + place.y);
                clip.emplace(dc, device);
            }
            if (child->Opacity() != 0) {
                if (TGdiBitmap* kept = KeptDrawing(*child)) {
                    BitBlt(dc, r.left, r.top, RectWidth(r), RectHeight(r), kept->Canvas()->Handle(),
                           r.left, r.top, SRCCOPY);
                } else {
                    PaintElement(*child, dc, r, target);
                }
            }
        }
        SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
}

TGdiBitmap* TPaintPass::CacheOf(const TRendererBase& element) {
    const int32_t width = std::max(element.Width(), 1);
    const int32_t height = std::max(element.Height(), 1);
    TOwned<TGdiBitmap>& cache = Caches[&element];
    if (cache == nullptr || cache->Width() != width || cache->Height() != height) {
        cache.reset(); // the old one goes before the new one is made
        cache = NewDibBitmap(width, height, kPf565);
    }
    return cache.get();
}

TGdiBitmap* TPaintPass::KeptDrawing(TRendererBase& element) {
    // Only what has children is worth keeping: a lone background is one BitBlt already.
    // What scrolls changes on every frame of its scroll.
    if (element.ChildCount() == 0 || element.Opacity() != 255 || element.Scroller() != nullptr) {
        return nullptr;
    }
    const auto found = Kept.find(&element);
    if (found != Kept.end() && found->second.Changes == element.Changes()) {
        return found->second.Drawing.get();
    }
    if (found != Kept.end()) {
        Drop(found);
    }
    TKept& kept = Kept[&element];
    kept.Changes = element.Changes();
    const size_t bytes = static_cast<size_t>(element.Width()) * element.Height() * 2;
    if (element.Width() <= 0 || element.Height() <= 0 || KeptSize + bytes > kKeptBytes ||
        !Keepable(element)) {
        return nullptr;
    }
    TOwned<TGdiBitmap> drawing = NewDibBitmap(element.Width(), element.Height(), kPf565);
    if (drawing == nullptr || drawing->Canvas() == nullptr) {
        return nullptr;
    }
    HDC dc = drawing->Canvas()->Handle();
    {
        const TFontScope font(dc);
        PaintElement(element, dc, element.LocalBounds(), drawing.get());
    }
    KeptSize += BytesOf(drawing.get());
    kept.Drawing = std::move(drawing);
    return kept.Drawing.get();
}

void TPaintPass::Drop(std::map<const TRendererBase*, TKept>::iterator kept) {
    KeptSize -= BytesOf(kept->second.Drawing.get());
    Kept.erase(kept);
}

void TPaintPass::FinishBlended(TRendererBase& element, TGdiBitmap* cache, HDC parentDC, RECT rect,
                               TGdiBitmap* target) {
    const int32_t w = RectWidth(rect);
    const int32_t h = RectHeight(rect);
    HDC cacheDC = cache->Canvas() != nullptr ? cache->Canvas()->Handle() : nullptr;
    if (parentDC == nullptr || cacheDC == nullptr) {
        return;
    }
    const TScroller& scroll = *element.Scroller();
    const POINT offset = scroll.Offset();
    if (target == nullptr) {
        // Without a bitmap behind the parent there is nothing to blend with.
        BitBlt(parentDC, rect.left, rect.top, w, h, cacheDC, rect.left + offset.x,
               rect.top + offset.y, SRCCOPY);
    } else {
        POINT dstOrigin{};
        POINT srcOrigin{};
        GetViewportOrgEx(parentDC, &dstOrigin);
        GetViewportOrgEx(cacheDC, &srcOrigin);
        BlendOnto(target, rect.left + dstOrigin.x, rect.top + dstOrigin.y, cache,
                  rect.left + offset.x + srcOrigin.x, rect.top + offset.y + srcOrigin.y, w, h,
                  element.Opacity());
    }
    PaintScrollIndicators(parentDC, scroll, element.Background().Rop());
}

void TPaintPass::Forget(const TRendererBase& subtree) {
    for (auto it = Caches.begin(); it != Caches.end();) {
        it = InSubtree(it->first, &subtree) ? Caches.erase(it) : std::next(it);
    }
    for (auto it = Kept.begin(); it != Kept.end();) {
        if (InSubtree(it->first, &subtree)) {
            Drop(it++);
        } else {
            ++it;
        }
    }
}

void TPaintPass::Reset() {
    Caches.clear();
    Kept.clear();
    KeptSize = 0;
}
