// Copies the 16-bit back buffer onto its window. Onto a window of that depth (the phone's
// screen) it is one BitBlt. Onto any other depth the rows are widened to 32 bits here, a
// band at a time, and each band goes to the window in one BitBlt of its own format: GDI's
// own conversion of a whole screen is the slowest part of a paint and would make a
// temporary copy of what one BitBlt moves.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>

class TWindowCopier {
public:
    // Rows widened at a time: the band holds this many rows of the window's width.
    static constexpr int32_t kBandRows = 128;

    // rect of the buffer (a 5-6-5 DIB) to the same place of a window on a screen of that
    // many bits a pixel.
    void Copy(HDC screenDC, int32_t screenBits, TGdiBitmap* buffer, const RECT& rect);
    // Lets go of the band (the window's width changed, or the window is gone).
    void Reset() { Band.reset(); }

private:
    // A band of at least that width, 32 bits a pixel; none when it cannot be made.
    TGdiBitmap* BandOf(int32_t width);

    TOwned<TGdiBitmap> Band;
};

// Widens count 5-6-5 pixels to 0x00RRGGBB, each channel's top bits repeated into its low
// ones, as GDI widens them.
void Widen565Row(const uint16_t* source, uint32_t* target, int32_t count);
