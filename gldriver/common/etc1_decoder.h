// ETC1 texture data (GL_OES_compressed_ETC1_RGB8_texture) decoded into RGB bytes, for a
// desktop that cannot take it compressed.
#pragma once

#include <cstdint>

namespace qx_etc1 {

constexpr int kBlockBytes = 8;

// Bytes of ETC1 data for an image of width by height texels (4x4 blocks, partial blocks
// whole); -1 for a negative size.
std::int64_t ImageBytes(int width, int height);

// One 64-bit block into 4x4 texels of 3 bytes each, rows of 4 from the block's top.
void DecodeBlock(const unsigned char* block, unsigned char* rgb);

// ImageBytes(width, height) bytes of blocks into width * height texels of 3 bytes,
// rows tightly packed, the first row at the texture's t = 0.
void DecodeImage(const unsigned char* data, int width, int height, unsigned char* rgb);

} // namespace qx_etc1
