// Pixel-format codes and the row arithmetic of the DIB form.
#pragma once

#include <cstdint>

// Pixel-format codes.
enum : uint8_t {
    kPfNone = 0, // none, or the device-dependent form
    kPf1 = 1,
    kPf4 = 2,
    kPf8 = 3,
    kPf555 = 4,
    kPf565 = 5,
    kPf24 = 6,
    kPf32 = 7,
    kPfBitFields = 8 // other bit-field masks
};

// Bits per pixel of each pixel-format code 0 .. 7.
inline constexpr uint8_t kFormatBits[8] = {0, 1, 4, 8, 16, 16, 24, 32};

// Highest code with that bit count (16 bits give 5); 0 when none.
inline uint8_t FormatOfBitCount(uint32_t bits) {
    for (uint8_t code = 7; code >= 1; --code) {
        if (kFormatBits[code] == bits) {
            return code;
        }
    }
    return 0;
}

// Bytes per row, rounded up to whole 32-bit words; 64-bit so no width overflows it.
inline uint64_t RowStride(int64_t width, uint32_t bits) {
    return ((static_cast<uint64_t>(width) * bits + 31) >> 3) & ~static_cast<uint64_t>(3);
}
