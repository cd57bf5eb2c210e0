// The paint pass and invalidation of the element tree.
#include "renderer/renderer_base.h"

#include "renderer/renderer_window.h"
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

} // namespace

void TRendererBase::EnsureCache(int32_t width, int32_t height) {
    if (Cache != nullptr) {
        return;
    }
    Cache.reset(NewDibBitmap(std::max(width, 1), std::max(height, 1), kPf565));
}

void TRendererBase::Invalidate() {
    InvalidateArea(LocalBounds(), false);
}

void TRendererBase::InvalidateRect(RECT rect) {
    InvalidateArea(rect, false);
}

void TRendererBase::InvalidateArea(RECT rect, bool fromChild) {
    if (ParentElement != nullptr) {
        if (Scroll && fromChild) {
            OffsetRect(&rect, -ScrollOffset().x, -ScrollOffset().y);
        }
        const POINT place = ShownPlace();
        OffsetRect(&rect, place.x, place.y);
        ParentElement->InvalidateArea(rect, true);
        return;
    }
    if (HostWindow != nullptr) {
        HostWindow->Invalidate(rect);
    }
}

void TRendererBase::PaintTree(HDC parentDC, RECT rect, TGdiBitmap* parentTarget) {
    // A scrolling element shows its content moved by its scroll offset. An opaque one
    // draws it straight onto its parent's surface, clipped to itself: a cache of its own
    // would only be drawn and copied over again on every paint. A blended one needs the
    // cache to blend from. The root's surface is the one it is given (its window's back
    // buffer).
    const bool scrolls = ParentElement != nullptr && Scroll;
    const bool ownSurface = scrolls && OpacityLevel != 255;
    HDC dc = parentDC;
    TGdiBitmap* target = parentTarget;

    // 1. Surface.
    if (ownSurface) {
        EnsureCache(Frame.Width, Frame.Height);
        target = Cache.get();
        dc = Cache->Canvas() != nullptr ? Cache->Canvas()->Handle() : nullptr;
    }

    if (dc != nullptr) {
        // 2. Scroll animation.
        AnimateStep();
        // 3. Content coordinates map onto the surface.
        POINT oldOrigin{};
        std::optional<TClipScope> clip;
        if (ownSurface) {
            SetViewportOrgEx(dc, -ScrollOffset().x, -ScrollOffset().y, &oldOrigin);
        } else if (scrolls) {
            GetViewportOrgEx(dc, &oldOrigin);
            RECT device = rect;
            OffsetRect(&device, oldOrigin.x, oldOrigin.y);
            clip.emplace(dc, device);
            SetViewportOrgEx(dc, oldOrigin.x - ScrollOffset().x, oldOrigin.y - ScrollOffset().y,
                             nullptr);
        }
        // 4. Background.
        Back.Paint(dc, rect, POINT{ScrollOffset().x, ScrollOffset().y},
                   SIZE{Frame.Width, Frame.Height}, Host());
        // 5. Content coordinates.
        if (scrolls) {
            OffsetRect(&rect, ScrollOffset().x, ScrollOffset().y);
        }
        // 6. The element's own drawing, 7. its children.
        Paint(dc, rect);
        PaintChildren(dc, rect, target);
        if (scrolls) {
            OffsetRect(&rect, -ScrollOffset().x, -ScrollOffset().y);
        }
        // 8. Back onto the parent's surface.
        if (ownSurface) {
            FinishScrollable(parentDC, rect, parentTarget);
            SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        } else if (scrolls) {
            SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
            clip.reset();
            PaintScrollIndicators(dc);
        }
    }
    // 9. The window copies the root's drawing (TRendererWindow::Paint).
}

void TRendererBase::PaintChildren(HDC dc, const RECT& rect, TGdiBitmap* target) {
    // By index: a child's drawing never changes the list, but stay safe if it does.
    for (size_t i = 0; i < Children.size(); ++i) {
        TRendererBase* child = Children[i].get();
        if (!child->IsVisible) {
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
            std::unique_ptr<TClipScope> clip;
            if (child->Clips) {
                RECT device = r;
                OffsetRect(&device, oldOrigin.x + place.x, oldOrigin.y + place.y);
                clip = std::make_unique<TClipScope>(dc, device);
            }
            if (child->OpacityLevel != 0) {
                child->PaintTree(dc, r, target);
            }
        }
        SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
}

void TRendererBase::FinishScrollable(HDC parentDC, RECT rect, TGdiBitmap* target) {
    const int32_t w = RectWidth(rect);
    const int32_t h = RectHeight(rect);
    HDC cacheDC = Cache->Canvas() != nullptr ? Cache->Canvas()->Handle() : nullptr;
    if (parentDC == nullptr || cacheDC == nullptr) {
        return;
    }
    if (OpacityLevel == 255 || target == nullptr) {
        // Without a bitmap behind the parent there is nothing to blend with.
        BitBlt(parentDC, rect.left, rect.top, w, h, cacheDC, rect.left + ScrollOffset().x,
               rect.top + ScrollOffset().y, SRCCOPY);
    } else {
        POINT dstOrigin{};
        POINT srcOrigin{};
        GetViewportOrgEx(parentDC, &dstOrigin);
        GetViewportOrgEx(cacheDC, &srcOrigin);
        BlendOnto(target, rect.left + dstOrigin.x, rect.top + dstOrigin.y, Cache.get(),
                  rect.left + ScrollOffset().x + srcOrigin.x,
                  rect.top + ScrollOffset().y + srcOrigin.y, w, h, OpacityLevel);
    }
    PaintScrollIndicators(parentDC);
}

void TRendererBase::PaintScrollIndicators(HDC dc) {
    RECT across{};
    RECT down{};
    const bool horizontal = Scroll->HorizontalIndicator(across);
    const bool vertical = Scroll->VerticalIndicator(down);
    if (!horizontal && !vertical) {
        return;
    }
    const TGdiObject<HBRUSH> brush(
        CreateSolidBrush(Back.Rop() == kRopWhiteness ? 0x000000 : 0xFFFFFF));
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
