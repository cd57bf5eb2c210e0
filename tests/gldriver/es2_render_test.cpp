// libGLESv2 on a real desktop context: an ES 2 program with "#version 100" shaders draws,
// checked in read-back pixels, on each of two contexts.
#include "gles_test_window.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kSize = 64;
constexpr std::uint32_t kBlack = 0xFF000000;

const char kVertexShader[] = "#version 100\n"
                             "attribute vec2 position;\n"
                             "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char kFragmentShader[] = "#version 100\n"
                               "precision mediump float;\n"
                               "uniform vec4 colour;\n"
                               "void main() { gl_FragColor = colour; }\n";

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", value);
    return text;
}

std::uint32_t Pixel(int x, int y) {
    std::uint32_t rgba = 0;
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    return rgba;
}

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
GLuint BuildProgram(std::string& log) {
    const GLuint program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, log);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, log);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log += "link failed";
    }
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
    glUniform4fv(glGetUniformLocation(program, "colour"), 1, colour);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, type, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

const float kSquare[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
const GLfixed kFixedSquare[] = {-0x8000, -0x8000, 0x8000, -0x8000, -0x8000, 0x8000, 0x8000, 0x8000};

class Es2 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Window.Ready()) << "no desktop GL context"; }
    TGlesTestWindow Window{kSize, kSize};
};

TEST_F(Es2, Version100ShadersDrawInTheirColour) {
    const struct {
        const char* Name;
        GLenum Type;
        const void* Vertices;
        float Colour[4];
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
        EXPECT_EQ(Hex(Pixel(60, 40)), Hex(kBlack));
    }
    glDeleteProgram(program);
}

TEST_F(Es2, EachContextGetsItsOwnWorkingEntryPoints) {
    const HGLRC second = Window.MakeSecondContext();
    ASSERT_NE(second, nullptr);
    const float green[] = {0, 1, 0, 1};
    const float white[] = {1, 1, 1, 1};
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
    EXPECT_EQ(version.rfind("OpenGL ES 2.0", 0), 0u) << version;
    const std::string language =
        reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    EXPECT_EQ(language.rfind("OpenGL ES GLSL ES 1.00", 0), 0u) << language;
    GLint range[2] = {};
    GLint precision = -1;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    EXPECT_GE(range[0], 62) << "at least what ES 2 asks of highp";
    EXPECT_GE(precision, 16);
    glClearDepthf(0.25f);
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_FLOAT_EQ(depth, 0.25f);
    glDepthRangef(0.25f, 0.5f);
    GLfloat range2[2] = {};
    glGetFloatv(GL_DEPTH_RANGE, range2);
    EXPECT_FLOAT_EQ(range2[0], 0.25f);
    EXPECT_FLOAT_EQ(range2[1], 0.5f);
}

} // namespace

namespace {

// A program calling GL before it has a context gets nothing done and no crash.
TEST(Es2WithoutContext, CallsDoNothingAndAnswerZero) {
    ASSERT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(glCreateShader(GL_VERTEX_SHADER), 0u);
    EXPECT_EQ(glCreateProgram(), 0u);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), 0u);
    const char* source = kVertexShader;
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
}

} // namespace
