// Opacity blending of RGB565 pixels.
#pragma once

#include <cstdint>

// Weight of the source for an opacity 0..255: (opacity div 4) and 63; the
// destination gets 63 minus that.
inline uint32_t BlendWeight(uint8_t opacity) {
    return (opacity / 4u) & 63u;
}

inline uint16_t BlendPixel565(uint16_t src, uint16_t dst, uint32_t a) {
    uint32_t b = a ^ 63u;
    uint32_t redBlue = (((src & 0xF81Fu) * a + (dst & 0xF81Fu) * b) >> 6) & 0xF81Fu;
    uint32_t green = (((src & 0x07E0u) * a + (dst & 0x07E0u) * b) >> 6) & 0x07E0u;
    return static_cast<uint16_t>(redBlue | green);
}

// Blends count pixels of src onto dst. Pairs are done as 32-bit words; an odd last
// pixel is blended alone with the same formula.
void BlendRow565(const uint16_t* src, uint16_t* dst, int32_t count, uint8_t opacity);
