#include "app/skin_pieces.h"

#include "renderer/fitted_image.h"

#include <algorithm>

namespace {

// Repeats columns [0, filled) of the rows [top, top + height) rightwards up to `side`.
void RepeatRight(HDC dc, int32_t top, int32_t height, int32_t filled, int32_t side) {
    while (filled > 0 && filled < side) {
        const int32_t n = std::min(filled, side - filled);
        BitBlt(dc, filled, top, n, height, dc, 0, top, SRCCOPY);
        filled += n;
    }
}

} // namespace

void RepeatRowsDown(HDC dc, int32_t width, int32_t from, int32_t filled, int32_t end) {
    while (filled > from && filled < end) {
        const int32_t n = std::min(filled - from, end - filled);
        BitBlt(dc, 0, filled, width, n, dc, 0, from, SRCCOPY);
        filled += n;
    }
}

void DrawSkinPiece(TKRVXSkinLoader* skin, const std::string& name, HDC dc, int32_t x, int32_t y,
                   int32_t width, int32_t height) {
    if (skin == nullptr) {
        return;
    }
    // The table tells the size without decoding: the call that draws decodes the image, once.
    const int32_t index = skin->IndexOf(name);
    if (index < 0) {
        return;
    }
    const RKRVXSkinEntry& entry = skin->Entries()[static_cast<size_t>(index)];
    if (entry.Width == width && entry.Height == height) {
        skin->DrawImage(name, dc, x, y);
        return;
    }
    TOwned<TGdiBitmap> image = skin->GetImage(name);
    TOwned<TGdiBitmap> scaled(StretchImage(image.get(), width, height));
    if (scaled) {
        scaled->DrawTo(dc, x, y);
    }
}

TOwned<TGdiBitmap> TiledSkinBitmap(TKRVXSkinLoader* skin, int32_t side, int32_t tile,
                                   TTileRows rows) {
    tile = std::max(1, tile);
    // 16 bits a pixel as the caches it is copied into: half the memory of a screen-depth
    // bitmap, and a plain copy when painted.
    TOwned<TGdiBitmap> bitmap(NewDibBitmap(side, side, kPf565));
    TGdiCanvas* canvas = bitmap->Canvas();
    const HDC dc = canvas != nullptr ? canvas->Handle() : nullptr;
    if (dc == nullptr) {
        return bitmap;
    }
    // Each kind of tile is drawn from the skin once and then copied along its row and down
    // the bitmap, in doubling steps: the pixels of drawing every tile, without converting
    // (or scaling) the skin's image for each of them.
    const bool topRow = rows == TTileRows::TopThenMiddle;
    DrawSkinPiece(skin, topRow ? "background-top" : "background-middle", dc, 0, 0, tile, tile);
    RepeatRight(dc, 0, tile, tile, side);
    int32_t from = 0;
    if (topRow && tile < side) {
        DrawSkinPiece(skin, "background-middle", dc, 0, tile, tile, tile);
        RepeatRight(dc, tile, tile, tile, side);
        from = tile;
    }
    RepeatRowsDown(dc, side, from, from + tile, side);
    return bitmap;
}
