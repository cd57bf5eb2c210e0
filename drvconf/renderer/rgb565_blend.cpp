#include "renderer/rgb565_blend.h"

#include <cstring>

namespace {

// The same formula on both 16-bit halves of a word.
uint32_t BlendPair(uint32_t src, uint32_t dst, uint32_t a) {
    uint32_t low = BlendPixel565(static_cast<uint16_t>(src), static_cast<uint16_t>(dst), a);
    uint32_t high =
        BlendPixel565(static_cast<uint16_t>(src >> 16), static_cast<uint16_t>(dst >> 16), a);
    return low | (high << 16);
}

} // namespace

void BlendRow565(const uint16_t* src, uint16_t* dst, int32_t count, uint8_t opacity) {
    uint32_t a = BlendWeight(opacity);
    int32_t words = count / 2;
    for (int32_t i = 0; i < words; ++i) {
        uint32_t s;
        uint32_t d;
        std::memcpy(&s, src + 2 * i, sizeof(s)); // rows may start at an odd pixel
        std::memcpy(&d, dst + 2 * i, sizeof(d));
        d = BlendPair(s, d, a);
        std::memcpy(dst + 2 * i, &d, sizeof(d));
    }
    if (count % 2 != 0) {
        dst[count - 1] = BlendPixel565(src[count - 1], dst[count - 1], a);
    }
}
