#include "renderer/renderer_repeat_image.h"

#include "renderer/renderer_app.h"

#include <algorithm>

TRendererRepeatImage::TRendererRepeatImage(TRendererBase* parent, int32_t left, int32_t top,
                                           int32_t width, int32_t height,
                                           const std::string& imageName, uint32_t direction)
    : TRenderer(parent, left, top, width, height, ""), Direction(direction) {
    if (App != nullptr) {
        Image.reset(App->CreateImage(imageName));
    }
}

void TRendererRepeatImage::SetImage(TGdiBitmap* image) {
    Tile.Reset();
    Image.reset(image);
    Invalidate();
}

void TRendererRepeatImage::Paint(HDC dc, const RECT& rect) {
    if (Image == nullptr || Image->IsEmpty()) {
        return;
    }
    // The tile's size across the direction it repeats in follows the element.
    int32_t tileWidth = Image->Width();
    int32_t tileHeight = Image->Height();
    if (Direction == kRepeatHorizontal) {
        tileHeight = Height;
        tileWidth = std::max(1, Image->Width() * Height / Image->Height());
    } else if (Direction == kRepeatVertical) {
        tileWidth = Width;
        tileHeight = std::max(1, Image->Height() * Width / Image->Width());
    }
    TGdiBitmap* tile = Tile.Get(Image.get(), tileWidth, tileHeight);
    if (tile == nullptr || tile->Canvas() == nullptr || tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    HDC tileDC = tile->Canvas()->Handle();
    int32_t tw = tile->Width();
    int32_t th = tile->Height();
    // Only the tiles that meet the rectangle being painted.
    int32_t firstX = std::max<int32_t>(0, rect.left) / tw * tw;
    int32_t firstY = std::max<int32_t>(0, rect.top) / th * th;
    int32_t right = std::min<int32_t>(rect.right, Width);
    int32_t bottom = std::min<int32_t>(rect.bottom, Height);
    for (int32_t y = firstY; y < bottom; y += th) {
        for (int32_t x = firstX; x < right; x += tw) {
            BitBlt(dc, x, y, std::min(tw, Width - x), std::min(th, Height - y), tileDC, 0, 0,
                   SRCCOPY);
        }
    }
}
