#include "renderer/tiled_background.h"

#include <algorithm>
#include <utility>

namespace {

// The tile's size and memory DC; false for a tile that cannot be drawn.
bool TileSource(TGdiBitmap* tile, SIZE& size, HDC& dc) {
    if (tile == nullptr || tile->IsEmpty() || tile->Canvas() == nullptr) {
        return false;
    }
    size = SIZE{tile->Width(), tile->Height()};
    dc = tile->Canvas()->Handle();
    return dc != nullptr;
}

int32_t TileHeight(const TGdiBitmap* tile) {
    return tile != nullptr ? tile->Height() : 0;
}

} // namespace

TTiledBackground::TTiledBackground(TOwned<TGdiBitmap> first, TOwned<TGdiBitmap> middle,
                                   TOwned<TGdiBitmap> last, int32_t middleCount)
    : FirstTile(std::move(first)), MiddleTile(std::move(middle)), LastTile(std::move(last)),
      Count(middleCount) {}

int32_t TTiledBackground::PaintRow(HDC dc, TGdiBitmap* tile, int32_t top, const RECT& rect,
                                   POINT offset) {
    SIZE size{};
    HDC source = nullptr;
    if (!TileSource(tile, size, source)) {
        return TileHeight(tile);
    }
    const int32_t bottom = top + size.cy;
    const int32_t y0 = std::max<int32_t>(top, rect.top);
    const int32_t y1 = std::min<int32_t>(bottom, rect.bottom);
    if (y0 >= y1) {
        return size.cy;
    }
    // Tiles start at x = 0; the first one met is the one holding rect.left.
    const int32_t left = std::max<int32_t>(rect.left, 0);
    for (int32_t x = left / size.cx * size.cx; x < rect.right; x += size.cx) {
        const int32_t x0 = std::max<int32_t>(x, left);
        const int32_t x1 = std::min<int32_t>(x + size.cx, rect.right);
        BitBlt(dc, x0 + offset.x, y0 + offset.y, x1 - x0, y1 - y0, source, x0 - x, y0 - top,
               SRCCOPY);
    }
    return size.cy;
}

void TTiledBackground::Paint(HDC dc, const RECT& rect, POINT offset) const {
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        return;
    }
    int32_t top = PaintRow(dc, FirstTile.get(), 0, rect, offset);
    const int32_t step = TileHeight(MiddleTile.get());
    if (step <= 0) {
        PaintRow(dc, LastTile.get(), top, rect, offset);
        return;
    }
    // The middle rows above rect are stepped over, not drawn.
    int32_t row = rect.top > top ? (rect.top - top) / step : 0;
    if (Count != kEndless) {
        row = std::min(row, std::max(Count, 0));
    }
    for (;; ++row) {
        const int32_t rowTop = top + row * step;
        if (Count != kEndless ? row >= Count : rowTop >= rect.bottom) {
            top = rowTop;
            break;
        }
        if (rowTop >= rect.bottom) {
            // Below what is painted: only the last row's place is still needed.
            top = top + std::max(Count, 0) * step;
            break;
        }
        PaintRow(dc, MiddleTile.get(), rowTop, rect, offset);
    }
    PaintRow(dc, LastTile.get(), top, rect, offset);
}
