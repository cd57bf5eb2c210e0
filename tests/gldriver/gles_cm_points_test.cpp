// libgles_cm's point size array on a real desktop context: points drawn by both draw calls
// from GL_FLOAT and GL_FIXED sizes, packed, strided, interleaved and in buffer objects,
// each as wide as its own size in read-back pixels, and as sprites; the array's state in
// every query; and bad arrays, which raise the ES error, read nothing out of bounds and
// leave the context drawing.
#include "gles_test_window.h"
#include "guarded_bytes.h"
#include "surface_pixels.h"

#include <GLES/gl.h>
#define GL_GLEXT_PROTOTYPES // glPointSizePointerOES
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test draws points into its own small window through a projection where one unit is one
// pixel, then measures the lit columns and rows read back. The fixture sets a known start state,
// and the tables of cases supply lambdas that set the arrays and draw, while shared helpers judge
// the picture. Bindings and enabled arrays are context state that outlives a case, so the loops
// over tables reset them between cases. An array call takes whatever buffer is bound to
// GL_ARRAY_BUFFER at that moment, which is why binding, pointer call and unbinding come in a
// strict order throughout.
constexpr int kSize = 64;
// 1.0 in the 16.16 format of GLfixed, so 6 * kOne is a size of six pixels.
constexpr GLfixed kOne = 0x10000;
// Opaque black with alpha in the top byte and red in the lowest; it equals a cleared pixel only
// because Clear() sets alpha to 1.
constexpr std::uint32_t kBlack = 0xFF000000;
// Differs from every size in kSizes, so a draw that ignored the array would show a wrong width at
// each point.
constexpr GLfloat kCurrentSize = 4;

class GlesCmPoints : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so the tests can assume a working
    // context.
    void SetUp() override {
        ASSERT_TRUE(Window.Ready()) << "no desktop GL context";
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Maps x and y from 0 to 64 onto the 64 pixels of the viewport, with y upwards, so vertex
        // coordinates are also pixel coordinates.
        glOrthof(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Clear();
        glColor4f(1, 1, 1, 1);
        glPointSize(kCurrentSize);
        // GL errors stay set until read; draining them lets a test's first glGetError report its
        // own calls.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Also called by hand at the end of each round in the table loops, and then once more by
    // gtest, so everything in it has to be harmless when repeated. It does not reset array
    // pointers, the current size or texture state.
    void TearDown() override {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    static void Clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    TGlesTestWindow Window{kSize, kSize};
};

// Three points on the row y = 32, far enough apart for their sizes; the centres lie on
// pixel corners, where an even size covers [centre - size / 2, centre + size / 2).
const GLfloat kPositions[] = {10, 32, 30, 32, 50, 32};
// All even, so that half a size is a whole number of pixels, and all different, so that sizes
// given to the wrong points are noticed.
const GLfloat kSizes[] = {2, 6, 10};

// The columns of row 32 lit within [from, to), as a first and a last column; -1 for none.
std::pair<int, int> LitColumns(int from, int to) {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x) {
        if (Pixel(x, 32) != kBlack) {
            // Set at the first lit column only, while last moves on with each one; a single lit
            // column gives the same number twice.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Each of the three points is as wide as its size, and as tall.
void ExpectPointsOfTheirSizes(const GLfloat* sizes) {
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("point " + std::to_string(p));
        // The centres are 20 apart, so the searches cover [0, 20), [20, 40) and [40, 60) and no
        // point is seen in another's range. Size 6 at centre 30 has half 3: columns 27 to 32 are
        // lit, row 34 is lit and row 35 is black.
        const int centre = static_cast<int>(kPositions[2 * p]);
        const int half = static_cast<int>(sizes[p]) / 2;
        EXPECT_EQ(LitColumns(centre - 10, centre + 10),
                  std::make_pair(centre - half, centre + half - 1));
        EXPECT_NE(Hex(Pixel(centre, 32 + half - 1)), Hex(kBlack));
        EXPECT_EQ(Hex(Pixel(centre, 32 + half)), Hex(kBlack));
    }
}

// Leaves the new buffer bound to target, which the callers rely on: the pointer call or indexed
// draw that follows takes its pointer as an offset into it. The caller deletes the buffer.
GLuint Buffer(GLenum target, const void* data, GLsizeiptr bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    return buffer;
}

// A named way of drawing the same picture: the points of kPositions with the sizes of kSizes. Draw
// expects both arrays to be enabled already and sets their pointers itself.
struct RSizedDraw {
    const char* Name;
    std::function<void()> Draw;
};

const RSizedDraw kSizedDraws[] = {
    {"glDrawArrays, packed GL_FLOAT sizes",
     [] {
         glVertexPointer(2, GL_FLOAT, 0, kPositions);
         glPointSizePointerOES(GL_FLOAT, 0, kSizes);
         glDrawArrays(GL_POINTS, 0, 3);
     }},
    {"glDrawArrays, GL_FIXED sizes with a word between them",
     [] {
         // The stride of 8 bytes steps over each 99, which as a fixed number is far below one
         // pixel; read as packed, the second point would come out too small.
         static const GLfixed sizes[] = {2 * kOne, 99, 6 * kOne, 99, 10 * kOne};
         glVertexPointer(2, GL_FLOAT, 0, kPositions);
         glPointSizePointerOES(GL_FIXED, 8, sizes);
         glDrawArrays(GL_POINTS, 0, 3);
     }},
    {"glDrawArrays from a first vertex, sizes in a buffer object",
     [] {
         // One vertex before the three, far out of sight, with a size of its own.
         static const GLfloat positions[] = {-100, -100, 10, 32, 30, 32, 50, 32};
         // The 64 belongs to the hidden vertex. If the first vertex of the draw were applied to
         // positions but not to sizes, the point at 10 would be 64 wide instead of 2.
         static const GLfloat sizes[] = {64, 2, 6, 10};
         const GLuint buffer = Buffer(GL_ARRAY_BUFFER, sizes, sizeof(sizes));
         glPointSizePointerOES(GL_FLOAT, 0, nullptr);
         // The size array keeps the buffer it was set with; unbinding here makes the next pointer
         // call take positions as client memory rather than as an offset.
         glBindBuffer(GL_ARRAY_BUFFER, 0);
         glVertexPointer(2, GL_FLOAT, 0, positions);
         glDrawArrays(GL_POINTS, 1, 3);
         glDeleteBuffers(1, &buffer);
     }},
    {"glDrawElements by byte indices, GL_FLOAT sizes interleaved with the positions",
     [] {
         // x, y, size per vertex, out of order; the indices put them back.
         static const GLfloat vertices[] = {50, 32, 10, 10, 32, 2, 30, 32, 6};
         // Index 1 is (10, 32) with size 2, index 2 is (30, 32) with size 6 and index 0 is (50,
         // 32) with size 10.
         static const GLubyte indices[] = {1, 2, 0};
         glVertexPointer(2, GL_FLOAT, 12, vertices);
         // Sizes start two floats into each vertex and share the 12-byte stride of the positions.
         glPointSizePointerOES(GL_FLOAT, 12, vertices + 2);
         glDrawElements(GL_POINTS, 3, GL_UNSIGNED_BYTE, indices);
     }},
    {"glDrawElements by short indices in a buffer, GL_FIXED sizes in a buffer at an offset",
     [] {
         // The leading 7 names no vertex of the three and is skipped by the draw's offset of 2
         // bytes, leaving 2, 0, 1.
         static const GLushort indices[] = {7, 2, 0, 1};
         // The leading 77 is skipped by the array's 4-byte offset, so vertex 0 at x = 50 gets 10,
         // vertex 1 at x = 10 gets 2 and vertex 2 at x = 30 gets 6.
         static const GLfixed sizes[] = {77, 10 * kOne, 2 * kOne, 6 * kOne};
         static const GLfloat positions[] = {50, 32, 10, 32, 30, 32};
         const GLuint elements = Buffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof(indices));
         const GLuint array = Buffer(GL_ARRAY_BUFFER, sizes, sizeof(sizes));
         glPointSizePointerOES(GL_FIXED, 0, reinterpret_cast<const void*>(sizeof(GLfixed)));
         glBindBuffer(GL_ARRAY_BUFFER, 0);
         glVertexPointer(2, GL_FLOAT, 0, positions);
         // The element buffer is still bound, so the last argument is a byte offset and not an
         // address.
         glDrawElements(GL_POINTS, 3, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(2));
         glDeleteBuffers(1, &elements);
         glDeleteBuffers(1, &array);
     }},
};

TEST_F(GlesCmPoints, EachPointIsAsWideAsItsSizeInTheArray) {
    for (const RSizedDraw& c : kSizedDraws) {
        SCOPED_TRACE(c.Name);
        Clear();
        // Enabled anew in each round, since TearDown() at the end of the last one disabled both.
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
        c.Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ExpectPointsOfTheirSizes(kSizes);
        // Read while the size array is still enabled: drawing from the array must not show through
        // in the value set by glPointSize.
        GLfloat current = 0;
        glGetFloatv(GL_POINT_SIZE, &current);
        EXPECT_EQ(current, kCurrentSize) << "the current size is the program's own";
        TearDown();
    }
    // Disabled, the array is not used: every point at the current size.
    Clear();
    // Only the vertex array is enabled. The sizes are still specified below, so widths of 4 show
    // that the enable decides and not the pointer.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glPointSizePointerOES(GL_FLOAT, 0, kSizes);
    glDrawArrays(GL_POINTS, 0, 3);
    const GLfloat current[] = {kCurrentSize, kCurrentSize, kCurrentSize};
    ExpectPointsOfTheirSizes(current);
}

TEST_F(GlesCmPoints, SpritesOfEachSizeHaveTheirTextureAcrossThem) {
    // Texels: red on the left, green on the right.
    const GLubyte texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, and only level 0 is given here. Nearest sampling
    // also keeps a hard edge between the two texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Replacing makes a pixel exactly the texel's colour, whatever the current colour is.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Texture coordinates then run from 0 to 1 across each point, so both texels show in every
    // sprite, whatever its size.
    glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_POINT_SPRITE_OES);
    const GLfloat positions[] = {16, 32, 44, 32};
    // The first sprite covers columns 8 to 23 and changes colour at 16; the second covers 40 to 47
    // and changes at 44. The table below checks both sides of each edge.
    const GLfixed sizes[] = {16 * kOne, 8 * kOne};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glPointSizePointerOES(GL_FIXED, 0, sizes);
    glDrawArrays(GL_POINTS, 0, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::uint32_t red = 0xFF0000FF, green = 0xFF00FF00;
    const struct {
        int X;
        std::uint32_t Colour;
    } row[] = {{7, kBlack},  {8, red},  {15, red}, {16, green}, {23, green}, {24, kBlack},
               {39, kBlack}, {40, red}, {43, red}, {44, green}, {47, green}, {48, kBlack}};
    for (const auto& pixel : row) {
        EXPECT_EQ(Hex(Pixel(pixel.X, 32)), Hex(pixel.Colour)) << "column " << pixel.X;
    }
    EXPECT_EQ(Hex(Pixel(16, 39)), Hex(green)) << "the first sprite's top row";
    EXPECT_EQ(Hex(Pixel(16, 40)), Hex(kBlack));
    // TearDown() does not touch texture or sprite state, so the test undoes its own.
    glDisable(GL_POINT_SPRITE_OES);
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
}

// Each query form of the array's integer state, converted as ES 1.1 converts integers.
std::vector<GLint> Queried(GLenum pname) {
    // Start values that no expected answer contains, so a query that writes nothing fails the
    // comparison; 7 is neither GL_TRUE nor GL_FALSE.
    GLint integer = -7;
    GLfloat real = -7;
    GLboolean boolean = 7;
    GLfixed fixed = -7;
    glGetIntegerv(pname, &integer);
    glGetFloatv(pname, &real);
    glGetBooleanv(pname, &boolean);
    glGetFixedv(pname, &fixed);
    return {integer, static_cast<GLint>(real), boolean, fixed};
}

std::vector<GLint> AsEveryType(GLint value) {
    // In the same order as Queried() returns them. A stride of 12 gives 12, 12, 1 and 0xC0000. The
    // product must fit a GLint, so value has to stay below 32768.
    return {value, value, value != 0 ? 1 : 0, value * kOne};
}

TEST_F(GlesCmPoints, TheArrayAnswersEveryQueryOfItsState) {
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The added spaces let the name match at either end of the list, and only as a whole word.
    EXPECT_NE((" " + extensions + " ").find(" GL_OES_point_size_array "), std::string::npos);
    // The initial state.
    EXPECT_EQ(glIsEnabled(GL_POINT_SIZE_ARRAY_OES), GL_FALSE);
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_OES), AsEveryType(0));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_TYPE_OES), AsEveryType(GL_FLOAT));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_STRIDE_OES), AsEveryType(0));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES), AsEveryType(0));
    // Starts as its own address, so a null afterwards must have been written by the query.
    void* pointer = &pointer;
    glGetPointerv(GL_POINT_SIZE_ARRAY_POINTER_OES, &pointer);
    EXPECT_EQ(pointer, nullptr);

    const GLfixed sizes[] = {kOne, kOne};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The buffer has no storage, which is enough here because this test only queries and never
    // draws.
    glPointSizePointerOES(GL_FIXED, 12, reinterpret_cast<const void*>(24));
    // With the general binding back at zero, the binding query below can only find the name in the
    // array's own state.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    EXPECT_EQ(glIsEnabled(GL_POINT_SIZE_ARRAY_OES), GL_TRUE);
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_OES), AsEveryType(1));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_TYPE_OES), AsEveryType(GL_FIXED));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_STRIDE_OES), AsEveryType(12));
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES),
              AsEveryType(static_cast<GLint>(buffer)));
    glGetPointerv(GL_POINT_SIZE_ARRAY_POINTER_OES, &pointer);
    EXPECT_EQ(pointer, reinterpret_cast<void*>(24)) << "the offset into the buffer";
    // A deleted buffer is unbound from the array, as from every binding.
    glDeleteBuffers(1, &buffer);
    EXPECT_EQ(Queried(GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES), AsEveryType(0));

    // The fixed values are declared as GL_FLOAT, which does not matter: only the address is read
    // back.
    glPointSizePointerOES(GL_FLOAT, 0, sizes);
    glGetPointerv(GL_POINT_SIZE_ARRAY_POINTER_OES, &pointer);
    EXPECT_EQ(pointer, sizes);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    EXPECT_EQ(glIsEnabled(GL_POINT_SIZE_ARRAY_OES), GL_FALSE);
    // The other arrays answer as before.
    glEnableClientState(GL_VERTEX_ARRAY);
    EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GL_TRUE);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, kPositions);
    // An error would have stayed set, so this one read covers all the calls above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "nothing reached the desktop";
}

TEST_F(GlesCmPoints, SizesOfZeroBelowZeroOrNotANumberDrawTheSmallestPoint) {
    GLfloat range[2] = {};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    // The widths expected below hold only with this minimum, so the test stops here if it is
    // different.
    ASSERT_EQ(range[0], 1.0f) << "the smallest aliased point is one pixel";
    const GLfloat sizes[] = {0, -6, std::nanf("")};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glPointSizePointerOES(GL_FLOAT, 0, sizes);
    glDrawArrays(GL_POINTS, 0, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("point " + std::to_string(p));
        // A point of one pixel centred on a pixel corner lights the pixel above and right.
        const int centre = static_cast<int>(kPositions[2 * p]);
        // With a size of 1 at centre 10, only column 10 is lit; the row above must be black too.
        EXPECT_EQ(LitColumns(centre - 10, centre + 10), std::make_pair(centre, centre));
        EXPECT_EQ(Hex(Pixel(centre, 33)), Hex(kBlack));
    }
}

// The draw raises error, draws nothing and leaves the context drawing.
void ExpectRefusedAndUsable(GLenum error) {
    // Call it with both arrays still enabled and no array buffer bound, since the pointers set
    // below are client addresses. They have to be set again because the refused case may have left
    // an unusable size array behind.
    EXPECT_EQ(glGetError(), error);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error, read once";
    for (int x : {10, 30, 50}) {
        EXPECT_EQ(Hex(Pixel(x, 32)), Hex(kBlack)) << "nothing drawn at " << x;
    }
    glPointSizePointerOES(GL_FLOAT, 0, kSizes);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glDrawArrays(GL_POINTS, 0, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectPointsOfTheirSizes(kSizes);
}

TEST_F(GlesCmPoints, BadArraysRaiseTheEsErrorAndReadNothingBeyondThem) {
    // Error is the first error a case raises. The vertex array is valid before each Call, so the
    // refusal comes from the sizes, the indices or the range of the draw.
    const struct {
        const char* Name;
        std::function<void()> Call;
        GLenum Error;
    } cases[] = {
        {"a null pointer, by glDrawArrays",
         [] {
             glPointSizePointerOES(GL_FLOAT, 0, nullptr);
             glDrawArrays(GL_POINTS, 0, 3);
         },
         GL_INVALID_OPERATION},
        {"a null pointer, by glDrawElements",
         [] {
             static const GLubyte indices[] = {0, 1, 2};
             glPointSizePointerOES(GL_FIXED, 8, nullptr);
             glDrawElements(GL_POINTS, 3, GL_UNSIGNED_BYTE, indices);
         },
         GL_INVALID_OPERATION},
        {"a negative stride keeps the array as it was",
         [] {
             // The null array set first is the one that must survive the refused call. Had kSizes
             // been taken after all, the draw would light pixels. The draw's own error is not
             // seen, because the earlier GL_INVALID_VALUE is still unread.
             glPointSizePointerOES(GL_FLOAT, 0, nullptr);
             glPointSizePointerOES(GL_FLOAT, -4, kSizes);
             glDrawArrays(GL_POINTS, 0, 3);
         },
         GL_INVALID_VALUE},
        {"a type the extension does not have",
         [] {
             static const GLshort sizes[] = {2, 6, 10};
             glPointSizePointerOES(GL_FLOAT, 0, nullptr);
             glPointSizePointerOES(GL_SHORT, 0, sizes);
             GLint type = 0;
             // The refused call must leave the type as well as the pointer, so GL_FLOAT from the
             // call before is expected.
             glGetIntegerv(GL_POINT_SIZE_ARRAY_TYPE_OES, &type);
             EXPECT_EQ(type, GL_FLOAT);
             glDrawArrays(GL_POINTS, 0, 3);
         },
         GL_INVALID_ENUM},
        {"sizes in a buffer shorter than the draw",
         [] {
             // Holds 8 bytes, while the third point's size would lie in bytes 8 to 11.
             const GLuint buffer = Buffer(GL_ARRAY_BUFFER, kSizes, 2 * sizeof(GLfloat));
             glPointSizePointerOES(GL_FLOAT, 0, nullptr);
             glBindBuffer(GL_ARRAY_BUFFER, 0);
             glDrawArrays(GL_POINTS, 0, 3);
             glDeleteBuffers(1, &buffer);
         },
         GL_INVALID_OPERATION},
        {"sizes in a buffer deleted since",
         [] {
             GLuint buffer = Buffer(GL_ARRAY_BUFFER, kSizes, sizeof(kSizes));
             // Two sizes from offset 4 end at byte 12, exactly the buffer's length, so the draw
             // would have been valid before the deletion. Afterwards 4 is no offset into anything
             // and must not be read as an address.
             glPointSizePointerOES(GL_FLOAT, 0, reinterpret_cast<const void*>(4));
             glBindBuffer(GL_ARRAY_BUFFER, 0);
             glDeleteBuffers(1, &buffer);
             glDrawArrays(GL_POINTS, 0, 2);
         },
         GL_INVALID_OPERATION},
        {"indices past the end of the element buffer",
         [] {
             static const GLubyte indices[] = {0, 1, 2};
             const GLuint buffer = Buffer(GL_ELEMENT_ARRAY_BUFFER, indices, sizeof(indices));
             glPointSizePointerOES(GL_FLOAT, 0, kSizes);
             // Null is offset 0 in the bound element buffer; four byte indices are asked of a
             // buffer that holds three.
             glDrawElements(GL_POINTS, 4, GL_UNSIGNED_BYTE, nullptr);
             glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
             glDeleteBuffers(1, &buffer);
         },
         GL_INVALID_OPERATION},
        {"a draw reaching far beyond memory",
         [] {
             glPointSizePointerOES(GL_FLOAT, 0, kSizes);
             // The last vertex is INT_MAX - 1, so first plus count still fits an int, but the
             // sizes alone would span about 8 GiB.
             glDrawArrays(GL_POINTS, INT_MAX - 3, 3);
         },
         GL_OUT_OF_MEMORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
        glVertexPointer(2, GL_FLOAT, 0, kPositions);
        c.Call();
        ExpectRefusedAndUsable(c.Error);
        // Runs only after the check, which needs the arrays still enabled.
        TearDown();
    }
}

TEST_F(GlesCmPoints, ADrawReadsTheSizesItReachesAndNoMore) {
    // Strided sizes end where memory ends: the last one has no stride after it.
    const GLfixed sizes[] = {2 * kOne, 0, 6 * kOne, 0, 10 * kOne};
    std::vector<unsigned char> bytes(sizeof(sizes));
    std::memcpy(bytes.data(), sizes, sizeof(sizes));
    const TGuardedBytes guarded(bytes);
    ASSERT_NE(guarded.Data(), nullptr);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glPointSizePointerOES(GL_FIXED, 8, guarded.Data());
    glDrawArrays(GL_POINTS, 0, 3);
    // The highest index is 2, so the indexed draw reaches the same 20 bytes and paints the same
    // points over the first ones.
    const GLubyte indices[] = {2, 0, 1};
    glDrawElements(GL_POINTS, 3, GL_UNSIGNED_BYTE, indices);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ExpectPointsOfTheirSizes(kSizes);
}

using TFlush = void(GL_APIENTRY*)();

// The shim flushes every context through libGLESv2, ES 1 ones too, in modes 1 and 2.
TEST_F(GlesCmPoints, AFlushThroughTheEs2LibraryLeavesTheProfilesPointsAlone) {
    const HMODULE es2 = LoadLibraryW(L"libGLESv2.dll");
    ASSERT_NE(es2, nullptr);
    const auto flush =
        reinterpret_cast<TFlush>(reinterpret_cast<void*>(GetProcAddress(es2, "glFlush")));
    ASSERT_NE(flush, nullptr);
    // Called through the other library while the fixture's ES 1 context is current.
    flush();
    // Sprites are off initially in ES 1.1, and the flush must not have switched them on.
    EXPECT_EQ(glIsEnabled(GL_POINT_SPRITE_OES), GL_FALSE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, kPositions);
    glDrawArrays(GL_POINTS, 0, 3);
    // No size array is enabled, so each point must still have the width set in SetUp().
    const GLfloat current[] = {kCurrentSize, kCurrentSize, kCurrentSize};
    ExpectPointsOfTheirSizes(current);
    FreeLibrary(es2);
}

} // namespace
