// Bitmaps drawn from skin pieces: a piece at a size of its own, and the tiles of the
// backgrounds. The skin is drawn for high resolution; a piece of another size is scaled.
#pragma once

#include "renderer/tiled_background.h"
#include "skin/skin_loader.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

// Which background pieces a tiled background is made of.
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

// A skin piece alone in an RGB565 bitmap of the given size (the surfaces it is copied onto
// are 16 bits a pixel too, so painting it is a plain copy).
TOwned<TGdiBitmap> SkinPieceBitmap(TKRVXSkinLoader* skin, const std::string& name, int32_t width,
                                   int32_t height);

// A background tiled with tile x tile background pieces, rows repeating without end.
std::unique_ptr<TTiledBackground> TiledSkinBackground(TKRVXSkinLoader* skin, int32_t tile,
                                                      TTileRows rows);
