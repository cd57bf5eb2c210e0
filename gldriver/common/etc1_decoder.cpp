#include "etc1_decoder.h"

#include <cstring>

namespace qx_etc1 {

namespace {

// The intensity modifiers a and b of each table codeword.
constexpr int kModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                  {18, 60}, {24, 80}, {33, 106}, {47, 183}};

int Extend4(unsigned value) {
    return static_cast<int>(value << 4 | value);
}

int Extend5(unsigned value) {
    return static_cast<int>(value << 3 | value >> 2);
}

// A 3-bit two's complement delta.
int Delta(unsigned bits) {
    return bits >= 4 ? static_cast<int>(bits) - 8 : static_cast<int>(bits);
}

unsigned char Clamp(int value) {
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

struct RSubblockColours {
    int Base[2][3];
};

RSubblockColours BaseColours(std::uint64_t bits) {
    RSubblockColours colours{};
    const bool differential = (bits >> 33 & 1) != 0;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 56 - 8 * channel; // red in bits 63..56, green 55..48, blue 47..40
        const unsigned field = static_cast<unsigned>(bits >> shift) & 0xFF;
        if (differential) {
            const unsigned first = field >> 3;
            // An overflowing sum is undefined in ETC1; it wraps here, as 5 bits do.
            const unsigned second = static_cast<unsigned>(first + Delta(field & 7)) & 31;
            colours.Base[0][channel] = Extend5(first);
            colours.Base[1][channel] = Extend5(second);
        } else {
            colours.Base[0][channel] = Extend4(field >> 4);
            colours.Base[1][channel] = Extend4(field & 15);
        }
    }
    return colours;
}

} // namespace

std::int64_t ImageBytes(int width, int height) {
    if (width < 0 || height < 0) {
        return -1;
    }
    const std::int64_t across = (static_cast<std::int64_t>(width) + 3) / 4;
    const std::int64_t down = (static_cast<std::int64_t>(height) + 3) / 4;
    return across * down * kBlockBytes;
}

void DecodeBlock(const unsigned char* block, unsigned char* rgb) {
    std::uint64_t bits = 0;
    for (int i = 0; i < kBlockBytes; ++i) {
        bits = bits << 8 | block[i];
    }
    const RSubblockColours colours = BaseColours(bits);
    const bool flipped = (bits >> 32 & 1) != 0;
    const unsigned tables[2] = {static_cast<unsigned>(bits >> 37) & 7,
                                static_cast<unsigned>(bits >> 34) & 7};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Texels are numbered down each column: a b c d, then e f g h, ...
            const int texel = x * 4 + y;
            const int subblock = (flipped ? y : x) >= 2 ? 1 : 0;
            const bool high = (bits >> (16 + texel) & 1) != 0;
            const bool low = (bits >> texel & 1) != 0;
            const int magnitude = kModifiers[tables[subblock]][low ? 1 : 0];
            const int modifier = high ? -magnitude : magnitude;
            unsigned char* out = rgb + (y * 4 + x) * 3;
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = Clamp(colours.Base[subblock][channel] + modifier);
            }
        }
    }
}

void DecodeImage(const unsigned char* data, int width, int height, unsigned char* rgb) {
    const int across = (width + 3) / 4;
    const int down = (height + 3) / 4;
    unsigned char texels[4 * 4 * 3];
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            DecodeBlock(data + (static_cast<std::int64_t>(by) * across + bx) * kBlockBytes, texels);
            // Texels of a partial block beyond the image are not kept.
            const int columns = width - bx * 4 < 4 ? width - bx * 4 : 4;
            const int rows = height - by * 4 < 4 ? height - by * 4 : 4;
            for (int row = 0; row < rows; ++row) {
                const std::int64_t y = static_cast<std::int64_t>(by) * 4 + row;
                std::memcpy(rgb + (y * width + bx * 4) * 3, texels + row * 4 * 3,
                            static_cast<std::size_t>(columns) * 3);
            }
        }
    }
}

} // namespace qx_etc1
