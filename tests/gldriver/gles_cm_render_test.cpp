// libgles_cm on a real desktop context: fixed-point state calls seen through the float
// queries (and back), and GL_FIXED / GL_BYTE arrays drawn, checked in read-back pixels.
#include "gles_test_window.h"
#include "surface_pixels.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The projection in SetUp maps one unit to one pixel over this side, so a vertex at 16 lands on
// pixel 16 and the checks can name pixels directly.
constexpr int kSize = 64;
constexpr GLfixed kOne = 0x10000;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFF0000FF; // RGBA bytes read as little-endian
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFFFF0000;

// The cast truncates toward zero, so use fractions that 16 bits hold exactly: 0.75 becomes 49152.
// The query tests compare these results with EXPECT_EQ. The value must stay below 32768 to fit the
// 32-bit type.
GLfixed Fx(double value) {
    return static_cast<GLfixed>(value * 65536.0);
}

// Googletest builds a new fixture for each test, so tests do not share a window. Within one test,
// GL state carries over between the cases of a table unless something resets it.
class GlesCm : public ::testing::Test {
protected:
    // Also called directly by the draw table's loop, so it must work repeatedly on the same
    // context. It sets the matrices, clear colour and current colour again instead of relying on
    // GL's defaults.
    void SetUp() override {
        ASSERT_TRUE(Window.Ready()) << "no desktop GL context";
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // glOrthox multiplies the current matrix, so without the glLoadIdentity before it a second
        // SetUp would stack one projection on another.
        glOrthox(0, kSize * kOne, 0, kSize * kOne, -kOne, kOne);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColorx(0, 0, 0, kOne);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Red is the colour for draws without a colour array, lighting or texture. It has to be
        // set again for each case because a draw with a colour array leaves the current colour
        // undefined.
        glColor4x(kOne, 0, 0, kOne);
        // glGetError hands back one recorded error per call, so it is called until none is left.
        // An error left over here would be blamed on the case that follows.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    // Texture state is switched off only on the units selected at this point. A case that uses
    // another unit must clean that unit up and select unit 0 again itself. Light and material
    // values are left as they are.
    void TearDown() override {
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
    }
    // As a member, the window is constructed before SetUp and destroyed after TearDown, so
    // repeated SetUp calls within a test draw into the same window.
    TGlesTestWindow Window{kSize, kSize};
};

// A square from 16 to 48 as a triangle strip, in fixed point.
const GLfixed kSquare[] = {16 * kOne, 16 * kOne, 48 * kOne, 16 * kOne,
                           16 * kOne, 48 * kOne, 48 * kOne, 48 * kOne};

// Inside is the colour expected at the centre of the square. The pixels around it are expected to
// be black in each case, so a case must draw only the square from 16 to 48.
struct RDrawCase {
    const char* Name;
    std::function<void()> Draw;
    std::uint32_t Inside;
};

const RDrawCase kDrawCases[] = {
    {"fixed vertices, colour from glColor4x",
     [] {
         glEnableClientState(GL_VERTEX_ARRAY);
         glVertexPointer(2, GL_FIXED, 0, kSquare);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
     },
     kRed},
    {"fixed colour array",
     [] {
         // Opaque green for all four vertices. The current colour is still red, so a draw that
         // ignored this array would show up as a red square.
         static const GLfixed colours[] = {0, kOne, 0, kOne, 0, kOne, 0, kOne,
                                           0, kOne, 0, kOne, 0, kOne, 0, kOne};
         glEnableClientState(GL_VERTEX_ARRAY);
         glEnableClientState(GL_COLOR_ARRAY);
         glVertexPointer(2, GL_FIXED, 0, kSquare);
         glColorPointer(4, GL_FIXED, 0, colours);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
     },
     kGreen},
    {"byte vertices",
     [] {
         // Byte coordinates are plain integers, not fractions: 48 means 48.0. Desktop
         // glVertexPointer does not accept GL_BYTE, so the array has to be converted before the
         // desktop can draw it.
         static const GLbyte square[] = {16, 16, 48, 16, 16, 48, 48, 48};
         glEnableClientState(GL_VERTEX_ARRAY);
         glVertexPointer(2, GL_BYTE, 0, square);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
     },
     kRed},
    {"strided fixed vertices drawn by byte indices",
     [] {
         // x, y, z and one word of padding per vertex; indices skip the unused vertex 0.
         static const GLfixed vertices[] = {0,         0,         0, 7, 16 * kOne, 16 * kOne, 0, 7,
                                            48 * kOne, 16 * kOne, 0, 7, 16 * kOne, 48 * kOne, 0, 7,
                                            48 * kOne, 48 * kOne, 0, 7};
         // Two triangles, 1-2-3 and 3-2-4, form the square. The vertex range comes from the
         // highest index, not from the count: six indices here need five vertices, 0 to 4.
         static const GLubyte indices[] = {1, 2, 3, 3, 2, 4};
         glEnableClientState(GL_VERTEX_ARRAY);
         // The stride is in bytes: four GLfixed words of 4 bytes make 16. If the array were read
         // as tightly packed, with 12 bytes per vertex, vertex 1 would start at the padding word 7
         // and the square would be misplaced.
         glVertexPointer(3, GL_FIXED, 16, vertices);
         glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, indices);
     },
     kRed},
    {"fixed vertices and short indices in buffer objects",
     [] {
         static const GLushort indices[] = {0, 1, 2, 3};
         GLuint buffers[2] = {};
         glGenBuffers(2, buffers);
         glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
         glBufferData(GL_ARRAY_BUFFER, sizeof(kSquare), kSquare, GL_STATIC_DRAW);
         glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
         glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
         glEnableClientState(GL_VERTEX_ARRAY);
         // With an array buffer bound, the pointer is an offset into it, so null means its first
         // byte. The call also records which buffer is bound, which is why the next line can
         // unbind it without losing the vertices.
         glVertexPointer(2, GL_FIXED, 0, nullptr);
         glBindBuffer(GL_ARRAY_BUFFER, 0);
         // Unlike the vertex buffer, the element buffer is looked up at the draw itself, so it
         // must stay bound until this call has returned. Null is again offset 0.
         glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
         glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
         glDeleteBuffers(2, buffers);
     },
     kRed},
    {"fixed normals facing the light",
     [] {
         static const GLfixed normals[] = {0, 0, kOne, 0, 0, kOne, 0, 0, kOne, 0, 0, kOne};
         // A w of 0 makes this a directional light shining from +z. The position goes through the
         // modelview matrix when it is set, and SetUp left that as identity. The normals (0, 0, 1)
         // then give a dot product of 1, the full diffuse colour.
         const GLfixed position[] = {0, 0, kOne, 0};
         const GLfixed white[] = {kOne, kOne, kOne, kOne};
         const GLfixed blue[] = {0, 0, kOne, kOne};
         const GLfixed none[] = {0, 0, 0, kOne};
         glEnable(GL_LIGHTING);
         glEnable(GL_LIGHT0);
         glLightxv(GL_LIGHT0, GL_POSITION, position);
         glLightxv(GL_LIGHT0, GL_DIFFUSE, white);
         // GL's default scene ambient and material ambient are both 0.2. Together they would add
         // 0.04, about 10 of 255, to red and green, and the exact comparison with blue would fail.
         glLightModelxv(GL_LIGHT_MODEL_AMBIENT, none);
         glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
         glMaterialxv(GL_FRONT_AND_BACK, GL_DIFFUSE, blue);
         glEnableClientState(GL_VERTEX_ARRAY);
         glEnableClientState(GL_NORMAL_ARRAY);
         glVertexPointer(2, GL_FIXED, 0, kSquare);
         glNormalPointer(GL_FIXED, 0, normals);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
     },
     kBlue},
    {"fixed normals facing away from the light",
     [] {
         // The dot product with the light direction is -1, which GL clamps to 0, so the diffuse
         // term vanishes. If the conversion lost the sign, the square would be lit.
         static const GLfixed normals[] = {0, 0, -kOne, 0, 0, -kOne, 0, 0, -kOne, 0, 0, -kOne};
         const GLfixed position[] = {0, 0, kOne, 0};
         const GLfixed none[] = {0, 0, 0, kOne};
         glEnable(GL_LIGHTING);
         glEnable(GL_LIGHT0);
         glLightxv(GL_LIGHT0, GL_POSITION, position);
         glLightModelxv(GL_LIGHT_MODEL_AMBIENT, none);
         glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
         glEnableClientState(GL_VERTEX_ARRAY);
         glEnableClientState(GL_NORMAL_ARRAY);
         glVertexPointer(2, GL_FIXED, 0, kSquare);
         glNormalPointer(GL_FIXED, 0, normals);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
     },
     kBlack},
    {"fixed texture coordinates on the second unit pick one texel",
     [] {
         // Texels, bottom row first: red, green / blue, white.
         static const GLubyte texels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                          0,   0, 255, 255, 255, 255, 255, 255};
         // Every vertex samples the texel at s 0.75, t 0.25: green.
         static const GLfixed coords[] = {Fx(0.75), Fx(0.25), Fx(0.75), Fx(0.25),
                                          Fx(0.75), Fx(0.25), Fx(0.75), Fx(0.25)};
         GLuint texture = 0;
         glGenTextures(1, &texture);
         // glActiveTexture selects the unit for binding, environment and enabling, while
         // glClientActiveTexture selects the unit for the coordinate array. They are separate
         // selectors, so both have to be moved to unit 1 and back.
         glActiveTexture(GL_TEXTURE1);
         glBindTexture(GL_TEXTURE_2D, texture);
         glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
         // The default minifying filter needs mipmaps. With only level 0 loaded the texture would
         // be incomplete and the unit would act as if texturing were off. GL_NEAREST is an enum,
         // so it is passed as it is and not as a fixed-point number.
         glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
         // The default mode, modulate, would multiply the red vertex colour by the green texel and
         // give black. Replace passes the texel through unchanged.
         glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
         glEnable(GL_TEXTURE_2D);
         glClientActiveTexture(GL_TEXTURE1);
         glEnableClientState(GL_TEXTURE_COORD_ARRAY);
         glTexCoordPointer(2, GL_FIXED, 0, coords);
         glClientActiveTexture(GL_TEXTURE0);
         glEnableClientState(GL_VERTEX_ARRAY);
         glVertexPointer(2, GL_FIXED, 0, kSquare);
         glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
         // Texturing and the coordinate array are switched off while unit 1 is still selected,
         // because TearDown reaches only the units selected when it runs, which are set back to 0
         // below.
         glDisable(GL_TEXTURE_2D);
         glClientActiveTexture(GL_TEXTURE1);
         glDisableClientState(GL_TEXTURE_COORD_ARRAY);
         glClientActiveTexture(GL_TEXTURE0);
         glActiveTexture(GL_TEXTURE0);
         glDeleteTextures(1, &texture);
     },
     kGreen},
};

// SetUp and TearDown run around each case so that one window serves the whole table. Googletest's
// own SetUp and TearDown still run once more, before and after the loop.
TEST_F(GlesCm, ArraysTheDesktopCannotReadAreDrawn) {
    for (const RDrawCase& c : kDrawCases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        c.Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(Hex(Pixel(32, 32)), Hex(c.Inside)) << "inside the square";
        EXPECT_EQ(Hex(Pixel(4, 4)), Hex(kBlack)) << "outside the square";
        // This point lies level with the square, as y 40 is between 16 and 48, but to the right of
        // its edge at 48. It catches a square that is stretched sideways, which the corner pixel
        // would miss.
        EXPECT_EQ(Hex(Pixel(56, 40)), Hex(kBlack)) << "outside the square";
        TearDown();
    }
}

// Three fixed arrays are drawn without a clear in between, needing 4, then 40, then 4 vertices.
// Each has its own colour and place, so one read-back at the end shows whether a draw used the
// wrong data.
TEST_F(GlesCm, ABiggerArrayAfterASmallerOneIsConvertedWhole) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, kSquare);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // 40 vertices: 36 stacked at the origin, then a square from 52 to 60 in x.
    std::vector<GLfixed> big(80, 0);
    const GLfixed tail[] = {52 * kOne, 8 * kOne,  60 * kOne, 8 * kOne,
                            52 * kOne, 56 * kOne, 60 * kOne, 56 * kOne};
    // Element 72 is the x of vertex 36, at two values per vertex. The eight values of the tail
    // fill the vector exactly to its end at 80.
    std::memcpy(&big[72], tail, sizeof(tail));
    glColor4x(0, kOne, 0, kOne);
    glVertexPointer(2, GL_FIXED, 0, big.data());
    // Starts at vertex 36, so only the tail is drawn. If the conversion covered just the 4 drawn
    // vertices from the start of the array, or stopped at the earlier size, the green square would
    // be missing.
    glDrawArrays(GL_TRIANGLE_STRIP, 36, 4);

    // And the small one again.
    const GLfixed corner[] = {0, 0, 8 * kOne, 0, 0, 8 * kOne, 8 * kOne, 8 * kOne};
    glColor4x(0, 0, kOne, kOne);
    glVertexPointer(2, GL_FIXED, 0, corner);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Hex(Pixel(32, 32)), Hex(kRed));
    EXPECT_EQ(Hex(Pixel(56, 32)), Hex(kGreen)) << "the last vertices of the bigger array";
    EXPECT_EQ(Hex(Pixel(4, 4)), Hex(kBlue));
    EXPECT_EQ(Hex(Pixel(4, 60)), Hex(kBlack));
}

TEST_F(GlesCm, AFloatArrayAfterAFixedOneIsTheDesktopsAgain) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, kSquare);
    void* pointer = nullptr;
    // The query must return the address the program passed in, not that of a converted copy.
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, kSquare) << "the program's own pointer";

    const GLfloat corner[] = {0, 0, 8, 0, 0, 8, 8, 8};
    // Changing the type must also end the fixed-point handling of this array. Read as fixed point,
    // the bits of 8.0f (0x41000000) would mean 16640, and the shape would cover the centre pixel
    // that is checked for black below.
    glVertexPointer(2, GL_FLOAT, 0, corner);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, corner);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(Hex(Pixel(4, 4)), Hex(kRed));
    EXPECT_EQ(Hex(Pixel(32, 32)), Hex(kBlack)) << "the fixed square is not drawn";
}

// The vertex array is enabled once for all cases, so the draws really need vertex data. The cases
// share one context, and those that draw set their own pointer first.
TEST_F(GlesCm, BadArraysAndDrawsRaiseErrorsWithoutReadingOutOfBounds) {
    glEnableClientState(GL_VERTEX_ARRAY);
    const struct {
        const char* Name;
        std::function<void()> Call;
        GLenum Error;
    } cases[] = {
        {"five components", [] { glVertexPointer(5, GL_FIXED, 0, kSquare); }, GL_INVALID_VALUE},
        {"negative stride", [] { glVertexPointer(2, GL_FIXED, -8, kSquare); }, GL_INVALID_VALUE},
        {"colour of three", [] { glColorPointer(3, GL_FIXED, 0, kSquare); }, GL_INVALID_VALUE},
        {"a draw reaching far beyond memory",
         [] {
             glVertexPointer(2, GL_FIXED, 0, kSquare);
             // First plus count is exactly INT_MAX, so the sum itself does not overflow an int. At
             // 8 bytes per vertex, though, the range ends near 16 GiB, and the expected result is
             // an error instead of a read.
             glDrawArrays(GL_TRIANGLES, INT_MAX - 3, 3);
         },
         GL_OUT_OF_MEMORY},
        {"a draw beyond the buffer's end",
         [] {
             GLuint buffer = 0;
             glGenBuffers(1, &buffer);
             glBindBuffer(GL_ARRAY_BUFFER, buffer);
             glBufferData(GL_ARRAY_BUFFER, sizeof(kSquare), kSquare, GL_STATIC_DRAW);
             glVertexPointer(2, GL_FIXED, 0, nullptr);
             glBindBuffer(GL_ARRAY_BUFFER, 0);
             // The buffer holds 32 bytes, which is four vertices of 8 bytes. The fifth would need
             // bytes 32 to 39.
             glDrawArrays(GL_TRIANGLE_STRIP, 0, 5);
             glDeleteBuffers(1, &buffer);
         },
         GL_INVALID_OPERATION},
        {"indices beyond the element buffer's end",
         [] {
             glVertexPointer(2, GL_FIXED, 0, kSquare);
             const GLubyte indices[] = {0, 1, 2};
             GLuint buffer = 0;
             glGenBuffers(1, &buffer);
             glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
             glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
             // Asks for 300 one-byte indices from a buffer of 3. The indices must be checked
             // against the buffer's size before they are read to find the vertex range.
             glDrawElements(GL_TRIANGLES, 300, GL_UNSIGNED_BYTE, nullptr);
             glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
             glDeleteBuffers(1, &buffer);
         },
         GL_INVALID_OPERATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Call();
        EXPECT_EQ(glGetError(), c.Error);
        // GL can hold several different errors at once. A second read without an error shows that
        // the call raised just the expected one and that reading cleared it.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error, read once";
    }
    EXPECT_EQ(Hex(Pixel(32, 32)), Hex(kBlack)) << "nothing was drawn";
}

// The buffer has room for 16 floats, the size of a matrix, so a query that returns more than count
// values still fits. Slots GL did not write keep -99 and fail the comparison. A count above 16
// would be padded with zeros.
std::vector<float> Floats(GLenum pname, int count) {
    std::vector<float> values(16, -99.0f);
    glGetFloatv(pname, values.data());
    values.resize(count);
    return values;
}

// Get must return as many values as Want holds, in the same order. Set runs on whatever state the
// earlier cases left, so cases that depend on a matrix load the identity first.
struct RStateCase {
    const char* Name;
    std::function<void()> Set;
    std::function<std::vector<float>()> Get;
    std::vector<float> Want;
};

// GL stores matrices by column, so index i is row i % 4 of column i / 4. The scale sits at 0, 5
// and 10, and the translation at 12, 13 and 14. Indices must be from 0 to 15.
std::vector<float> MatrixElements(GLenum pname, std::vector<int> indices) {
    const std::vector<float> all = Floats(pname, 16);
    std::vector<float> picked;
    for (int i : indices) {
        picked.push_back(all[i]);
    }
    return picked;
}

const RStateCase kStateCases[] = {
    {"glClearColorx",
     [] { glClearColorx(Fx(0.25), Fx(0.5), Fx(0.75), kOne); },
     [] { return Floats(GL_COLOR_CLEAR_VALUE, 4); },
     {0.25f, 0.5f, 0.75f, 1.0f}},
    {"glDepthRangex",
     [] { glDepthRangex(Fx(0.25), Fx(0.75)); },
     [] { return Floats(GL_DEPTH_RANGE, 2); },
     {0.25f, 0.75f}},
    {"glDepthRangef",
     [] { glDepthRangef(0.125f, 0.5f); },
     [] { return Floats(GL_DEPTH_RANGE, 2); },
     {0.125f, 0.5f}},
    {"glClearDepthx",
     [] { glClearDepthx(Fx(0.5)); },
     [] { return Floats(GL_DEPTH_CLEAR_VALUE, 1); },
     {0.5f}},
    {"glClearDepthf",
     [] { glClearDepthf(0.25f); },
     [] { return Floats(GL_DEPTH_CLEAR_VALUE, 1); },
     {0.25f}},
    {"glLineWidthx",
     [] { glLineWidthx(2 * kOne); },
     [] { return Floats(GL_LINE_WIDTH, 1); },
     {2.0f}},
    {"glPointSizex",
     [] { glPointSizex(3 * kOne); },
     [] { return Floats(GL_POINT_SIZE, 1); },
     {3.0f}},
    {"glColor4x",
     [] { glColor4x(kOne, 0, Fx(0.5), kOne); },
     [] { return Floats(GL_CURRENT_COLOR, 4); },
     {1.0f, 0.0f, 0.5f, 1.0f}},
    {"glNormal3x",
     [] { glNormal3x(0, Fx(0.5), -kOne); },
     [] { return Floats(GL_CURRENT_NORMAL, 3); },
     {0.0f, 0.5f, -1.0f}},
    {"glMultiTexCoord4x",
     [] { glMultiTexCoord4x(GL_TEXTURE0, Fx(0.5), kOne, 0, kOne); },
     [] { return Floats(GL_CURRENT_TEXTURE_COORDS, 4); },
     {0.5f, 1.0f, 0.0f, 1.0f}},
    {"glFogx with an enum",
     [] { glFogx(GL_FOG_MODE, GL_LINEAR); },
     [] { return Floats(GL_FOG_MODE, 1); },
     {static_cast<float>(GL_LINEAR)}},
    {"glFogxv with an enum",
     [] {
         // An enum travels through the fixed-point call unscaled. GL_EXP2 is 2049; divided by
         // 65536 it would become about 0.03, which is not a fog mode.
         const GLfixed mode = GL_EXP2;
         glFogxv(GL_FOG_MODE, &mode);
     },
     [] { return Floats(GL_FOG_MODE, 1); },
     {static_cast<float>(GL_EXP2)}},
    {"glFogx with a number",
     [] { glFogx(GL_FOG_DENSITY, Fx(0.5)); },
     [] { return Floats(GL_FOG_DENSITY, 1); },
     {0.5f}},
    {"glFogxv colour",
     [] {
         const GLfixed colour[] = {Fx(0.25), 0, kOne, Fx(0.5)};
         glFogxv(GL_FOG_COLOR, colour);
     },
     [] { return Floats(GL_FOG_COLOR, 4); },
     {0.25f, 0.0f, 1.0f, 0.5f}},
    {"glAlphaFuncx",
     [] { glAlphaFuncx(GL_GREATER, Fx(0.5)); },
     [] { return Floats(GL_ALPHA_TEST_REF, 1); },
     {0.5f}},
    {"glPolygonOffsetx",
     [] { glPolygonOffsetx(2 * kOne, kOne); },
     [] {
         return std::vector<float>{Floats(GL_POLYGON_OFFSET_FACTOR, 1)[0],
                                   Floats(GL_POLYGON_OFFSET_UNITS, 1)[0]};
     },
     {2.0f, 1.0f}},
    {"glSampleCoveragex",
     [] { glSampleCoveragex(Fx(0.5), GL_FALSE); },
     [] { return Floats(GL_SAMPLE_COVERAGE_VALUE, 1); },
     {0.5f}},
    {"glLightModelxv",
     [] {
         const GLfixed ambient[] = {Fx(0.5), Fx(0.25), 0, kOne};
         glLightModelxv(GL_LIGHT_MODEL_AMBIENT, ambient);
     },
     [] { return Floats(GL_LIGHT_MODEL_AMBIENT, 4); },
     {0.5f, 0.25f, 0.0f, 1.0f}},
    {"glOrthox",
     [] {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         // Width 4 gives 2/4 = 0.5 and height 2 gives 2/2 = 1. Depth from -1 to 3 gives -2/4 =
         // -0.5 for the scale and -(3 + -1)/4 = -0.5 for the offset.
         glOrthox(-2 * kOne, 2 * kOne, -kOne, kOne, -kOne, 3 * kOne);
         // Later cases load and read the modelview matrix without selecting it, so each projection
         // case has to switch back.
         glMatrixMode(GL_MODELVIEW);
     },
     [] {
         return MatrixElements(GL_PROJECTION_MATRIX, {0, 5, 10, 14});
     },
     {0.5f, 1.0f, -0.5f, -0.5f}},
    {"glOrthof",
     [] {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         glOrthof(0, 4, 0, 2, -1, 1);
         glMatrixMode(GL_MODELVIEW);
     },
     [] {
         return MatrixElements(GL_PROJECTION_MATRIX, {0, 5, 12, 13});
     },
     {0.5f, 1.0f, -1.0f, -1.0f}},
    {"glFrustumx",
     [] {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         // With near 1 and far 3, element 0 is 2*1/2 = 1, element 10 is -(3+1)/2 = -2 and element
         // 14 is -2*3*1/2 = -3. Element 11 is the fixed -1 of a perspective matrix.
         glFrustumx(-kOne, kOne, -kOne, kOne, kOne, 3 * kOne);
         glMatrixMode(GL_MODELVIEW);
     },
     [] {
         return MatrixElements(GL_PROJECTION_MATRIX, {0, 10, 11, 14});
     },
     {1.0f, -2.0f, -1.0f, -3.0f}},
    {"glFrustumf",
     [] {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         glFrustumf(-2, 2, -1, 1, 1, 3);
         glMatrixMode(GL_MODELVIEW);
     },
     [] {
         return MatrixElements(GL_PROJECTION_MATRIX, {0, 5});
     },
     {0.5f, 1.0f}},
    {"glTranslatex, glScalex",
     [] {
         glLoadIdentity();
         // Each call multiplies on the right, so the later scale leaves the translation at 1.5 and
         // -2. In the opposite order it would read 3 and -1.
         glTranslatex(Fx(1.5), -2 * kOne, 0);
         glScalex(2 * kOne, Fx(0.5), kOne);
     },
     [] {
         return MatrixElements(GL_MODELVIEW_MATRIX, {0, 5, 12, 13});
     },
     {2.0f, 0.5f, 1.5f, -2.0f}},
    {"glRotatex",
     [] {
         glLoadIdentity();
         // The angle is in degrees, also in fixed point. A quarter turn about z puts the sine, 1,
         // at element 1 and its negative at element 4.
         glRotatex(90 * kOne, 0, 0, kOne);
     },
     [] {
         return MatrixElements(GL_MODELVIEW_MATRIX, {1, 4});
     },
     {1.0f, -1.0f}},
    {"glLoadMatrixx, glMultMatrixx",
     [] {
         GLfixed m[16] = {};
         for (int i = 0; i < 16; ++i) {
             // Multiples of 5 are the diagonal: 0, 5, 10 and 15. Squaring the matrix gives 2*2 = 4
             // there, and 2*0.5 + 0.5*2 = 2 at element 12.
             m[i] = i % 5 == 0 ? 2 * kOne : 0;
         }
         m[12] = Fx(0.5);
         glLoadMatrixx(m);
         glMultMatrixx(m);
     },
     [] {
         return MatrixElements(GL_MODELVIEW_MATRIX, {0, 12, 15});
     },
     {4.0f, 2.0f, 4.0f}},
    {"glLightxv, glLightx",
     [] {
         const GLfixed diffuse[] = {Fx(0.5), 0, kOne, kOne};
         const GLfixed direction[] = {0, -kOne, 0};
         glLoadIdentity(); // the direction is taken through the modelview matrix
         glLightxv(GL_LIGHT1, GL_DIFFUSE, diffuse);
         glLightxv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
         glLightx(GL_LIGHT1, GL_SPOT_EXPONENT, 2 * kOne);
     },
     [] {
         // Laid out as four diffuse values, three for the direction and one for the exponent,
         // which matches the order in Want.
         std::vector<float> v(8, -99.0f);
         glGetLightfv(GL_LIGHT1, GL_DIFFUSE, v.data());
         glGetLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, v.data() + 4);
         glGetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, v.data() + 7);
         return v;
     },
     {0.5f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 2.0f}},
    {"glMaterialxv, glMaterialx",
     [] {
         const GLfixed specular[] = {kOne, Fx(0.5), 0, kOne};
         glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
         glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, 32 * kOne);
     },
     [] {
         std::vector<float> v(5, -99.0f);
         glGetMaterialfv(GL_FRONT, GL_SPECULAR, v.data());
         glGetMaterialfv(GL_FRONT, GL_SHININESS, v.data() + 4);
         return v;
     },
     {1.0f, 0.5f, 0.0f, 1.0f, 32.0f}},
    {"glPointParameterx, glPointParameterxv",
     [] {
         const GLfixed attenuation[] = {kOne, Fx(0.5), Fx(0.25)};
         glPointParameterx(GL_POINT_SIZE_MIN, 2 * kOne);
         glPointParameterxv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
     },
     [] {
         std::vector<float> v = Floats(GL_POINT_DISTANCE_ATTENUATION, 3);
         v.push_back(Floats(GL_POINT_SIZE_MIN, 1)[0]);
         return v;
     },
     {1.0f, 0.5f, 0.25f, 2.0f}},
    {"glTexEnvx with an enum, glTexEnvxv colour",
     [] {
         const GLfixed colour[] = {0, Fx(0.5), kOne, kOne};
         glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
         // One target takes both kinds of parameter: the mode above is an enum and stays unscaled,
         // while this colour is converted from fixed point.
         glTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
     },
     [] {
         std::vector<float> v(4, -99.0f);
         GLint mode = 0;
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, v.data());
         v.push_back(static_cast<float>(mode));
         return v;
     },
     {0.0f, 0.5f, 1.0f, 1.0f, static_cast<float>(GL_DECAL)}},
    {"glClipPlanex",
     [] {
         const GLfixed plane[] = {kOne, 0, -kOne, Fx(0.5)};
         // GL transforms a clip plane by the inverse of the modelview matrix when it is set. Only
         // with the identity do the same four numbers come back.
         glLoadIdentity();
         glClipPlanex(GL_CLIP_PLANE0, plane);
     },
     [] {
         std::vector<float> v(4, -99.0f);
         glGetClipPlanef(GL_CLIP_PLANE0, v.data());
         return v;
     },
     {1.0f, 0.0f, -1.0f, 0.5f}},
};

TEST_F(GlesCm, FixedPointCallsSetTheDesktopsFloatState) {
    for (const RStateCase& c : kStateCases) {
        SCOPED_TRACE(c.Name);
        c.Set();
        const std::vector<float> got = c.Get();
        // Fatal on purpose: the loop below indexes Want by the size of got.
        ASSERT_EQ(got.size(), c.Want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // One fixed-point step is 1/65536, about 1.5e-5, so this tolerance allows float
            // rounding but not an error of a whole step.
            EXPECT_NEAR(got[i], c.Want[i], 1e-5) << "value " << i;
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(GlesCm, FixedPointQueriesConvertTheFloatStateAndWriteOnlyTheirValues) {
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    // The extra last element is a guard: the query returns four values, so 12345 must survive. The
    // arrays below use the same guard.
    GLfixed clear[5] = {0, 0, 0, 0, 12345};
    glGetFixedv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0], Fx(0.25));
    EXPECT_EQ(clear[1], Fx(0.5));
    EXPECT_EQ(clear[2], Fx(0.75));
    EXPECT_EQ(clear[3], kOne);
    EXPECT_EQ(clear[4], 12345) << "four values only";

    glLineWidth(3.0f);
    GLfixed single[2] = {0, 12345};
    glGetFixedv(GL_LINE_WIDTH, single);
    EXPECT_EQ(single[0], 3 * kOne);
    EXPECT_EQ(single[1], 12345);

    const GLfloat ambient[] = {0.5f, 0.25f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT2, GL_AMBIENT, ambient);
    GLfixed light[5] = {0, 0, 0, 0, 12345};
    glGetLightxv(GL_LIGHT2, GL_AMBIENT, light);
    EXPECT_EQ(light[0], Fx(0.5));
    EXPECT_EQ(light[1], Fx(0.25));
    EXPECT_EQ(light[4], 12345);

    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10.0f);
    GLfixed shininess[2] = {0, 12345};
    glGetMaterialxv(GL_FRONT, GL_SHININESS, shininess);
    EXPECT_EQ(shininess[0], 10 * kOne);
    EXPECT_EQ(shininess[1], 12345);

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    GLfixed mode = 0;
    glGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    // GL_BLEND comes back as the enum itself, whereas the line width 3.0 above comes back as 3 *
    // 65536.
    EXPECT_EQ(mode, GL_BLEND) << "an enum is not scaled";

    const GLfloat plane[] = {0.5f, -1.0f, 0.0f, 2.0f};
    glLoadIdentity();
    glClipPlanef(GL_CLIP_PLANE1, plane);
    GLfixed equation[4] = {};
    glGetClipPlanex(GL_CLIP_PLANE1, equation);
    EXPECT_EQ(equation[0], Fx(0.5));
    EXPECT_EQ(equation[1], -kOne);
    EXPECT_EQ(equation[3], 2 * kOne);
}

TEST_F(GlesCm, StringsNameTheProfile) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Searching backwards from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the version string free.
    EXPECT_EQ(version.rfind("OpenGL ES-CM 1.1", 0), 0u) << version;
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    EXPECT_NE(extensions.find("GL_OES_fixed_point"), std::string::npos);
    EXPECT_NE(glGetString(GL_RENDERER), nullptr);
}

} // namespace

namespace {

// A program calling GL before it has a context gets nothing done and no crash, also
// where the profile converts its arrays.
TEST(GlesCmWithoutContext, CallsDoNothing) {
    // This test uses no fixture, so it creates no window. The assertion stops it if a context is
    // still current on this thread, since the calls below would then test something else.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, kSquare);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    const GLubyte indices[] = {0, 1, 2};
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, indices);
    glClientActiveTexture(GL_TEXTURE1);
    glTexCoordPointer(2, GL_FIXED, 0, kSquare);
    glOrthox(0, kOne, 0, kOne, -kOne, kOne);
    // Entry points beyond GL 1.1, which only a context provides.
    glMultiTexCoord4x(GL_TEXTURE1, 0, 0, 0, kOne);
    glSampleCoveragex(kOne, GL_FALSE);
    glPointParameterx(GL_POINT_SIZE_MIN, kOne);
    // The null pointers here and in the glLightxv call would crash an implementation that read its
    // parameters before finding that there is no context.
    glClipPlanef(GL_CLIP_PLANE0, nullptr);
    glLightxv(GL_LIGHT0, GL_POSITION, nullptr);
    // Sixteen values, enough for the matrix query; the clip plane query after it needs only four.
    GLfixed values[16] = {};
    glGetFixedv(GL_MODELVIEW_MATRIX, values);
    glGetClipPlanex(GL_CLIP_PLANE0, values);
    // The array was enabled at the top of this test, so GL_FALSE here shows that the call without
    // a context had no effect.
    EXPECT_EQ(glIsEnabled(GL_VERTEX_ARRAY), GL_FALSE);
}

} // namespace
