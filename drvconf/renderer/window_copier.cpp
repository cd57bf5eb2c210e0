#include "renderer/window_copier.h"

#include "support/pixel_format.h"

#include <algorithm>
#include <iterator>

namespace {

bool SameDepth(int32_t screenBits, const TGdiBitmap* buffer) {
    const uint8_t format = buffer->GetPixelFormat();
    return format < std::size(kFormatBits) && kFormatBits[format] == screenBits;
}

// Pixel row `row` (0 = top) of a DIB, without the flush ScanLine makes on every call.
uint8_t* RowOf(TGdiBitmap* bitmap, int32_t row) {
    const BITMAPINFO* info = bitmap->Info();
    const int32_t memoryRow = info->bmiHeader.biHeight > 0 ? bitmap->Height() - row - 1 : row;
    return bitmap->Bits() + static_cast<size_t>(memoryRow) * bitmap->Stride();
}

bool IsDib(TGdiBitmap* bitmap, uint8_t format) {
    return bitmap != nullptr && !bitmap->IsEmpty() && bitmap->GetPixelFormat() == format &&
           bitmap->Bits() != nullptr && bitmap->Info() != nullptr;
}

} // namespace

void Widen565Row(const uint16_t* source, uint32_t* target, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = source[i];
        const uint32_t r = (p >> 8 & 0xF8) | (p >> 13);
        const uint32_t g = (p >> 3 & 0xFC) | (p >> 9 & 0x03);
        const uint32_t b = (p << 3 & 0xF8) | (p >> 2 & 0x07);
        target[i] = r << 16 | g << 8 | b;
    }
}

TGdiBitmap* TWindowCopier::BandOf(int32_t width) {
    if (Band == nullptr || Band->Width() < width) {
        Band.reset(); // the old one goes before the new one is made
        Band = NewDibBitmap(width, kBandRows, kPf32);
    }
    return IsDib(Band.get(), kPf32) && Band->Canvas() != nullptr ? Band.get() : nullptr;
}

void TWindowCopier::Copy(HDC screenDC, int32_t screenBits, TGdiBitmap* buffer, const RECT& rect) {
    TGdiCanvas* canvas = buffer->Canvas();
    HDC bufferDC = canvas != nullptr ? canvas->Handle() : nullptr;
    const int32_t w = rect.right - rect.left;
    if (bufferDC == nullptr || w <= 0 || rect.bottom <= rect.top) {
        return;
    }
    TGdiBitmap* band =
        SameDepth(screenBits, buffer) || !IsDib(buffer, kPf565) ? nullptr : BandOf(buffer->Width());
    if (band == nullptr) {
        BitBlt(screenDC, rect.left, rect.top, w, rect.bottom - rect.top, bufferDC, rect.left,
               rect.top, SRCCOPY);
        return;
    }
    // Only whole rows of the buffer are read.
    const int32_t left = std::max<int32_t>(rect.left, 0);
    const int32_t right = std::min<int32_t>(rect.right, buffer->Width());
    const int32_t top = std::max<int32_t>(rect.top, 0);
    const int32_t bottom = std::min<int32_t>(rect.bottom, buffer->Height());
    if (left >= right || top >= bottom) {
        return;
    }
    HDC bandDC = band->Canvas()->Handle();
    GdiFlush(); // what GDI drew into the buffer is there, and the band is free again
    for (int32_t y = top; y < bottom; y += kBandRows) {
        const int32_t rows = std::min<int32_t>(kBandRows, bottom - y);
        for (int32_t r = 0; r < rows; ++r) {
            const auto* source = reinterpret_cast<const uint16_t*>(RowOf(buffer, y + r)) + left;
            auto* target = reinterpret_cast<uint32_t*>(RowOf(band, r)) + left;
            Widen565Row(source, target, right - left);
        }
        BitBlt(screenDC, left, y, right - left, rows, bandDC, left, 0, SRCCOPY);
        GdiFlush();
    }
}
