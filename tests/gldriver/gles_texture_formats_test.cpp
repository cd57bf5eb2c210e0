// The texture formats the GLES libraries decode themselves, without GL: ETC1 blocks
// against texels worked out by hand, and the sizes of paletted data.
#include "etc1_blocks.h"
#include "etc1_decoder.h"
#include "paletted_texture.h"

#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Etc1, BlocksDecodeToTheTexelsWorkedOutByHand) {
    for (const etc1_blocks::RBlock& block : etc1_blocks::kBlocks) {
        SCOPED_TRACE(block.Name);
        unsigned char rgb[4][4][3] = {};
        qx_etc1::DecodeBlock(block.Bytes, &rgb[0][0][0]);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(rgb[y][x][c], block.Rgb[y][x][c])
                        << "row " << y << " column " << x << " channel " << c;
                }
            }
        }
    }
}

TEST(Etc1, AnImageOfPartialBlocksKeepsOnlyItsOwnTexels) {
    const std::vector<unsigned char> data = etc1_blocks::ImageData();
    const int w = etc1_blocks::kImageWidth, h = etc1_blocks::kImageHeight;
    ASSERT_EQ(qx_etc1::ImageBytes(w, h), static_cast<std::int64_t>(data.size()));
    // Room for the image and a tail that must stay as it was.
    std::vector<unsigned char> rgb(w * h * 3 + 16, 0x5A);
    qx_etc1::DecodeImage(data.data(), w, h, rgb.data());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(rgb[(y * w + x) * 3 + c], etc1_blocks::ImageTexel(x, y)[c])
                    << "row " << y << " column " << x;
            }
        }
    }
    for (std::size_t i = w * h * 3; i < rgb.size(); ++i) {
        EXPECT_EQ(rgb[i], 0x5A) << "written beyond the image at " << i;
    }
}

TEST(Etc1, ImageBytesCountWholeBlocks) {
    const struct {
        int Width, Height;
        std::int64_t Bytes;
    } cases[] = {{0, 0, 0},   {1, 1, 8},   {4, 4, 8},
                 {5, 4, 16},  {6, 3, 16},  {8, 8, 32},
                 {-1, 4, -1}, {4, -1, -1}, {16384, 16384, std::int64_t{16384} * 16384 / 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        EXPECT_EQ(qx_etc1::ImageBytes(c.Width, c.Height), c.Bytes);
    }
}

// The palette, then each level's indices with no padding but a last pad nibble.
TEST(Paletted, DataHoldsThePaletteAndEveryLevelsIndices) {
    const struct {
        GLenum Format;
        int Width, Height, Levels;
        std::int64_t Bytes;
    } cases[] = {
        {GL_PALETTE4_RGB8_OES, 4, 2, 3, 16 * 3 + 4 + 1 + 1},
        {GL_PALETTE4_RGB5_A1_OES, 1, 4, 1, 16 * 2 + 2},
        {GL_PALETTE4_RGBA8_OES, 1, 1, 1, 16 * 4 + 1},
        {GL_PALETTE8_RGBA8_OES, 1, 1, 1, 256 * 4 + 1},
        {GL_PALETTE8_R5_G6_B5_OES, 8, 4, 4, 256 * 2 + 32 + 8 + 2 + 1},
        {GL_PALETTE8_RGB8_OES, 2, 2, 5, 256 * 3 + 4 + 1 + 1 + 1 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Format << std::dec << " " << c.Width
                                        << " x " << c.Height << ", " << c.Levels << " levels");
        const qx_paletted::RFormat* format = qx_paletted::Find(c.Format);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(qx_paletted::DataBytes(*format, c.Width, c.Height, c.Levels), c.Bytes);
    }
    EXPECT_EQ(qx_paletted::Find(GL_ETC1_RGB8_OES), nullptr);
}

} // namespace
