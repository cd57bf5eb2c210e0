// Two ETC1 blocks and their texels, worked out by hand from the format's description
// (GL_OES_compressed_ETC1_RGB8_texture): base colours, modifier tables, the pixel index
// bits of each texel and clamping. Texels are [row from the top][column] of RGB.
#pragma once

#include <cstdint>
#include <vector>

namespace etc1_blocks {

struct RBlock {
    const char* Name;
    unsigned char Bytes[8];
    unsigned char Rgb[4][4][3];
};

// Index bits shared by both blocks: 0x33CC holds the high bits, 0x55AA the low ones, of
// texels a..p (numbered down each column). Down columns 0 and 1 the modifiers run +a, +b,
// -a, -b; down columns 2 and 3 -b, -a, +b, +a.
const RBlock kBlocks[] = {
    {"individual colours, halves side by side",
     // R1 14, R2 1, G1 3, G2 12, B1 8, B2 5: bases (238, 51, 136) and (17, 204, 85);
     // tables 2 (9, 29) and 7 (47, 183); diff 0, flip 0.
     {0xE1, 0x3C, 0x85, 0x5C, 0x33, 0xCC, 0x55, 0xAA},
     {{{247, 60, 145}, {247, 60, 145}, {0, 21, 0}, {0, 21, 0}},
      {{255, 80, 165}, {255, 80, 165}, {0, 157, 38}, {0, 157, 38}},
      {{229, 42, 127}, {229, 42, 127}, {200, 255, 255}, {200, 255, 255}},
      {{209, 22, 107}, {209, 22, 107}, {64, 251, 132}, {64, 251, 132}}}},
    {"differential colours, halves one above the other",
     // R1' 28 with dR2 -4, G1' 4 with dG2 +2, B1' 3 with dB2 0: bases (231, 33, 24) and
     // (198, 49, 24); tables 0 (2, 8) and 4 (18, 60); diff 1, flip 1.
     {0xE4, 0x22, 0x18, 0x13, 0x33, 0xCC, 0x55, 0xAA},
     {{{233, 35, 26}, {233, 35, 26}, {223, 25, 16}, {223, 25, 16}},
      {{239, 41, 32}, {239, 41, 32}, {229, 31, 22}, {229, 31, 22}},
      {{180, 31, 6}, {180, 31, 6}, {255, 109, 84}, {255, 109, 84}},
      {{138, 0, 0}, {138, 0, 0}, {216, 67, 42}, {216, 67, 42}}}},
};

// A 6 x 3 image of the two blocks side by side: the first block's 4 columns, then 2 of
// the second's, 3 rows of each.
constexpr int kImageWidth = 6;
constexpr int kImageHeight = 3;

inline std::vector<unsigned char> ImageData() {
    std::vector<unsigned char> data;
    for (const RBlock& block : kBlocks) {
        for (unsigned char byte : block.Bytes) {
            data.push_back(byte);
        }
    }
    return data;
}

// The image's texel at column x, row y, as RGB.
inline const unsigned char* ImageTexel(int x, int y) {
    return x < 4 ? kBlocks[0].Rgb[y][x] : kBlocks[1].Rgb[y][x - 4];
}

} // namespace etc1_blocks
