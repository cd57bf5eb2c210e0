// The paint pass and invalidation of the element tree.
#include "renderer/renderer_base.h"

#include "renderer/rgb565_blend.h"
#include "support/pixel_format.h"

#include <algorithm>
#include <iterator>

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
    TClipScope(HDC dc, const RECT& deviceRect) : DC(dc) {
        Saved = CreateRectRgn(0, 0, 0, 0);
        if (Saved != nullptr && GetClipRgn(dc, Saved) != 1) {
            DeleteObject(Saved); // there was no clip region
            Saved = nullptr;
        }
        HRGN clip = CreateRectRgnIndirect(&deviceRect);
        if (clip != nullptr) {
            // Inside a clipped ancestor the clip stays within the ancestor's.
            ExtSelectClipRgn(dc, clip, Saved != nullptr ? RGN_AND : RGN_COPY);
            DeleteObject(clip);
        }
    }
    ~TClipScope() {
        SelectClipRgn(DC, Saved);
        if (Saved != nullptr) {
            DeleteObject(Saved);
        }
    }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

private:
    HDC DC;
    HRGN Saved = nullptr;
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

// Onto a window of the cache's depth (the phone's 16-bit screen) the cache goes in one
// BitBlt. Onto another depth GDI converts through a temporary copy of what one BitBlt
// moves, and a whole screen of that would be the largest allocation of the program's
// life: there the copy goes in bands of rows.
constexpr int32_t kWindowBandRows = 64;

int32_t WindowBandRows(HDC screenDC, const TGdiBitmap* cache, int32_t rows) {
    const uint8_t format = cache->GetPixelFormat();
    const int screenBits = GetDeviceCaps(screenDC, BITSPIXEL) * GetDeviceCaps(screenDC, PLANES);
    const bool sameDepth = format < std::size(kFormatBits) && kFormatBits[format] == screenBits;
    return sameDepth ? std::max(rows, 1) : kWindowBandRows;
}

void CopyToWindow(HDC screenDC, HDC cacheDC, const TGdiBitmap* cache, const RECT& rect) {
    const int32_t w = RectWidth(rect);
    const int32_t band = WindowBandRows(screenDC, cache, RectHeight(rect));
    for (int32_t top = rect.top; top < rect.bottom; top += band) {
        const int32_t rows = std::min<int32_t>(band, rect.bottom - top);
        BitBlt(screenDC, rect.left, top, w, rows, cacheDC, rect.left, top, SRCCOPY);
    }
}

} // namespace

void TRendererBase::EnsureCache(int32_t width, int32_t height) {
    if (Cache != nullptr) {
        return;
    }
    Cache = NewDibBitmap(std::max(width, 1), std::max(height, 1), kPf565);
}

void TRendererBase::Invalidate() {
    InvalidateRect(LocalBounds(), false);
}

void TRendererBase::InvalidateRect(RECT rect, bool fromChild) {
    Dirty = true;
    if (Parent != nullptr) {
        if (Scrollable && fromChild) {
            OffsetRect(&rect, -ScrollX, -ScrollY);
        }
        const POINT place = ShownPlace();
        OffsetRect(&rect, place.x, place.y);
        Parent->InvalidateRect(rect, true);
        return;
    }
    if (Handle == nullptr) {
        return;
    }
    if (UpdateCount == 0) {
        ::InvalidateRect(Handle, &rect, FALSE);
        return;
    }
    HRGN region = CreateRectRgnIndirect(&rect);
    if (region == nullptr) {
        return;
    }
    if (UpdateRegion == kEmptyUpdate || UpdateRegion == nullptr) {
        UpdateRegion = region;
    } else {
        CombineRgn(UpdateRegion, UpdateRegion, region, RGN_OR);
        DeleteObject(region);
    }
}

void TRendererBase::BeginUpdate() {
    TRendererBase* root = Root();
    // A nested update adds to what the outer one has collected.
    if (root->UpdateCount == 0) {
        if (root->UpdateRegion != nullptr && root->UpdateRegion != kEmptyUpdate) {
            DeleteObject(root->UpdateRegion);
        }
        root->UpdateRegion = kEmptyUpdate;
    }
    ++root->UpdateCount;
}

void TRendererBase::EndUpdate() {
    TRendererBase* root = Root();
    if (root->UpdateCount > 0) {
        --root->UpdateCount;
    }
    if (root->UpdateCount != 0) {
        return;
    }
    HRGN region = root->UpdateRegion;
    if (region != nullptr && region != kEmptyUpdate) {
        if (root->Handle != nullptr) {
            InvalidateRgn(root->Handle, region, FALSE);
        }
        DeleteObject(region);
    }
    root->UpdateRegion = kEmptyUpdate;
}

void TRendererBase::PaintTree(HDC& dc, RECT rect, TGdiBitmap* target) {
    const bool isRoot = Parent == nullptr;
    const bool windowRoot = isRoot && Handle != nullptr;
    const bool ownSurface = !isRoot && Scrollable;
    HDC parentDC = dc;
    TGdiBitmap* parentTarget = target;
    PAINTSTRUCT ps{};
    HDC screenDC = nullptr;

    // 1. Surface.
    if (windowRoot) {
        BeginUpdate();
        if (!GetUpdateRect(Handle, &rect, FALSE)) {
            SetRectEmpty(&rect);
        }
        if (DoubleBuffered) {
            EnsureCache(Width, Height);
            target = Cache;
            dc = Cache->Canvas() != nullptr ? Cache->Canvas()->Handle() : nullptr;
        } else {
            screenDC = BeginPaint(Handle, &ps);
            dc = screenDC;
            target = nullptr;
        }
    } else if (ownSurface) {
        EnsureCache(Width, Height);
        target = Cache;
        dc = Cache->Canvas() != nullptr ? Cache->Canvas()->Handle() : nullptr;
    }
    const int32_t w = RectWidth(rect);
    const int32_t h = RectHeight(rect);

    if (dc != nullptr) {
        // 2. Scroll animation.
        AnimateStep();
        // 3. Content coordinates map onto the cache.
        POINT oldOrigin{};
        if (ownSurface) {
            SetViewportOrgEx(dc, -ScrollX, -ScrollY, &oldOrigin);
        }
        // 4. Background.
        if (FillBackground && w > 0 && h > 0) {
            PaintBackground(dc, rect);
        }
        // 5. Content coordinates.
        if (ownSurface) {
            OffsetRect(&rect, ScrollX, ScrollY);
        }
        // 6. The element's own drawing, 7. its children.
        Paint(dc, rect);
        PaintChildren(dc, rect, target);
        if (ownSurface) {
            OffsetRect(&rect, -ScrollX, -ScrollY);
        }
        // 8.
        Dirty = false;
        if (ownSurface) {
            FinishScrollable(parentDC, rect, parentTarget);
            SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        }
    }

    // 9. Finishing.
    if (windowRoot) {
        if (DoubleBuffered) {
            screenDC = BeginPaint(Handle, &ps);
            if (screenDC != nullptr && dc != nullptr) {
                CopyToWindow(screenDC, dc, Cache, rect);
            }
            ValidateRect(Handle, &ps.rcPaint);
        }
        EndPaint(Handle, &ps);
        EndUpdate();
    }
    if (ownSurface || windowRoot) {
        dc = parentDC;
    }
}

void TRendererBase::PaintBackground(HDC dc, const RECT& rect) {
    const int32_t w = RectWidth(rect);
    const int32_t h = RectHeight(rect);
    TGdiBitmap* image = Background;
    if (image != nullptr && FitBackground) {
        image = FittedBackground.Get(image, Width, Height);
    }
    HDC imageDC = nullptr;
    if (image != nullptr && !image->IsEmpty() && image->Canvas() != nullptr) {
        imageDC = image->Canvas()->Handle();
    }
    if (imageDC == nullptr) {
        BitBlt(dc, rect.left + ScrollX, rect.top + ScrollY, w, h, nullptr, 0, 0, BackgroundRop);
        return;
    }
    BitBlt(dc, rect.left + ScrollX, rect.top + ScrollY, w, h, imageDC, rect.left, rect.top,
           SRCCOPY);
    if (Parent == nullptr && !DoubleBuffered) {
        // What the image does not cover on the window.
        const int32_t iw = image->Width();
        const int32_t ih = image->Height();
        if (rect.right > iw) {
            int32_t bottom = std::min<int32_t>(ih, rect.bottom);
            BitBlt(dc, iw, rect.top, rect.right - iw, bottom - rect.top, nullptr, 0, 0,
                   BackgroundRop);
        }
        if (rect.bottom > ih) {
            BitBlt(dc, rect.left, ih, w, rect.bottom - ih, nullptr, 0, 0, BackgroundRop);
        }
    }
}

void TRendererBase::PaintChildren(HDC dc, const RECT& rect, TGdiBitmap* target) {
    // By index: a child's drawing never changes the list, but stay safe if it does.
    for (size_t i = 0; i < Children.size(); ++i) {
        TRendererBase* child = Children[i];
        if (!child->Visible) {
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
            if (child->ClipChildren) {
                RECT device = r;
                OffsetRect(&device, oldOrigin.x + place.x, oldOrigin.y + place.y);
                clip = std::make_unique<TClipScope>(dc, device);
            }
            if (child->Opacity != 0) {
                HDC childDC = dc;
                child->PaintTree(childDC, r, target);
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
    if (Opacity == 255 || target == nullptr) {
        // Without a bitmap behind the parent there is nothing to blend with.
        BitBlt(parentDC, rect.left, rect.top, w, h, cacheDC, rect.left + ScrollX,
               rect.top + ScrollY, SRCCOPY);
    } else {
        POINT dstOrigin{};
        POINT srcOrigin{};
        GetViewportOrgEx(parentDC, &dstOrigin);
        GetViewportOrgEx(cacheDC, &srcOrigin);
        BlendOnto(target, rect.left + dstOrigin.x, rect.top + dstOrigin.y, Cache,
                  rect.left + ScrollX + srcOrigin.x, rect.top + ScrollY + srcOrigin.y, w, h,
                  Opacity);
    }
    PaintScrollIndicators(parentDC);
}

void TRendererBase::PaintScrollIndicators(HDC dc) {
    if (ContentWidth <= Width && ContentHeight <= Height) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(BackgroundRop == kRopWhiteness ? 0x000000 : 0xFFFFFF);
    if (brush == nullptr) {
        return;
    }
    if (ContentWidth > Width) {
        int32_t p = std::clamp(ScrollX, 0, ContentWidth - Width);
        int32_t pos = static_cast<int32_t>(int64_t(Width) * p / ContentWidth);
        int32_t len = static_cast<int32_t>(int64_t(Width) * Width / ContentWidth);
        RECT bar = {std::max(1, pos), Height - 4, std::min(Width - 2, pos + len), Height - 1};
        FillRect(dc, &bar, brush);
    }
    if (ContentHeight > Height) {
        int32_t p = std::clamp(ScrollY, 0, ContentHeight - Height);
        int32_t pos = static_cast<int32_t>(int64_t(Height) * p / ContentHeight);
        int32_t len = static_cast<int32_t>(int64_t(Height) * Height / ContentHeight);
        RECT bar = {Width - 4, std::max(1, pos), Width - 1, std::min(Height - 2, pos + len)};
        FillRect(dc, &bar, brush);
    }
    DeleteObject(brush);
}
