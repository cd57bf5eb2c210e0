// libGLESv2 on a real desktop context: an ES 2 program draws, checked in read-back
// pixels, on each of two contexts, with "#version 100" shaders and with shaders that name
// no version (GLSL ES 1.00 all the same, with their own line numbers and text); ETC1
// textures upload the texels worked out by hand; particles are as wide as gl_PointSize
// says, within the range the library reports, gl_PointCoord runs across them, and the
// desktop's point state stays out of the program's reach.
#include "etc1_blocks.h"
#include "gles_test_window.h"
#include "surface_pixels.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSize = 64;
// Opaque black. Pixels here are words of 0xAABBGGRR, with red in the lowest byte.
constexpr std::uint32_t kBlack = 0xFF000000;

const char kVertexShader[] = "#version 100\n"
                             "attribute vec2 position;\n"
                             "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char kFragmentShader[] = "#version 100\n"
                               "precision mediump float;\n"
                               "uniform vec4 colour;\n"
                               "void main() { gl_FragColor = colour; }\n";

// Returns the shader even when it did not compile, so that the caller can attach and delete it as
// usual; the error text is added to the log, after whatever is there.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
        log += text;
    }
    return shader;
}

// Builds the program; empty log when it linked.
GLuint BuildProgram(std::string& log, const char* vertexSource = kVertexShader,
                    const char* fragmentSource = kFragmentShader) {
    const GLuint program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A binding takes effect at the next link, so it must come before glLinkProgram. Both drawing
    // helpers feed positions through attribute 0 without looking it up.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A shader that did not compile makes the link fail too, so the log then holds the
        // compiler's text followed by this.
        log += "link failed";
    }
    // Still attached, the shaders are only marked; they go when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// A square over the middle half of the window, in the colour given.
void DrawSquare(GLuint program, GLenum type, const void* vertices, const float* colour) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    // glUniform4fv writes to the program in use, so glUseProgram has to come first.
    glUniform4fv(glGetUniformLocation(program, "colour"), 1, colour);
    glEnableVertexAttribArray(0);
    // No buffer is bound, so this is a plain memory pointer that GL reads at the draw call. The
    // vertices must stay alive until then.
    glVertexAttribPointer(0, 2, type, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

const float kSquare[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
// The same square in 16.16 fixed point: 0x8000 / 65536 = 0.5.
const GLfixed kFixedSquare[] = {-0x8000, -0x8000, 0x8000, -0x8000, -0x8000, 0x8000, 0x8000, 0x8000};

class Es2 : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a context.
    void SetUp() override { ASSERT_TRUE(Window.Ready()) << "no desktop GL context"; }
    TGlesTestWindow Window{kSize, kSize};
};

TEST_F(Es2, Version100ShadersDrawInTheirColour) {
    const struct {
        const char* Name;
        GLenum Type;
        const void* Vertices;
        float Colour[4];
        // The packed pixel expected in the square: red {1, 0, 0, 1} is 0xFF0000FF, blue {0, 0, 1,
        // 1} is 0xFFFF0000.
        std::uint32_t Inside;
    } cases[] = {
        {"float positions", GL_FLOAT, kSquare, {1, 0, 0, 1}, 0xFF0000FF},
        {"fixed positions", GL_FIXED, kFixedSquare, {0, 0, 1, 1}, 0xFFFF0000},
    };
    std::string log;
    const GLuint program = BuildProgram(log);
    ASSERT_EQ(log, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DrawSquare(program, c.Type, c.Vertices, c.Colour);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(Hex(Pixel(32, 32)), Hex(c.Inside));
        EXPECT_EQ(Hex(Pixel(4, 4)), Hex(kBlack));
        // Row 40 does cross the square, column 60 is past its right edge at 48. This catches a
        // square drawn too wide, as wrongly scaled fixed-point positions would give.
        EXPECT_EQ(Hex(Pixel(60, 40)), Hex(kBlack));
    }
    glDeleteProgram(program);
}

TEST_F(Es2, EachContextGetsItsOwnWorkingEntryPoints) {
    const HGLRC second = Window.MakeSecondContext();
    ASSERT_NE(second, nullptr);
    const float green[] = {0, 1, 0, 1};
    const float white[] = {1, 1, 1, 1};
    // The first context comes round again at the end, so entry points fetched for the second must
    // not have replaced its own. The program is built anew each time and not carried from one
    // context to the other.
    for (HGLRC context : {Window.Current(), second, Window.Current()}) {
        Window.MakeCurrent(context);
        std::string log;
        const GLuint program = BuildProgram(log);
        ASSERT_EQ(log, "");
        const bool first = context == Window.Current();
        DrawSquare(program, GL_FLOAT, kSquare, first ? green : white);
        EXPECT_EQ(Hex(Pixel(32, 32)), first ? "FF00FF00" : "FFFFFFFF");
        glDeleteProgram(program);
    }
    Window.MakeCurrent(Window.Current());
}

TEST_F(Es2, StringsAndPrecisionAreThoseOfEs2) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(version.rfind("OpenGL ES 2.0", 0), 0u) << version;
    const std::string language =
        reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    EXPECT_EQ(language.rfind("OpenGL ES GLSL ES 1.00", 0), 0u) << language;
    GLint range[2] = {};
    // Starting values that fail the checks below if the call writes nothing.
    GLint precision = -1;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    EXPECT_GE(range[0], 62) << "at least what ES 2 asks of highp";
    EXPECT_GE(precision, 16);
    glClearDepthf(0.25f);
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_FLOAT_EQ(depth, 0.25f);
    // Both values differ from GL's defaults of 0 and 1, so neither can pass unless it was really
    // set; as powers of two they are exact in a float.
    glDepthRangef(0.25f, 0.5f);
    GLfloat range2[2] = {};
    glGetFloatv(GL_DEPTH_RANGE, range2);
    EXPECT_FLOAT_EQ(range2[0], 0.25f);
    EXPECT_FLOAT_EQ(range2[1], 0.5f);
}

// The way ES 2 programs of the time wrote their shaders: no version line.
const char kPlainVertexShader[] = "attribute vec2 position;\n"
                                  "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";

TEST_F(Es2, ShadersThatNameNoVersionAreGlslEs100AndDraw) {
    // The sources differ in what stands before or around the place of a version line: a precision
    // statement, a comment that ends on the line of that statement, a test of GL_ES, and a
    // #version 100 that follows a comment or is spread out with blanks.
    const struct {
        const char* Name;
        const char* Fragment;
    } cases[] = {
        {"precision first", "precision mediump float;\n"
                            "uniform vec4 colour;\n"
                            "void main() { gl_FragColor = colour; }\n"},
        {"comments first", "// a fragment shader\n/* of\n   ours */ precision lowp float;\n"
                           "uniform vec4 colour;\n"
                           "void main() { gl_FragColor = colour; }\n"},
        {"precision for ES only", "#ifdef GL_ES\nprecision highp float;\n#endif\n"
                                  "uniform vec4 colour;\n"
                                  "void main() { gl_FragColor = colour; }\n"},
        {"#version 100 after a comment", "// ours\n#version 100\nprecision mediump float;\n"
                                         "uniform vec4 colour;\n"
                                         "void main() { gl_FragColor = colour; }\n"},
        {"# version 100 spaced", "  #  version 100\nprecision mediump float;\n"
                                 "uniform vec4 colour;\n"
                                 "void main() { gl_FragColor = colour; }\n"},
    };
    const float magenta[] = {1, 0, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string log;
        // The vertex shader never names a version while some of the fragment shaders do; the two
        // must still link, since both count as GLSL ES 1.00.
        const GLuint program = BuildProgram(log, kPlainVertexShader, c.Fragment);
        // Not fatal, so one bad form does not keep the others from being tried.
        EXPECT_EQ(log, "");
        DrawSquare(program, GL_FLOAT, kSquare, magenta);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Magenta {1, 0, 1, 1} packed: alpha FF, blue FF, green 00, red FF.
        EXPECT_EQ(Hex(Pixel(32, 32)), "FFFF00FF");
        EXPECT_EQ(Hex(Pixel(4, 4)), Hex(kBlack));
        glDeleteProgram(program);
    }
}

// The compile log of a shader whose line 4 is wrong, given as strings.
std::string CompileLog(std::vector<const char*> strings) {
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    // Null lengths mean that each string runs to its own null.
    glShaderSource(shader, static_cast<GLsizei>(strings.size()), strings.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_TRUE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
    glDeleteShader(shader);
    // "compiled" holds neither of the texts the test looks for, so a source accepted by mistake
    // fails both searches.
    return ok ? "compiled" : text;
}

TEST_F(Es2, CompileErrorsNameTheProgramsOwnLines) {
    const struct {
        const char* Name;
        std::vector<const char*> Strings;
    } cases[] = {
        {"no version",
         {"precision mediump float;\nvoid main() {\n    gl_FragColor = vec4(1.0);\n"
          "    undeclared = 1.0;\n}\n"}},
        {"no version, in three strings",
         {"precision mediump float;\n", "void main() {\n    gl_FragColor = vec4(1.0);\n",
          "    undeclared = 1.0;\n}\n"}},
        {"#version 100",
         {"#version 100\nprecision mediump float;\nvoid main() {\n    undeclared = 1.0;\n}\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string log = CompileLog(c.Strings);
        // The desktop's log names a place as "string:line(column)".
        EXPECT_NE(log.find("0:4("), std::string::npos) << log;
        EXPECT_NE(log.find("undeclared"), std::string::npos) << log;
    }
}

TEST_F(Es2, TheProgramReadsBackTheTextItGave) {
    const char* const parts[] = {"precision mediump float;\n", "uniform vec4 colour;\n",
                                 "void main() { gl_FragColor = colour; }XYZ"};
    // -1 means the string runs to its null. The last length stops 3 characters early, so the XYZ
    // at the end must not become part of the shader.
    const GLint lengths[] = {-1, -1, static_cast<GLint>(std::strlen(parts[2])) - 3};
    const std::string whole =
        std::string(parts[0]) + parts[1] + "void main() { gl_FragColor = colour; }";
    const struct {
        const char* Name;
        std::vector<const char*> Strings;
        const GLint* Lengths;
        std::string Text;
    } cases[] = {
        {"no version, in strings of given lengths", {parts[0], parts[1], parts[2]}, lengths, whole},
        {"#version 100", {kFragmentShader}, nullptr, kFragmentShader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(shader, static_cast<GLsizei>(c.Strings.size()), c.Strings.data(), c.Lengths);
        GLint size = 0;
        glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &size);
        EXPECT_EQ(size, static_cast<GLint>(c.Text.size() + 1)) << "with its null";
        // Filled with '#' and without a null, so the comparison below holds only if the library
        // ends the text itself. The length it reports leaves that null out, while
        // GL_SHADER_SOURCE_LENGTH counts it.
        std::vector<char> text(c.Text.size() + 8, '#');
        GLsizei length = -1;
        glGetShaderSource(shader, static_cast<GLsizei>(text.size()), &length, text.data());
        EXPECT_EQ(length, static_cast<GLsizei>(c.Text.size()));
        EXPECT_EQ(std::string(text.data()), c.Text);
        // Cut short: as much as fits before the null.
        char head[6] = "-----";
        // Six bytes hold five characters and the null: "preci" from the first case, "#vers" from
        // the second.
        glGetShaderSource(shader, sizeof(head), &length, head);
        EXPECT_EQ(length, 5);
        EXPECT_EQ(std::string(head), c.Text.substr(0, 5));
        // Compiling checks the given lengths a second time: the XYZ after the closing brace would
        // be a syntax error.
        glCompileShader(shader);
        GLint ok = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        EXPECT_EQ(ok, GL_TRUE);
        glDeleteShader(shader);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

std::uint32_t Rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Shifts bind tighter than |, so this is red in the lowest byte up to alpha in the highest:
    // 255, 0, 0, 255 gives 0xFF0000FF. The arguments are unsigned because 255 << 24 does not fit a
    // signed int.
    return r | g << 8 | b << 16 | a << 24;
}

TEST_F(Es2, Etc1UploadsTheTexelsWorkedOutByHandAndIsListed) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::vector<unsigned char> data = etc1_blocks::ImageData();
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, etc1_blocks::kImageWidth,
                           etc1_blocks::kImageHeight, 0, static_cast<GLsizei>(data.size()),
                           data.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Read back from the desktop's texture, so the check covers the texels really stored and not
    // just a call that raised no error.
    const RDesktopLevel got = DesktopTextureLevel(0);
    ASSERT_EQ(got.Width, etc1_blocks::kImageWidth);
    ASSERT_EQ(got.Height, etc1_blocks::kImageHeight);
    for (int y = 0; y < got.Height; ++y) {
        for (int x = 0; x < got.Width; ++x) {
            const unsigned char* rgb = etc1_blocks::ImageTexel(x, y);
            // Compared exactly, with no tolerance. ETC1 has no alpha, so each texel must come back
            // opaque.
            EXPECT_EQ(Hex(got.Rgba[y * got.Width + x]), Hex(Rgba(rgb[0], rgb[1], rgb[2], 255)))
                << "row " << y << " column " << x;
        }
    }

    // An 8 by 8 level is four blocks of 8 bytes, 32 bytes in all, and the data passed is not of
    // that size.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 8, 8, 0,
                           static_cast<GLsizei>(data.size()), data.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE)) << "data of another size";
    // One whole 4 by 4 block with its 8 bytes at the corner: size and place are in order, so the
    // refusal is for the sub-image itself.
    glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_ETC1_RGB8_OES, 8, data.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION)) << "a sub-image";
    EXPECT_EQ(DesktopTextureLevel(0).Width, etc1_blocks::kImageWidth) << "unchanged";
    glDeleteTextures(1, &texture);

    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    ASSERT_GE(count, 1);
    std::vector<GLint> formats(count, 0);
    glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());
    // Exactly one: the format must be neither missing nor listed a second time.
    EXPECT_EQ(std::count(formats.begin(), formats.end(), GL_ETC1_RGB8_OES), 1);
    std::vector<GLfloat> floats(count, 0);
    glGetFloatv(GL_COMPRESSED_TEXTURE_FORMATS, floats.data());
    // The float query has to give the same list. Format names are small enough for a float to hold
    // exactly, so equality is a fair test.
    EXPECT_EQ(floats[0], static_cast<GLfloat>(formats[0]));
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The blanks around both texts make this match a whole name, also at either end of the list,
    // and not a part of a longer one.
    EXPECT_NE((" " + extensions + " ").find(" GL_OES_compressed_ETC1_RGB8_texture "),
              std::string::npos);
}

// A particle shader as ES 2 games write them: each point's size from its own attribute,
// its colour from where the fragment lies on the sprite (red s, green t).
const char kParticleVertexShader[] = "attribute vec2 position;\n"
                                     "attribute float size;\n"
                                     "void main() {\n"
                                     "    gl_Position = vec4(position, 0.0, 1.0);\n"
                                     "    gl_PointSize = size;\n"
                                     "}\n";
// Blue and alpha are 1 all over the sprite, so no pixel of it can read as black, even where s and
// t are near 0. LitColumns relies on this to tell sprite from background.
const char kSpriteFragmentShader[] =
    "precision mediump float;\n"
    "void main() { gl_FragColor = vec4(gl_PointCoord, 1.0, 1.0); }\n";

// Desktop calls, to see the state behind the library.
GLboolean DesktopIsEnabled(GLenum cap) {
    using TIsEnabled = GLboolean(WINAPI*)(GLenum);
    // Taken from opengl32.dll by address, because a plain glIsEnabled call here goes to the
    // library under test, which refuses these names.
    const auto call = reinterpret_cast<TIsEnabled>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"opengl32.dll"), "glIsEnabled")));
    // 2 is neither GL_TRUE nor GL_FALSE, so a function that was not found fails either comparison.
    return call != nullptr ? call(cap) : GLboolean{2};
}

// The desktop's point names, which ES 2 does not have.
constexpr GLenum kPointSmooth = 0x0B10;
constexpr GLenum kProgramPointSize = 0x8642;
constexpr GLenum kPointSprite = 0x8861;

// Draws points at window positions with sizes through the particle program.
void DrawParticles(GLuint program, const std::vector<float>& positions,
                   const std::vector<float>& sizes, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    std::vector<float> ndc;
    // Positions come as x, y pairs, two for each entry of sizes. Window x of 16 in a width of 64
    // becomes 16 / 32 - 1 = -0.5.
    for (std::size_t i = 0; i < positions.size(); i += 2) {
        ndc.push_back(positions[i] / (width / 2.0f) - 1.0f);
        ndc.push_back(positions[i + 1] / (height / 2.0f) - 1.0f);
    }
    // BuildProgram fixes only the position's place, so this one has to be asked for after the
    // link.
    const GLint size = glGetAttribLocation(program, "size");
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(size);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, ndc.data());
    glVertexAttribPointer(size, 1, GL_FLOAT, GL_FALSE, 0, sizes.data());
    // Both attributes point into vectors in plain memory, read during this call; ndc is local and
    // lives just long enough.
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(sizes.size()));
    glDisableVertexAttribArray(size);
    glDisableVertexAttribArray(0);
}

// The channel byte a coordinate of the sprite gives.
int Byte(float coordinate) {
    // Adding 0.5 before the cast rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<int>(coordinate * 255.0f + 0.5f);
}

TEST_F(Es2, ParticlesAreAsWideAsTheirPointSizeAndPointCoordRunsAcrossThem) {
    std::string log;
    const GLuint program = BuildProgram(log, kParticleVertexShader, kSpriteFragmentShader);
    ASSERT_EQ(log, "");
    // Centres on pixel corners, so that no pixel centre lies on an edge.
    const float x[] = {16, 48};
    const float y[] = {16, 44};
    const float sizes[] = {16, 8};
    DrawParticles(program, {x[0], y[0], x[1], y[1]}, {sizes[0], sizes[1]}, kSize, kSize);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p == 0 ? "the point of 16" : "the point of 8");
        // The point of 16 at (16, 16) covers columns and rows 8 to 23; the point of 8 at (48, 44)
        // covers columns 44 to 51 and rows 40 to 47. The three checks that follow look at the
        // first pixel outside.
        const int left = static_cast<int>(x[p] - sizes[p] / 2);
        const int bottom = static_cast<int>(y[p] - sizes[p] / 2);
        const int side = static_cast<int>(sizes[p]);
        EXPECT_EQ(Hex(Pixel(left - 1, static_cast<int>(y[p]))), Hex(kBlack)) << "left of it";
        EXPECT_EQ(Hex(Pixel(left + side, static_cast<int>(y[p]))), Hex(kBlack)) << "right of it";
        EXPECT_EQ(Hex(Pixel(static_cast<int>(x[p]), bottom + side)), Hex(kBlack)) << "above it";
        // s = 1/2 + (xf + 1/2 - xw) / size, t = 1/2 - (yf + 1/2 - yw) / size: t is 0 at
        // the sprite's top.
        for (int dy : {0, side / 2, side - 1}) {
            // The outermost pixels and those on both sides of the middle, where a shifted or
            // mirrored coordinate shows most.
            for (int dx : {0, side / 2 - 1, side / 2, side - 1}) {
                const int xf = left + dx, yf = bottom + dy;
                // For the point of 16 the leftmost column is 8, so s = 0.5 + (8.5 - 16) / 16 =
                // 0.03125, a byte of 8. In the bottom row, also 8, t is 0.96875, a byte of 247.
                const float s = 0.5f + (xf + 0.5f - x[p]) / sizes[p];
                const float t = 0.5f - (yf + 0.5f - y[p]) / sizes[p];
                const std::uint32_t got = Pixel(xf, yf);
                EXPECT_NEAR(static_cast<int>(got & 0xFF), Byte(s), 2) << xf << ", " << yf;
                EXPECT_NEAR(static_cast<int>(got >> 8 & 0xFF), Byte(t), 2) << xf << ", " << yf;
                // Alpha and blue together, both 1 in the shader and so exact; only the
                // interpolated channels get the tolerance of 2.
                EXPECT_EQ(got >> 16, 0xFFFFu) << xf << ", " << yf;
            }
        }
    }
    // The left half of a sprite is another colour than its right half.
    EXPECT_LT(Pixel(9, 16) & 0xFF, 0x80u);
    // Column 9 has s = 0.094, a byte of 24, and column 22 has 0.906, a byte of 231. A
    // gl_PointCoord that stayed constant would fail one of the two checks.
    EXPECT_GT(Pixel(22, 16) & 0xFF, 0x80u);
    // Behind the library, the desktop's switches ES 2 has no names for are on.
    EXPECT_EQ(DesktopIsEnabled(kProgramPointSize), GL_TRUE);
    EXPECT_EQ(DesktopIsEnabled(kPointSprite), GL_TRUE);
    glDeleteProgram(program);
}

TEST_F(Es2, TheDesktopsPointStateIsNotTheProgramsToSwitchOrQuery) {
    std::string log;
    const GLuint program = BuildProgram(log, kParticleVertexShader, kSpriteFragmentShader);
    ASSERT_EQ(log, "");
    glUseProgram(program);
    const GLenum names[] = {
        kPointSmooth,      0x0B11,       0x0B12, 0x0B13, 0x8126, 0x8127, 0x8128, 0x8129,
        kProgramPointSize, kPointSprite, 0x8CA0};
    for (GLenum name : names) {
        SCOPED_TRACE(Hex(name));
        // Marked beforehand so that a refused query can be seen to leave the caller's array alone.
        GLint integers[4] = {-7, -7, -7, -7};
        glGetIntegerv(name, integers);
        // Reading the error also clears it, so the checks after the float and boolean queries see
        // an error of their own and not this one.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        EXPECT_EQ(integers[0], -7) << "nothing written";
        GLfloat floats[4] = {-7, -7, -7, -7};
        glGetFloatv(name, floats);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        EXPECT_EQ(floats[0], -7.0f);
        GLboolean booleans[4] = {7, 7, 7, 7};
        glGetBooleanv(name, booleans);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        EXPECT_EQ(booleans[0], 7);
    }
    for (GLenum cap : {kPointSmooth, kProgramPointSize, kPointSprite}) {
        SCOPED_TRACE(Hex(cap));
        // False is the answer to a refused name and not the real state: the desktop has two of
        // these three switched on, as the checks after the loop show.
        EXPECT_EQ(glIsEnabled(cap), GL_FALSE);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        glEnable(cap);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
        glDisable(cap);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));
    }
    EXPECT_EQ(DesktopIsEnabled(kPointSmooth), GL_FALSE) << "not switched by the program";
    // glDisable came last in the loop, so a call let through to the desktop would have left this
    // off.
    EXPECT_EQ(DesktopIsEnabled(kProgramPointSize), GL_TRUE) << "not switched off";
    EXPECT_EQ(DesktopIsEnabled(kPointSprite), GL_TRUE);
    // ES 2's own capabilities still switch.
    glEnable(GL_BLEND);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    glDisable(GL_BLEND);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // And the points keep their size.
    DrawParticles(program, {32, 32}, {8}, kSize, kSize);
    // A point of 8 centred on 32 covers columns 28 to 35, so 29 is lit and 27 is not. Had the size
    // fallen back to 1, column 29 would be black.
    EXPECT_NE(Hex(Pixel(29, 32)), Hex(kBlack));
    EXPECT_EQ(Hex(Pixel(27, 32)), Hex(kBlack));
    glDeleteProgram(program);
}

// A window as wide as the largest points llvmpipe draws, and a little more.
constexpr int kWide = 256;
constexpr int kRow = 8;

class Es2WideWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Window.Ready()) << "no desktop GL context"; }
    TGlesTestWindow Window{kWide, kRow};
};

// The columns of the middle row that are not black: first and last, -1 when none.
std::pair<int, int> LitColumns() {
    std::vector<std::uint32_t> row(kWide, 0);
    // Reads just one row, kRow / 2 = 4; whatever is drawn must cross it to be seen.
    glReadPixels(0, kRow / 2, kWide, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int first = -1, last = -1;
    for (int x = 0; x < kWide; ++x) {
        if (row[x] != kBlack) {
            // first is set once, at the first lit column, while last moves along with each one. A
            // gap between them would not show.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

TEST_F(Es2WideWindow, TheAliasedPointSizeRangeIsWhatIsDrawn) {
    GLfloat range[2] = {-1, -1};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_LE(range[0], 1.0f) << "ES 2 asks for sizes from 1 at least";
    EXPECT_GE(range[1], 1.0f);
    // Kept to 255 at most, so that at least one column of the 256 stays dark and the point's edge
    // can be seen.
    const float widest = range[1] < kWide ? range[1] : kWide - 1;
    ASSERT_EQ(widest, static_cast<float>(static_cast<int>(widest))) << "aliased sizes are whole";
    std::string log;
    const GLuint program = BuildProgram(log, kParticleVertexShader, kSpriteFragmentShader);
    ASSERT_EQ(log, "");
    // A size above the range must be drawn at its upper end, and one below it still as a single
    // pixel.
    const struct {
        const char* Name;
        float Size;
        int Drawn;
    } cases[] = {
        {"the largest", widest, static_cast<int>(widest)},
        {"beyond the largest", range[1] + 8, static_cast<int>(widest)},
        {"below the smallest", range[0] / 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // When the range reaches 255 or more, a larger point could fill the window and its width
        // could not be measured. "The largest" still runs, since its size equals widest.
        if (c.Size > widest && range[1] >= kWide - 1) {
            continue; // wider than the window could show
        }
        // Odd sizes centred on a pixel's centre, even ones on its corner: no pixel centre
        // lies on an edge, and the point covers [centre - size / 2, centre + size / 2).
        const float centre = kWide / 2 + (c.Drawn % 2 != 0 ? 0.5f : 0.0f);
        // 4.5 is the centre of row 4, the row LitColumns reads, so even a point one pixel high is
        // found.
        DrawParticles(program, {centre, kRow / 2 + 0.5f}, {c.Size}, kWide, kRow);
        const int first = static_cast<int>(centre - c.Drawn / 2.0f);
        EXPECT_EQ(LitColumns(), std::make_pair(first, first + c.Drawn - 1));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteProgram(program);
}

} // namespace

namespace {

// A program calling GL before it has a context gets nothing done and no crash.
TEST(Es2WithoutContext, CallsDoNothingAndAnswerZero) {
    // Holds only if nothing run earlier on this thread left a context current; otherwise the calls
    // below would reach a real one.
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    // Zero is never the name of a shader or a program, so a caller can tell that nothing was made.
    EXPECT_EQ(glCreateShader(GL_VERTEX_SHADER), 0u);
    EXPECT_EQ(glCreateProgram(), 0u);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), 0u);
    const char* source = kVertexShader;
    // From here on no result is compared: the check is that each call returns. The name 1 belongs
    // to no shader, as both create calls gave 0.
    glShaderSource(1, 1, &source, nullptr);
    glUniform4f(0, 1, 2, 3, 4);
    glVertexAttribPointer(0, 2, GL_FIXED, GL_FALSE, 0, kFixedSquare);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glClearDepthf(0.5f);
    glDepthRangef(0, 1);
    glReleaseShaderCompiler();
    GLint range[2] = {-7, -7};
    GLint precision = -7;
    glGetShaderPrecisionFormat(GL_VERTEX_SHADER, GL_HIGH_FLOAT, range, &precision);
    const unsigned char block[8] = {};
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 0, 0, 0, 0, block);
    char text[8] = "-";
    GLsizei length = -7;
    glGetShaderSource(1, sizeof(text), &length, text);
    GLint count = -7;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    GLfloat formats[4] = {};
    glGetFloatv(GL_COMPRESSED_TEXTURE_FORMATS, formats);
}

} // namespace
