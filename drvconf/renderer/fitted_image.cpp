#include "renderer/fitted_image.h"

TOwned<TGdiBitmap> StretchImage(TGdiBitmap* source, int32_t width, int32_t height) {
    if (source == nullptr || source->IsEmpty() || width <= 0 || height <= 0) {
        return nullptr;
    }
    TGdiCanvas* from = source->Canvas();
    if (from == nullptr) {
        return nullptr;
    }
    TOwned<TGdiBitmap> copy = NewDibBitmap(width, height, kPf565);
    TGdiCanvas* to = copy->Canvas();
    if (to == nullptr) {
        return nullptr;
    }
    HDC dc = to->Handle();
    // HALFTONE averages the pixels a shrink drops instead of picking every other one.
    int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin{};
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    StretchBlt(dc, 0, 0, width, height, from->Handle(), 0, 0, source->Width(), source->Height(),
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    return copy;
}

TGdiBitmap* TFittedImage::Get(TGdiBitmap* source, int32_t width, int32_t height) {
    if (source == nullptr || source->IsEmpty() ||
        (source->Width() == width && source->Height() == height)) {
        return source;
    }
    if (Copy == nullptr || Source != source || Copy->Width() != width || Copy->Height() != height) {
        Copy = StretchImage(source, width, height);
        Source = source;
    }
    return Copy != nullptr ? Copy.get() : source;
}

void TFittedImage::Reset() {
    Copy.reset();
    Source = nullptr;
}
