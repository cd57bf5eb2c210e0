// The ES names the desktop may lack, the strings an ES program reads its version from, the
// errors of the library's own checks, and the names that give points ES 2's behaviour.
#include "es2_points.h"
#include "gles2_context.h"

extern "C" {

GLenum GL_APIENTRY glGetError(void) {
    TGles2Context& context = CurrentGles2();
    if (context.PendingError != GL_NO_ERROR) {
        const GLenum error = context.PendingError;
        context.PendingError = GL_NO_ERROR;
        return error;
    }
    return context.Gl.glGetError != nullptr ? context.Gl.glGetError() : GL_NO_ERROR;
}

void GL_APIENTRY glClearDepthf(GLfloat d) {
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glClearDepthf != nullptr) {
        gl.glClearDepthf(d);
    } else if (gl.glClearDepth != nullptr) {
        gl.glClearDepth(d);
    }
}

void GL_APIENTRY glDepthRangef(GLfloat n, GLfloat f) {
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glDepthRangef != nullptr) {
        gl.glDepthRangef(n, f);
    } else if (gl.glDepthRange != nullptr) {
        gl.glDepthRange(n, f);
    }
}

void GL_APIENTRY glGetShaderPrecisionFormat(GLenum shadertype, GLenum precisiontype, GLint* range,
                                            GLint* precision) {
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glGetShaderPrecisionFormat != nullptr) {
        gl.glGetShaderPrecisionFormat(shadertype, precisiontype, range, precision);
        return;
    }
    // Without the query the desktop's shaders compute in 32-bit floats and integers.
    const bool integer = precisiontype >= GL_LOW_INT && precisiontype <= GL_HIGH_INT;
    if (range != nullptr) {
        range[0] = integer ? 31 : 127;
        range[1] = integer ? 30 : 127;
    }
    if (precision != nullptr) {
        *precision = integer ? 0 : 23;
    }
}

void GL_APIENTRY glReleaseShaderCompiler(void) {
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glReleaseShaderCompiler != nullptr) {
        gl.glReleaseShaderCompiler();
    }
}

void GL_APIENTRY glShaderBinary(GLsizei count, const GLuint* shaders, GLenum binaryFormat,
                                const void* binary, GLsizei length) {
    // No binary format is offered (GL_NUM_SHADER_BINARY_FORMATS is 0), so any is refused
    // by the desktop, or not reached without it.
    const TDesktopGl2& gl = CurrentGl2();
    if (gl.glShaderBinary != nullptr) {
        gl.glShaderBinary(count, shaders, binaryFormat, binary, length);
    }
}

const GLubyte* GL_APIENTRY glGetString(GLenum name) {
    // An ES program parses "OpenGL ES 2.0" and "OpenGL ES GLSL ES 1.00" out of these.
    switch (name) {
    case GL_VERSION:
        return reinterpret_cast<const GLubyte*>("OpenGL ES 2.0");
    case GL_SHADING_LANGUAGE_VERSION:
        return reinterpret_cast<const GLubyte*>("OpenGL ES GLSL ES 1.00");
    case GL_EXTENSIONS:
        return CurrentGles2().Extensions();
    default: {
        const TDesktopGl2& gl = CurrentGl2();
        return gl.glGetString != nullptr ? gl.glGetString(name) : nullptr;
    }
    }
}

void GL_APIENTRY glEnable(GLenum cap) {
    TGles2Context& context = CurrentGles2();
    if (qx_points::IsDesktopOnly(cap)) {
        context.Raise(GL_INVALID_ENUM);
    } else if (context.Gl.glEnable != nullptr) {
        context.Gl.glEnable(cap);
    }
}

void GL_APIENTRY glDisable(GLenum cap) {
    TGles2Context& context = CurrentGles2();
    if (qx_points::IsDesktopOnly(cap)) {
        context.Raise(GL_INVALID_ENUM);
    } else if (context.Gl.glDisable != nullptr) {
        context.Gl.glDisable(cap);
    }
}

GLboolean GL_APIENTRY glIsEnabled(GLenum cap) {
    TGles2Context& context = CurrentGles2();
    if (qx_points::IsDesktopOnly(cap)) {
        context.Raise(GL_INVALID_ENUM);
        return GL_FALSE;
    }
    return context.Gl.glIsEnabled != nullptr ? context.Gl.glIsEnabled(cap) : GL_FALSE;
}

void GL_APIENTRY glUseProgram(GLuint program) {
    TGles2Context& context = CurrentGles2();
    if (context.Gl.glUseProgram == nullptr) {
        return;
    }
    // Not on the context's first call: the shim flushes ES 1 contexts through this library
    // too, and only an ES 2 context uses a program.
    qx_points::UseEs2Points(context);
    context.Gl.glUseProgram(program);
}

} // extern "C"
