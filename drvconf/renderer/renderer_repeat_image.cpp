#include "renderer/renderer_repeat_image.h"

#include <algorithm>

TRendererRepeatImage::TRendererRepeatImage(TParent parent, int32_t left, int32_t top, int32_t width,
                                           int32_t height, const std::string& imageName,
                                           uint32_t direction)
    : TRenderer(parent, left, top, width, height, ""), RepeatDirection(direction), Tile(imageName) {
}

void TRendererRepeatImage::SetImage(TOwned<TGdiBitmap> image) {
    FittedTile.Reset();
    Tile = TNamedImage(std::move(image));
    Invalidate();
}

void TRendererRepeatImage::Paint(HDC dc, const RECT& rect) {
    TGdiBitmap* image = Tile.Get(Host());
    if (image == nullptr || image->IsEmpty()) {
        return;
    }
    const int32_t width = Width();
    const int32_t height = Height();
    // The tile's size across the direction it repeats in follows the element.
    int32_t tileWidth = image->Width();
    int32_t tileHeight = image->Height();
    if (RepeatDirection == kRepeatHorizontal) {
        tileHeight = height;
        tileWidth = std::max(1, image->Width() * height / image->Height());
    } else if (RepeatDirection == kRepeatVertical) {
        tileWidth = width;
        tileHeight = std::max(1, image->Height() * width / image->Width());
    }
    TGdiBitmap* tile = FittedTile.Get(image, tileWidth, tileHeight);
    if (tile == nullptr || tile->Canvas() == nullptr || tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    HDC tileDC = tile->Canvas()->Handle();
    int32_t tw = tile->Width();
    int32_t th = tile->Height();
    // Only the tiles that meet the rectangle being painted.
    int32_t firstX = std::max<int32_t>(0, rect.left) / tw * tw;
    int32_t firstY = std::max<int32_t>(0, rect.top) / th * th;
    int32_t right = std::min<int32_t>(rect.right, width);
    int32_t bottom = std::min<int32_t>(rect.bottom, height);
    for (int32_t y = firstY; y < bottom; y += th) {
        for (int32_t x = firstX; x < right; x += tw) {
            BitBlt(dc, x, y, std::min(tw, width - x), std::min(th, height - y), tileDC, 0, 0,
                   SRCCOPY);
        }
    }
}
