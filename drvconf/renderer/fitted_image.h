// An image fitted to the rectangle it is drawn in: the skin is made for the
// high-resolution screen, while a smaller screen halves the element metrics.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <cstdint>

// A new RGB565 bitmap of the given size with source stretched onto it (HALFTONE);
// none when the source is empty or the size is not positive.
TOwned<TGdiBitmap> StretchImage(TGdiBitmap* source, int32_t width, int32_t height);

class TFittedImage {
public:
    // source itself when it already has that size (or is none or empty); else a
    // stretched copy, kept until the source or the size changes.
    TGdiBitmap* Get(TGdiBitmap* source, int32_t width, int32_t height);
    void Reset();

private:
    TOwned<TGdiBitmap> Copy;
    TGdiBitmap* Source = nullptr;
};
