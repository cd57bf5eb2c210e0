#include "app/skin_pieces.h"

#include "renderer/fitted_image.h"

#include <algorithm>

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

TOwned<TGdiBitmap> SkinPieceBitmap(TKRVXSkinLoader* skin, const std::string& name, int32_t width,
                                   int32_t height) {
    const int32_t index = skin != nullptr ? skin->IndexOf(name) : -1;
    if (index >= 0) {
        const RKRVXSkinEntry& entry = skin->Entries()[static_cast<size_t>(index)];
        if (entry.Width == width && entry.Height == height) {
            // A piece of that size is the decoded image itself, turned 16-bit: nothing to copy.
            TOwned<TGdiBitmap> piece = skin->GetImage(name, kPf565);
            if (piece != nullptr && piece->Width() == width && piece->Height() == height) {
                return piece;
            }
        }
    }
    TOwned<TGdiBitmap> bitmap(NewDibBitmap(width, height, kPf565));
    TGdiCanvas* canvas = bitmap->Canvas();
    if (canvas != nullptr && canvas->Handle() != nullptr) {
        DrawSkinPiece(skin, name, canvas->Handle(), 0, 0, width, height);
    }
    return bitmap;
}

std::unique_ptr<TTiledBackground> TiledSkinBackground(TKRVXSkinLoader* skin, int32_t tile,
                                                      TTileRows rows) {
    tile = std::max(1, tile);
    // Each kind of tile is drawn from the skin once; painting copies it along its row.
    TOwned<TGdiBitmap> top = rows == TTileRows::TopThenMiddle
                                 ? SkinPieceBitmap(skin, "background-top", tile, tile)
                                 : nullptr;
    return std::make_unique<TTiledBackground>(
        std::move(top), SkinPieceBitmap(skin, "background-middle", tile, tile));
}
