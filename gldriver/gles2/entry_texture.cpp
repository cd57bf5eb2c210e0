// ETC1 textures, and the state queries: their compressed formats list it before the
// desktop's own, and they refuse the desktop's point state.
#include "compressed_formats.h"
#include "es2_points.h"
#include "gles2_context.h"

#include <GLES2/gl2ext.h>
#include <windows.h>

namespace {

const unsigned kOwnFormats[] = {GL_ETC1_RGB8_OES};
const qx_gl::TCompressedFormats kFormats(kOwnFormats, 1);

// Answers a compressed-format query in another type through its integers; false when
// pname is not one.
template <class T, class Convert> bool FormatQuery(GLenum pname, T* out, Convert convert) {
    TGles2Context& context = CurrentGles2();
    const auto desktop = context.Gl.glGetIntegerv;
    // Without a current context opengl32 answers, and the state that threads without one
    // share keeps its scratch memory untouched.
    if (!qx_gl::TCompressedFormats::Answers(pname) || desktop == nullptr || out == nullptr ||
        wglGetCurrentContext() == nullptr) {
        return false;
    }
    if (!kFormats.QueryAs(desktop, context.Scratch, pname, out, convert)) {
        context.Raise(GL_OUT_OF_MEMORY);
    }
    return true;
}

// True, with the ES error raised, for a name of the desktop's points.
bool RefusedPointName(GLenum pname) {
    if (!qx_points::IsDesktopOnly(pname)) {
        return false;
    }
    CurrentGles2().Raise(GL_INVALID_ENUM);
    return true;
}

} // namespace

extern "C" {

void GL_APIENTRY glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat,
                                        GLsizei width, GLsizei height, GLint border,
                                        GLsizei imageSize, const void* data) {
    TGles2Context& context = CurrentGles2();
    if (internalformat == GL_ETC1_RGB8_OES) {
        const GLenum error =
            context.Textures.Etc1(target, level, width, height, border, imageSize, data);
        if (error != GL_NO_ERROR) {
            context.Raise(error);
        }
    } else if (context.Gl.glCompressedTexImage2D != nullptr) {
        context.Gl.glCompressedTexImage2D(target, level, internalformat, width, height, border,
                                          imageSize, data);
    }
}

void GL_APIENTRY glCompressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                           GLsizei width, GLsizei height, GLenum format,
                                           GLsizei imageSize, const void* data) {
    TGles2Context& context = CurrentGles2();
    // ETC1 may not be replaced in part.
    if (format == GL_ETC1_RGB8_OES) {
        context.Raise(GL_INVALID_OPERATION);
    } else if (context.Gl.glCompressedTexSubImage2D != nullptr) {
        context.Gl.glCompressedTexSubImage2D(target, level, xoffset, yoffset, width, height, format,
                                             imageSize, data);
    }
}

void GL_APIENTRY glGetIntegerv(GLenum pname, GLint* data) {
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glGetIntegerv == nullptr || RefusedPointName(pname)) {
        return;
    }
    if (data != nullptr && qx_gl::TCompressedFormats::Answers(pname)) {
        kFormats.Query(gl.glGetIntegerv, pname, data);
        return;
    }
    gl.glGetIntegerv(pname, data);
}

void GL_APIENTRY glGetFloatv(GLenum pname, GLfloat* data) {
    const TDesktopGl2& gl = CurrentGl2();
    if (!RefusedPointName(pname) &&
        !FormatQuery(pname, data, [](GLint value) { return static_cast<GLfloat>(value); }) &&
        gl.glGetFloatv != nullptr) {
        gl.glGetFloatv(pname, data);
    }
}

void GL_APIENTRY glGetBooleanv(GLenum pname, GLboolean* data) {
    const TDesktopGl2& gl = CurrentGl2();
    if (!RefusedPointName(pname) &&
        !FormatQuery(
            pname, data,
            [](GLint value) { return value != 0 ? GLboolean{GL_TRUE} : GLboolean{GL_FALSE}; }) &&
        gl.glGetBooleanv != nullptr) {
        gl.glGetBooleanv(pname, data);
    }
}

} // extern "C"
