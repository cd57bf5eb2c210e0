// libgles_cm's texture formats and draw texture on a real desktop context: every
// paletted format with its mip levels and ETC1, read back from the desktop's texture;
// glDrawTex*OES with crop rectangles, window coordinates and depth, read back from the
// window; and the ES errors of bad calls, which upload and draw nothing.
#include "etc1_blocks.h"
#include "gles_test_window.h"
#include "guarded_bytes.h"
#include "surface_pixels.h"

#include <GLES/gl.h>
#define GL_GLEXT_PROTOTYPES // the draw-texture entry points
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Sends textures and draws through the library's ES entry points, then reads the result back with
// DesktopTextureLevel, Pixel or Depth. The paletted input and the texels expected from it both
// come from kLevels: PalettedData packs its indices into bytes and Expected turns the same indices
// into colours, so the two must change together. Fixture tests start with a current context, a
// cleared window, a bound texture and an empty error queue; GlesCmDrawTexture adds a small image
// whose texels all differ. The last test uses no fixture and needs the thread to have no current
// context.
constexpr int kSize = 64;
// 1.0 in 16.16. A whole number times kOne is its fixed value, as 10 * kOne is 0xA0000; from 32768
// up the product no longer fits a GLfixed.
constexpr GLfixed kOne = 0x10000;
constexpr GLenum kDepthComponent = 0x1902; // the desktop's, to read depth back

// Red is the lowest byte, so opaque black is 0xFF000000 and opaque green 0xFF00FF00, the texts the
// window checks compare with. Channels must lie in 0 to 255, or their bits spill into the next
// one.
std::uint32_t Rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | g << 8 | b << 16 | a << 24;
}

float Depth(int x, int y) {
    // No depth is negative, so if the read fails and writes nothing, the -1 fails the comparison
    // instead of passing as a depth.
    float depth = -1;
    glReadPixels(x, y, 1, 1, kDepthComponent, GL_FLOAT, &depth);
    return depth;
}

class GlesCmTexture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown.
        ASSERT_TRUE(Window.Ready()) << "no desktop GL context";
        glViewport(0, 0, kSize, kSize);
        glClearColorx(0, 0, 0, kOne);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glGenTextures(1, &Texture);
        glBindTexture(GL_TEXTURE_2D, Texture);
        // Drains errors left by the setup, so that the first glGetError of a test reports only
        // that test's calls.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Runs before Window is destroyed, while the context that owns the texture still exists. If
    // SetUp stopped early, Texture is still 0, a name glDeleteTextures ignores.
    void TearDown() override { glDeleteTextures(1, &Texture); }
    TGlesTestWindow Window{kSize, kSize};
    GLuint Texture = 0;
};

// One paletted format: its palette entries for red, green and a blue that is transparent
// where the format has alpha, as the format lays them out.
struct RPalettedCase {
    GLenum Format;
    // 4 or 8. It gives both the palette's length, 1 << IndexBits entries, and the packing: two
    // indices to a byte or one.
    int IndexBits;
    int EntryBytes;
    // Three entries of EntryBytes each, in the order red, green, blue; PalettedData spreads them
    // over the palette.
    std::vector<unsigned char> Entries;
    // Also decides what an all-zero entry reads back as: transparent black with alpha, opaque
    // black without.
    bool Alpha;
};

// The first case also serves the bad-call and no-context tests. Its data is 16 entries of 3 bytes,
// then 4 + 1 + 1 bytes of indices: 54 bytes.
const RPalettedCase kPalettedCases[] = {
    {GL_PALETTE4_RGB8_OES, 4, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}, false},
    {GL_PALETTE4_RGBA8_OES, 4, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0}, true},
    // 16-bit entries in the machine's order: 0xF800, 0x07E0, 0x001F.
    {GL_PALETTE4_R5_G6_B5_OES, 4, 2, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, false},
    // 0xF00F, 0x0F0F, 0x00F0.
    {GL_PALETTE4_RGBA4_OES, 4, 2, {0x0F, 0xF0, 0x0F, 0x0F, 0xF0, 0x00}, true},
    // 0xF801, 0x07C1, 0x003E.
    {GL_PALETTE4_RGB5_A1_OES, 4, 2, {0x01, 0xF8, 0xC1, 0x07, 0x3E, 0x00}, true},
    {GL_PALETTE8_RGB8_OES, 8, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}, false},
    {GL_PALETTE8_RGBA8_OES, 8, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0}, true},
    {GL_PALETTE8_R5_G6_B5_OES, 8, 2, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, false},
    {GL_PALETTE8_RGBA4_OES, 8, 2, {0x0F, 0xF0, 0x0F, 0x0F, 0xF0, 0x00}, true},
    {GL_PALETTE8_RGB5_A1_OES, 8, 2, {0x01, 0xF8, 0xC1, 0x07, 0x3E, 0x00}, true},
};

// The levels of every case: 4 x 2, 2 x 1 and 1 x 1, as palette indices, rows from t = 0.
// The index kLast stands for the palette's last entry (15 or 255); entry 0 stays zero.
constexpr int kLast = -1;
// The two rows of level 0 differ, so swapped rows show in the read-back. The 1 x 1 level has an
// odd number of texels, which leaves half a byte over in the 4-bit formats.
const std::vector<std::vector<int>> kLevels = {{1, 2, kLast, 0, kLast, 0, 1, 2}, {2, kLast}, {1}};
// Widths and heights go with kLevels by position: their product must be the number of indices in
// that level.
const int kLevelWidths[] = {4, 2, 1};
const int kLevelHeights[] = {2, 1, 1};

// Lays the data out as the extension wants it: the whole palette first, then the indices of the
// levels from largest to smallest. With 8-bit indices and 4-byte entries that is 1024 bytes of
// palette and 8 + 2 + 1 of indices, 1035 in all.
std::vector<unsigned char> PalettedData(const RPalettedCase& c) {
    const int entries = 1 << c.IndexBits;
    std::vector<unsigned char> data(static_cast<std::size_t>(entries) * c.EntryBytes, 0);
    // Using the last entry, 15 or 255, shows that an index is decoded with all its bits. The
    // entries not named here stay zero.
    const int places[] = {1, 2, entries - 1};
    for (int i = 0; i < 3; ++i) {
        for (int b = 0; b < c.EntryBytes; ++b) {
            data[places[i] * c.EntryBytes + b] = c.Entries[i * c.EntryBytes + b];
        }
    }
    for (const std::vector<int>& level : kLevels) {
        // The count restarts with the level, so a level begins on a byte of its own. In a 4-bit
        // format the 1 x 1 level becomes 0x10, its low nibble unused.
        for (std::size_t i = 0; i < level.size(); ++i) {
            const int index = level[i] == kLast ? entries - 1 : level[i];
            if (c.IndexBits == 8) {
                data.push_back(static_cast<unsigned char>(index));
            } else if (i % 2 == 0) {
                data.push_back(static_cast<unsigned char>(index << 4)); // first in the high nibble
            } else {
                // An odd texel joins the byte its left neighbour pushed. Level 0 in 4 bits, 1 2 15
                // 0 and 15 0 1 2, becomes 0x12 0xF0 0xF0 0x12, and level 1, 2 15, becomes 0x2F.
                data.back() = static_cast<unsigned char>(data.back() | index);
            }
        }
    }
    return data;
}

// Takes an index as kLevels writes it, before kLast is replaced by 15 or 255, so the blue of the
// last entry falls to the default case for both index sizes.
std::uint32_t Expected(int index, bool alpha) {
    switch (index) {
    case 0:
        return Rgba(0, 0, 0, alpha ? 0 : 255);
    case 1:
        return Rgba(255, 0, 0, 255);
    case 2:
        return Rgba(0, 255, 0, 255);
    default:
        return Rgba(0, 0, 255, alpha ? 0 : 255);
    }
}

TEST_F(GlesCmTexture, EveryPalettedFormatUploadsEachMipLevelItHolds) {
    for (const RPalettedCase& c : kPalettedCases) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << c.Format);
        // Ends where reading stops being allowed: a decoder reading too far crashes.
        const TGuardedBytes data(PalettedData(c));
        // For paletted data the level argument is zero or negative and tells how many levels
        // follow the base: -2 means levels 0, 1 and 2 in one call. Width and height are those of
        // level 0.
        glCompressedTexImage2D(GL_TEXTURE_2D, -2, c.Format, 4, 2, 0, data.Size(), data.Data());
        // Fatal, since after a failed upload the read-back would show whatever the texture held
        // before.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            const RDesktopLevel got = DesktopTextureLevel(level);
            ASSERT_EQ(got.Width, kLevelWidths[level]);
            ASSERT_EQ(got.Height, kLevelHeights[level]);
            for (std::size_t i = 0; i < kLevels[level].size(); ++i) {
                // Compared as hex text, so a failure prints the channels. Texels run row by row
                // from t = 0, the order in which kLevels lists them.
                EXPECT_EQ(Hex(got.Rgba[i]), Hex(Expected(kLevels[level][i], c.Alpha)))
                    << "texel " << i;
            }
        }
        // The desktop reports width 0 for a level that was never defined.
        EXPECT_EQ(DesktopTextureLevel(3).Width, 0) << "no level beyond the data's";
    }
}

TEST_F(GlesCmTexture, Etc1UploadsTheTexelsWorkedOutByHand) {
    const TGuardedBytes data(etc1_blocks::ImageData());
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, etc1_blocks::kImageWidth,
                           etc1_blocks::kImageHeight, 0, data.Size(), data.Data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const RDesktopLevel got = DesktopTextureLevel(0);
    ASSERT_EQ(got.Width, etc1_blocks::kImageWidth);
    ASSERT_EQ(got.Height, etc1_blocks::kImageHeight);
    for (int y = 0; y < got.Height; ++y) {
        for (int x = 0; x < got.Width; ++x) {
            const unsigned char* rgb = etc1_blocks::ImageTexel(x, y);
            // ETC1 stores no alpha, so texels must read back opaque.
            EXPECT_EQ(Hex(got.Rgba[y * got.Width + x]), Hex(Rgba(rgb[0], rgb[1], rgb[2], 255)))
                << "row " << y << " column " << x;
        }
    }
}

TEST_F(GlesCmTexture, CompressedFormatsAndExtensionsNameWhatTheLibraryDecodes) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // Ten paletted formats and ETC1. The list may hold more, so this is a lower bound.
    ASSERT_GE(count, 11);
    // One element more than the count, filled with a marker: if the query writes past the count,
    // the marker is lost.
    std::vector<GLint> formats(count + 1, -7);
    glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    EXPECT_EQ(formats[count], -7) << "as many as the count says";
    for (const RPalettedCase& c : kPalettedCases) {
        // Exactly once: a format missing from the list and one listed twice both fail.
        EXPECT_EQ(std::count(formats.begin(), formats.end(), static_cast<GLint>(c.Format)), 1)
            << std::hex << c.Format;
    }
    EXPECT_EQ(std::count(formats.begin(), formats.end(), GL_ETC1_RGB8_OES), 1);

    GLfixed fixedCount = 0;
    glGetFixedv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &fixedCount);
    // A count is a number, so the fixed-point query scales it: 11 would come back as 0xB0000. The
    // formats below are enums and must come back as they are.
    EXPECT_EQ(fixedCount, count * kOne);
    GLfloat floatCount = 0;
    glGetFloatv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &floatCount);
    EXPECT_EQ(floatCount, static_cast<GLfloat>(count));
    std::vector<GLfixed> fixedFormats(count, 0);
    glGetFixedv(GL_COMPRESSED_TEXTURE_FORMATS, fixedFormats.data());
    // The end is moved back by one to leave out the marker element.
    EXPECT_EQ(fixedFormats, std::vector<GLfixed>(formats.begin(), formats.end() - 1))
        << "enums, not scaled";

    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    for (const char* name : {"GL_OES_compressed_paletted_texture",
                             "GL_OES_compressed_ETC1_RGB8_texture", "GL_OES_draw_texture"}) {
        // Spaces around both the list and the name make this a whole-word search, so a longer name
        // that merely contains this one does not count.
        EXPECT_NE((" " + extensions + " ").find(std::string(" ") + name + " "), std::string::npos)
            << name;
    }
}

// A 4 x 4 texture whose texel (s, t) is red 40 + 50 s, green 40 + 50 t.
std::uint32_t Texel(int s, int t) {
    // With s and t from 0 to 3 the channels run from 40 to 190: no two texels are alike, and none
    // can be taken for the black background.
    return Rgba(40 + 50 * s, 40 + 50 * t, 0, 255);
}

class GlesCmDrawTexture : public GlesCmTexture {
protected:
    void SetUp() override {
        GlesCmTexture::SetUp();
        std::vector<std::uint32_t> texels;
        for (int t = 0; t < 4; ++t) {
            for (int s = 0; s < 4; ++s) {
                texels.push_back(Texel(s, t));
            }
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Only level 0 is uploaded and the default minifying filter wants mipmaps, so without this
        // the texture would be incomplete and not be applied. Nearest filtering also keeps the
        // colours exact, with no blend of neighbours.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Makes the pixel the texel itself, whatever the current colour is.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override {
        glDisable(GL_TEXTURE_2D);
        GlesCmTexture::TearDown();
    }
    // Sets the rectangle of the texture bound at the time. u and v are a corner in texels; a
    // negative w or h runs from that corner the other way.
    static void Crop(GLint u, GLint v, GLint w, GLint h) {
        const GLint rect[] = {u, v, w, h};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, rect);
    }
};

TEST_F(GlesCmDrawTexture, EveryEntryPointDrawsTheCropRectangleTexelForPixel) {
    // The inner 2 x 2 texels: a draw that ignored the rectangle or started at texel 0 would show
    // other colours.
    Crop(1, 1, 2, 2);
    // Each draws 2 x 2 pixels at (8 i + 2, 10).
    const std::function<void(int)> draws[] = {
        [](int x) { glDrawTexsOES(static_cast<GLshort>(x), 10, 0, 2, 2); },
        [](int x) { glDrawTexiOES(x, 10, 0, 2, 2); },
        [](int x) { glDrawTexxOES(x * kOne, 10 * kOne, 0, 2 * kOne, 2 * kOne); },
        [](int x) { glDrawTexfOES(static_cast<GLfloat>(x), 10, 0, 2, 2); },
        [](int x) {
            // The array forms take x, y, z, width and height in this order.
            const GLshort c[] = {static_cast<GLshort>(x), 10, 0, 2, 2};
            glDrawTexsvOES(c);
        },
        [](int x) {
            const GLint c[] = {x, 10, 0, 2, 2};
            glDrawTexivOES(c);
        },
        [](int x) {
            // All five values are fixed-point here, sizes included. The largest x, 58, is still
            // far within 16.16.
            const GLfixed c[] = {x * kOne, 10 * kOne, 0, 2 * kOne, 2 * kOne};
            glDrawTexxvOES(c);
        },
        [](int x) {
            const GLfloat c[] = {static_cast<GLfloat>(x), 10, 0, 2, 2};
            glDrawTexfvOES(c);
        },
    };
    for (int i = 0; i < 8; ++i) {
        // Positions run from 2 to 58 in steps of 8, so the rectangles leave six untouched columns
        // between them and the last ends inside the 64-pixel window.
        draws[i](8 * i + 2);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "entry point " << i);
        const int x = 8 * i + 2;
        // Window y grows upward with t: the lower row of pixels shows t = 1, the one above it t =
        // 2.
        EXPECT_EQ(Hex(Pixel(x, 10)), Hex(Texel(1, 1)));
        EXPECT_EQ(Hex(Pixel(x + 1, 10)), Hex(Texel(2, 1)));
        EXPECT_EQ(Hex(Pixel(x, 11)), Hex(Texel(1, 2)));
        EXPECT_EQ(Hex(Pixel(x + 1, 11)), Hex(Texel(2, 2)));
        // The neighbours must still have the clear colour, which catches a rectangle drawn a pixel
        // too wide or out of place.
        EXPECT_EQ(Hex(Pixel(x - 1, 10)), "FF000000") << "left of the rectangle";
        EXPECT_EQ(Hex(Pixel(x + 2, 11)), "FF000000") << "right of the rectangle";
        EXPECT_EQ(Hex(Pixel(x, 12)), "FF000000") << "above the rectangle";
    }
    GLint rect[4] = {};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, rect);
    EXPECT_EQ(std::vector<GLint>(rect, rect + 4), (std::vector<GLint>{1, 1, 2, 2}));
}

TEST_F(GlesCmDrawTexture, TheCropRectangleStretchesAndAReversedOneMirrors) {
    // Texels 1 and 2 of row 0, each 2 x 2 pixels; then the same row right to left.
    Crop(1, 0, 2, 1);
    glDrawTexiOES(10, 10, 0, 4, 2);
    // Starts at the right edge of texel 2 and runs left by two texels. The centre of the first of
    // four pixels falls at 3 - 0.25 = 2.75, in texel 2, and that of the last at 1.25, in texel 1.
    Crop(3, 0, -2, 1);
    glDrawTexiOES(30, 10, 0, 4, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const int columns[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i);
        EXPECT_EQ(Hex(Pixel(10 + i, 10)), Hex(Texel(columns[i], 0)));
        EXPECT_EQ(Hex(Pixel(10 + i, 11)), Hex(Texel(columns[i], 0)));
        EXPECT_EQ(Hex(Pixel(30 + i, 11)), Hex(Texel(columns[3 - i], 0))) << "mirrored";
    }
    // Per texture: a second texture has its own rectangle, (0, 0, 0, 0) at first.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // Filled with -1, so that the zeros expected below can only come from the query.
    GLfixed rect[4] = {-1, -1, -1, -1};
    glGetTexParameterxv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, rect);
    EXPECT_EQ(std::vector<GLfixed>(rect, rect + 4), (std::vector<GLfixed>{0, 0, 0, 0}));
    glBindTexture(GL_TEXTURE_2D, Texture);
    GLfloat mine[4] = {};
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, mine);
    // The last rectangle set on this texture, kept while the other was bound, with its negative
    // width intact.
    EXPECT_EQ(std::vector<GLfloat>(mine, mine + 4), (std::vector<GLfloat>{3, 0, -2, 1}));
    glDeleteTextures(1, &other);
}

TEST_F(GlesCmDrawTexture, PositionsAreWindowCoordinatesWhateverTheTransform) {
    Crop(0, 0, 1, 1);
    // A draw placed relative to this viewport would land at (36, 20) instead of (20, 12).
    glViewport(16, 8, 40, 40);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glRotatex(30 * kOne, 0, 0, kOne);
    glMatrixMode(GL_TEXTURE);
    // With the texture matrix applied, the rectangle would pick its texels from scaled
    // coordinates.
    glScalex(2 * kOne, 3 * kOne, kOne);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatex(5 * kOne, 0, 0);
    // Copies taken before the draw. They are compared for exact equality later, so the matrices
    // must come back without any rounding.
    GLfloat projection[16], texture[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_TEXTURE_MATRIX, texture);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glMultiTexCoord4x(GL_TEXTURE0, kOne / 2, kOne / 4, 0, kOne);
    // Lit, the rectangle would be dark: it takes the texture's colour (and the current one).
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    // Culls polygons of either facing, so a rectangle drawn as polygons with culling still on
    // would not appear.
    glCullFace(GL_FRONT_AND_BACK);

    // One texel stretched over the pixels 20 to 22 by 12 to 14; the checks read two opposite
    // corners and the columns just outside.
    glDrawTexiOES(20, 12, 0, 3, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Hex(Pixel(20, 12)), Hex(Texel(0, 0)));
    EXPECT_EQ(Hex(Pixel(22, 14)), Hex(Texel(0, 0)));
    EXPECT_EQ(Hex(Pixel(23, 12)), "FF000000");
    EXPECT_EQ(Hex(Pixel(19, 12)), "FF000000");

    // Everything the program had set is as it was.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The last mode set before the draw; a program's next matrix call would otherwise change
    // another matrix.
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(std::vector<GLfloat>(after, after + 16),
              std::vector<GLfloat>(modelview, modelview + 16));
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    EXPECT_EQ(std::vector<GLfloat>(after, after + 16),
              std::vector<GLfloat>(projection, projection + 16));
    glGetFloatv(GL_TEXTURE_MATRIX, after);
    EXPECT_EQ(std::vector<GLfloat>(after, after + 16), std::vector<GLfloat>(texture, texture + 16));
    GLfloat coords[4] = {};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords);
    // Halves and quarters are exact in both 16.16 and float, so plain equality holds.
    EXPECT_EQ(std::vector<GLfloat>(coords, coords + 4), (std::vector<GLfloat>{0.5f, 0.25f, 0, 1}));
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(GlesCmDrawTexture, DepthIsZThroughTheDepthRange) {
    glDisable(GL_TEXTURE_2D);
    glColor4x(0, kOne, 0, kOne);
    // Depth is written only while the depth test is on, and GL_ALWAYS lets the write through
    // whatever depth is already there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    // Maps z in 0 to 1 onto 0.25 + 0.5 * z, so 0.25 gives 0.375. A z outside that range is clamped
    // first: -3 gives 0.25 and 4 gives 0.75.
    glDepthRangef(0.25f, 0.75f);
    const struct {
        GLfloat Z;
        float Depth;
    } cases[] = {{0.0f, 0.25f},  {0.5f, 0.5f},  {1.0f, 0.75f},
                 {-3.0f, 0.25f}, {4.0f, 0.75f}, {0.25f, 0.375f}};
    int x = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.Z);
        glDrawTexfOES(static_cast<GLfloat>(x), 20, c.Z, 4, 4);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(Hex(Pixel(x + 1, 21)), "FF00FF00") << "without a texture, the current colour";
        // The tolerance allows for the rounding of the depth buffer; a step of a 16-bit one is
        // about 0.000015.
        EXPECT_NEAR(Depth(x + 1, 21), c.Depth, 1e-4);
        // Six 4-pixel squares from x = 2 to x = 42, apart from each other so that no draw covers
        // an earlier one.
        x += 8;
    }
    glDepthRangef(0, 1);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(GlesCmTexture, BadCallsRaiseTheirErrorAndChangeNothing) {
    const RPalettedCase& format = kPalettedCases[0];
    const std::vector<unsigned char> bytes = PalettedData(format);
    const GLsizei size = static_cast<GLsizei>(bytes.size());
    const TGuardedBytes data(bytes);
    // The same data without its last byte, guarded at its own end, so reading the full size from
    // it would run past the end.
    const TGuardedBytes shortData(std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    const std::vector<unsigned char> etc1 = etc1_blocks::ImageData();
    // A good upload first: it shows that the arguments the cases vary are valid, and gives the 4 x
    // 2 texture that must survive them.
    glCompressedTexImage2D(GL_TEXTURE_2D, -2, format.Format, 4, 2, 0, size, data.Data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The bytes parameter hides the vector of that name. For this format level -2 needs 54 bytes
    // and level -1 only 53, so the same data is one byte too long for two levels.
    const auto paletted = [&](GLint level, GLsizei w, GLsizei h, GLint border, GLsizei bytes,
                              const void* from) {
        glCompressedTexImage2D(GL_TEXTURE_2D, level, format.Format, w, h, border, bytes, from);
    };
    const struct {
        const char* Name;
        std::function<void()> Call;
        GLenum Error;
    } cases[] = {
        {"a positive level", [&] { paletted(1, 4, 2, 0, size, data.Data()); }, GL_INVALID_VALUE},
        {"more levels than the largest texture has",
         [&] { paletted(-15, 4, 2, 0, size, data.Data()); }, GL_INVALID_VALUE},
        {"a width that is no power of two", [&] { paletted(-2, 3, 2, 0, size, data.Data()); },
         GL_INVALID_VALUE},
        {"a negative height", [&] { paletted(-2, 4, -2, 0, size, data.Data()); }, GL_INVALID_VALUE},
        {"wider than the desktop's largest texture",
         [&] { paletted(0, 1 << 20, 2, 0, size, data.Data()); }, GL_INVALID_VALUE},
        {"a border", [&] { paletted(-2, 4, 2, 1, size, data.Data()); }, GL_INVALID_VALUE},
        {"data a byte short of the levels",
         [&] { paletted(-2, 4, 2, 0, shortData.Size(), shortData.Data()); }, GL_INVALID_VALUE},
        {"data a byte longer than the levels", [&] { paletted(-1, 4, 2, 0, size, data.Data()); },
         GL_INVALID_VALUE},
        {"a target other than GL_TEXTURE_2D",
         [&] { glCompressedTexImage2D(0x8513, -2, format.Format, 4, 2, 0, size, data.Data()); },
         GL_INVALID_ENUM},
        {"a paletted sub-image",
         [&] {
             glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 2, format.Format, size,
                                       data.Data());
         },
         GL_INVALID_OPERATION},
        {"ETC1 data of the wrong size",
         [&] {
             glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 8, 4, 0,
                                    static_cast<GLsizei>(etc1.size()) - 1, etc1.data());
         },
         GL_INVALID_VALUE},
        {"an ETC1 sub-image",
         [&] {
             // 8 bytes are exactly one 4 x 4 block, so the size is not what gets refused.
             glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_ETC1_RGB8_OES, 8,
                                       etc1.data());
         },
         GL_INVALID_OPERATION},
        {"a crop rectangle of another target",
         [] {
             const GLint rect[] = {0, 0, 1, 1};
             glTexParameteriv(0x8513, GL_TEXTURE_CROP_RECT_OES, rect);
         },
         GL_INVALID_ENUM},
        {"draw texture of no width", [] { glDrawTexiOES(1, 1, 0, 0, 4); }, GL_INVALID_VALUE},
        {"draw texture of a negative height", [] { glDrawTexfOES(1, 1, 0, 4, -1); },
         GL_INVALID_VALUE},
    };
    // With texturing on, a draw that wrongly went ahead would have a texture to draw from.
    glEnable(GL_TEXTURE_2D);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Call();
        EXPECT_EQ(glGetError(), c.Error);
        // glGetError clears the flag it returns, so a second error here would mean that the call
        // raised more than one.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error, read once";
        const RDesktopLevel level = DesktopTextureLevel(0);
        EXPECT_EQ(level.Width, 4) << "the texture is as it was";
        EXPECT_EQ(level.Height, 2);
    }
    glDisable(GL_TEXTURE_2D);
    // Both refused draws start at (1, 1), with 4 as their valid side, so (2, 2) lies where a
    // rectangle from them would fall.
    EXPECT_EQ(Hex(Pixel(2, 2)), "FF000000") << "nothing was drawn";
}

} // namespace

namespace {

// Before a program has a context, these calls get nothing done and no crash; the
// library's own checks do not run.
TEST(GlesCmTextureWithoutContext, CallsDoNothing) {
    // The rest means something only with no context current on this thread, so a context left
    // current by an earlier test stops this one.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    const std::vector<unsigned char> paletted = PalettedData(kPalettedCases[0]);
    glCompressedTexImage2D(GL_TEXTURE_2D, 1, kPalettedCases[0].Format, 4, 2, 0,
                           static_cast<GLsizei>(paletted.size()), paletted.data());
    // With a context this positive level raises GL_INVALID_VALUE, as the bad-call test shows; its
    // absence shows that the library's check did not run.
    EXPECT_NE(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE)) << "a level ES refuses";
    glCompressedTexImage2D(GL_TEXTURE_2D, -2, kPalettedCases[0].Format, 4, 2, 0,
                           static_cast<GLsizei>(paletted.size()), paletted.data());
    const unsigned char block[8] = {};
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 0, 0, 0, 0, block);
    const GLint rect[] = {0, 0, 1, 1};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, rect);
    glDrawTexiOES(0, 0, 0, 4, 4);
    GLint count = -7;
    // From the second upload on nothing is compared: the test passes when the calls return.
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    GLfloat formats[4] = {};
    glGetFloatv(GL_COMPRESSED_TEXTURE_FORMATS, formats);
}

} // namespace
