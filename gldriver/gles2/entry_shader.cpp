// Shader text: a source that names no version compiles as GLSL ES 1.00, and the program
// reads back the text it gave.
#include "gles2_context.h"
#include "shader_source.h"

#include <cstring>

namespace {

// The desktop's copy of the shader's text and where the program's own part starts;
// false when there is none to read.
bool DesktopText(TGles2Context& context, GLuint shader, const char** text, GLsizei* length,
                 std::size_t* start) {
    const TDesktopGl2& gl = context.Gl;
    if (gl.glGetShaderiv == nullptr || gl.glGetShaderSource == nullptr) {
        return false;
    }
    GLint size = 0;
    gl.glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &size);
    auto* buffer = size > 0 ? static_cast<char*>(context.Scratch.Reserve(size)) : nullptr;
    if (buffer == nullptr) {
        return false;
    }
    GLsizei got = 0;
    gl.glGetShaderSource(shader, size, &got, buffer);
    got = got >= 0 && got < size ? got : 0;
    *text = buffer;
    *length = got;
    *start = qx_shader::OwnTextStart(buffer, static_cast<std::size_t>(got));
    return true;
}

} // namespace

extern "C" {

void GL_APIENTRY glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string,
                                const GLint* length) {
    TGles2Context& context = CurrentGles2();
    const TDesktopGl2& gl = context.Gl;
    if (gl.glShaderSource == nullptr) {
        return;
    }
    GLint size = 0;
    const GLchar* versioned = qx_shader::Versioned(context.Scratch, count, string, length, &size);
    if (versioned != nullptr) {
        gl.glShaderSource(shader, 1, &versioned, &size);
    } else {
        gl.glShaderSource(shader, count, string, length);
    }
}

void GL_APIENTRY glGetShaderSource(GLuint shader, GLsizei bufSize, GLsizei* length,
                                   GLchar* source) {
    TGles2Context& context = CurrentGles2();
    const char* text = nullptr;
    GLsizei size = 0;
    std::size_t start = 0;
    // A bad value or name goes to the desktop, which reports it.
    if (bufSize < 0 || !DesktopText(context, shader, &text, &size, &start)) {
        if (context.Gl.glGetShaderSource != nullptr) {
            context.Gl.glGetShaderSource(shader, bufSize, length, source);
        }
        return;
    }
    const GLsizei own = size - static_cast<GLsizei>(start);
    const GLsizei written = bufSize > 0 ? (own < bufSize - 1 ? own : bufSize - 1) : 0;
    if (source != nullptr && bufSize > 0) {
        std::memcpy(source, text + start, static_cast<std::size_t>(written));
        source[written] = '\0';
    }
    if (length != nullptr) {
        *length = written;
    }
}

void GL_APIENTRY glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    TGles2Context& context = CurrentGles2();
    const TDesktopGl2& gl = context.Gl;
    if (gl.glGetShaderiv == nullptr) {
        return;
    }
    const char* text = nullptr;
    GLsizei size = 0;
    std::size_t start = 0;
    if (pname == GL_SHADER_SOURCE_LENGTH && params != nullptr &&
        DesktopText(context, shader, &text, &size, &start)) {
        // With its terminating null, as GL counts it.
        *params = size - static_cast<GLsizei>(start) + 1;
        return;
    }
    gl.glGetShaderiv(shader, pname, params);
}

} // extern "C"
