// Bitmaps drawn from skin pieces: a piece at a size of its own, and square bitmaps tiled
// with the background pieces. The skin is drawn for high resolution; a piece of another
// size is scaled.
#pragma once

#include "skin/skin_loader.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <string>

// Which background pieces a tiled bitmap is made of.
enum class TTileRows {
    // "background-top" in the first row, "background-middle" below.
    TopThenMiddle,
    // "background-middle" only.
    MiddleOnly,
};

// A skin piece at (x, y) in the given size: 1:1 when the skin's piece has that size, else
// a scaled copy. Nothing without a skin.
void DrawSkinPiece(TKRVXSkinLoader* skin, const std::string& name, HDC dc, int32_t x, int32_t y,
                   int32_t width, int32_t height);

// A side x side RGB565 bitmap tiled with tile x tile background pieces.
TOwned<TGdiBitmap> TiledSkinBitmap(TKRVXSkinLoader* skin, int32_t side, int32_t tile,
                                   TTileRows rows);

// Repeats the rows [from, filled), `width` wide, downwards up to row `end`.
void RepeatRowsDown(HDC dc, int32_t width, int32_t from, int32_t filled, int32_t end);
