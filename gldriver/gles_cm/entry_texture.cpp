// Entry points of the profile's texture formats and of draw texture: paletted and ETC1
// images, the crop rectangle as a texture parameter, and glDrawTex*OES.
#include "draw_texture.h"
#include "fixed_point.h"
#include "gles1_context.h"
#include "paletted_texture.h"

#define GL_GLEXT_PROTOTYPES // declares the draw-texture entry points defined here
#include <GLES/glext.h>

#include <cmath>
#include <cstdint>

namespace {

// Find gives null for a format outside the paletted table, so a non-null result is enough to mark
// a paletted format; ETC1 is the one other format tested. glCompressedTexSubImage2D uses this to
// refuse the call before the desktop sees it.
bool IsOwnFormat(GLenum format) {
    return qx_paletted::Find(format) != nullptr || format == GL_ETC1_RGB8_OES;
}

// Crop rectangles are keyed by texture name, so the name is asked of the desktop at each call and
// not tracked here. It is 0 for the default texture and also when glGetIntegerv is missing, a case
// SetCrop and GetCrop rule out first.
GLuint BoundTexture(const TDesktopGl1& gl) {
    GLint texture = 0;
    CallGl(gl.glGetIntegerv, GL_TEXTURE_BINDING_2D, &texture);
    return static_cast<GLuint>(texture);
}

// Saturates instead of overflowing, since lround and the cast have no useful result out of range.
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
GLint RoundedInteger(double value) {
    // The negated comparison also holds for NaN, which a plain "value <= bound" would let through
    // to lround.
    if (!(value > -2147483648.0)) {
        return value != value ? 0 : INT32_MIN; // NaN is 0
    }
    return value < 2147483647.0 ? static_cast<GLint>(std::lround(value)) : INT32_MAX;
}

// The crop rectangle of the texture bound to the active unit, from four values.
template <class T, class Convert> void SetCrop(GLenum target, const T* params, Convert convert) {
    TGles1Context& context = CurrentGles1();
    // Tested ahead of the target, so null params return without an error even when the target is
    // wrong as well.
    if (context.Gl.glGetIntegerv == nullptr || params == nullptr) {
        return; // no context, or nothing to read
    }
    if (target != GL_TEXTURE_2D) {
        context.Raise(GL_INVALID_ENUM);
        return;
    }
    RCropRect rect;
    for (int i = 0; i < 4; ++i) {
        rect.Values[i] = convert(params[i]);
    }
    // A false result from Set becomes GL_OUT_OF_MEMORY, the one error this path raises once the
    // target is accepted.
    if (!context.CropRects.Set(BoundTexture(context.Gl), rect)) {
        context.Raise(GL_OUT_OF_MEMORY);
    }
}

template <class T, class Convert> void GetCrop(GLenum target, T* params, Convert convert) {
    TGles1Context& context = CurrentGles1();
    if (context.Gl.glGetIntegerv == nullptr || params == nullptr) {
        return;
    }
    if (target != GL_TEXTURE_2D) {
        context.Raise(GL_INVALID_ENUM);
        return;
    }
    // There is no failure path for Get here: whatever rectangle it returns is written out, so
    // params must have room for four values.
    const RCropRect rect = context.CropRects.Get(BoundTexture(context.Gl));
    for (int i = 0; i < 4; ++i) {
        params[i] = convert(rect.Values[i]);
    }
}

// All eight glDrawTex entry points end here with their coordinates already converted to float.
// DrawTexture returns its error instead of raising it, so this is where a failed draw reaches the
// context.
void Draw(GLfloat x, GLfloat y, GLfloat z, GLfloat width, GLfloat height) {
    TGles1Context& context = CurrentGles1();
    const GLenum error = DrawTexture(context.Gl, context.CropRects, {x, y, z, width, height});
    if (error != GL_NO_ERROR) {
        context.Raise(error);
    }
}

template <class T, class Convert> void DrawFrom(const T* coords, Convert convert) {
    // A null array is dropped without an error; otherwise exactly five values are read, in the
    // order x, y, z, width, height.
    if (coords != nullptr) {
        Draw(convert(coords[0]), convert(coords[1]), convert(coords[2]), convert(coords[3]),
             convert(coords[4]));
    }
}

// Gives the scalar and the array fixed-point calls the same conversion: 0x18000 (98304) becomes
// 1.5.
GLfloat FromFixed(GLfixed value) {
    return qx_fixed::ToFloat(value);
}

// A float holds integers exactly up to 2^24, so a GLshort passes unchanged while a larger GLint
// may be rounded: 16777217 becomes 16777216.
template <class T> GLfloat FromNumber(T value) {
    return static_cast<GLfloat>(value);
}

} // namespace

extern "C" {

void GL_APIENTRY glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat,
                                        GLsizei width, GLsizei height, GLint border,
                                        GLsizei imageSize, const void* data) {
    TGles1Context& context = CurrentGles1();
    GLenum error = GL_NO_ERROR;
    // Sorts the call three ways: paletted data is expanded level by level, ETC1 goes to the
    // context's texture upload, and the rest passes to the desktop unchanged. Only the first two
    // leave an error to raise below; for the third the desktop records its own.
    if (const qx_paletted::RFormat* format = qx_paletted::Find(internalformat)) {
        error = qx_paletted::Upload(context.Textures, *format, target, level, width, height, border,
                                    imageSize, data);
    } else if (internalformat == GL_ETC1_RGB8_OES) {
        // ETC1 is taken on the plain 2D target alone; a cube map face gives GL_INVALID_ENUM before
        // Etc1 runs.
        error = target != GL_TEXTURE_2D
                    ? GL_INVALID_ENUM
                    : context.Textures.Etc1(target, level, width, height, border, imageSize, data);
    } else {
        CallGl(context.Gl.glCompressedTexImage2D, target, level, internalformat, width, height,
               border, imageSize, data);
    }
    if (error != GL_NO_ERROR) {
        context.Raise(error);
    }
}

void GL_APIENTRY glCompressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                           GLsizei width, GLsizei height, GLenum format,
                                           GLsizei imageSize, const void* data) {
    TGles1Context& context = CurrentGles1();
    // Neither format may be replaced in part.
    if (IsOwnFormat(format)) {
        // The refusal rests on the format argument alone; the bound texture is not looked at.
        context.Raise(GL_INVALID_OPERATION);
        return;
    }
    CallGl(context.Gl.glCompressedTexSubImage2D, target, level, xoffset, yoffset, width, height,
           format, imageSize, data);
}

void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    TGles1Context& context = CurrentGles1();
    // Checked first so that the crop rectangles and the desktop's textures change together:
    // without the entry point neither is touched.
    if (context.Gl.glDeleteTextures == nullptr) {
        return;
    }
    // GL may hand a deleted name out again, and the new texture would otherwise inherit the old
    // crop. A negative n skips the loop and still goes to the desktop, which raises the error for
    // it.
    for (GLsizei i = 0; textures != nullptr && i < n; ++i) {
        context.CropRects.Forget(textures[i]);
    }
    context.Gl.glDeleteTextures(n, textures);
}

void GL_APIENTRY glTexParameteriv(GLenum target, GLenum pname, const GLint* params) {
    // The crop rectangle is kept in the context and not in the desktop's texture, so this name
    // must be caught before the call is passed on.
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        SetCrop(target, params, [](GLint value) { return value; });
        return;
    }
    CallGl(CurrentGles1().Gl.glTexParameteriv, target, pname, params);
}

void GL_APIENTRY glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params) {
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        // Float values are rounded and not truncated: 31.6 is stored as 32.
        SetCrop(target, params, [](GLfloat value) { return RoundedInteger(value); });
        return;
    }
    CallGl(CurrentGles1().Gl.glTexParameterfv, target, pname, params);
}

void GL_APIENTRY glTexParameterxv(GLenum target, GLenum pname, const GLfixed* params) {
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        // A double holds every 16.16 value exactly, so the only loss is the rounding to an
        // integer: 0x28000 is 2.5 and is stored as 3.
        SetCrop(target, params,
                [](GLfixed value) { return RoundedInteger(qx_fixed::ToDouble(value)); });
        return;
    }
    // The value is read here instead of the pointer being passed on, so null has to be stopped
    // first. It goes on unscaled: dividing an enum such as GL_LINEAR by 65536 would destroy it.
    if (params != nullptr) {
        // Every other texture parameter of the profile is an enum or a boolean.
        CallGl(CurrentGles1().Gl.glTexParameteri, target, pname, static_cast<GLint>(params[0]));
    }
}

void GL_APIENTRY glGetTexParameteriv(GLenum target, GLenum pname, GLint* params) {
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        GetCrop(target, params, [](GLint value) { return value; });
        return;
    }
    CallGl(CurrentGles1().Gl.glGetTexParameteriv, target, pname, params);
}

void GL_APIENTRY glGetTexParameterfv(GLenum target, GLenum pname, GLfloat* params) {
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        GetCrop(target, params, [](GLint value) { return static_cast<GLfloat>(value); });
        return;
    }
    CallGl(CurrentGles1().Gl.glGetTexParameterfv, target, pname, params);
}

void GL_APIENTRY glGetTexParameterxv(GLenum target, GLenum pname, GLfixed* params) {
    if (pname == GL_TEXTURE_CROP_RECT_OES) {
        // Integers are scaled by 65536, so 100 comes back as 6553600, and values from 32768 up
        // saturate at INT32_MAX.
        GetCrop(target, params, [](GLint value) { return qx_fixed::FromFloat(value); });
        return;
    }
    // Every other texture parameter of the profile is an enum or a boolean.
    CallGl(CurrentGles1().Gl.glGetTexParameteriv, target, pname, reinterpret_cast<GLint*>(params));
}

void GL_APIENTRY glDrawTexsOES(GLshort x, GLshort y, GLshort z, GLshort width, GLshort height) {
    // Integer coordinates keep their value, 64 becoming 64.0, whereas the fixed-point calls divide
    // by 65536.
    Draw(FromNumber(x), FromNumber(y), FromNumber(z), FromNumber(width), FromNumber(height));
}

void GL_APIENTRY glDrawTexiOES(GLint x, GLint y, GLint z, GLint width, GLint height) {
    Draw(FromNumber(x), FromNumber(y), FromNumber(z), FromNumber(width), FromNumber(height));
}

void GL_APIENTRY glDrawTexxOES(GLfixed x, GLfixed y, GLfixed z, GLfixed width, GLfixed height) {
    // Sizes are scaled like positions: a width of 0x400000 is 64.0.
    Draw(FromFixed(x), FromFixed(y), FromFixed(z), FromFixed(width), FromFixed(height));
}

void GL_APIENTRY glDrawTexfOES(GLfloat x, GLfloat y, GLfloat z, GLfloat width, GLfloat height) {
    Draw(x, y, z, width, height);
}

void GL_APIENTRY glDrawTexsvOES(const GLshort* coords) {
    // The instantiation is named because Convert could not be deduced from a bare template name.
    DrawFrom(coords, FromNumber<GLshort>);
}

void GL_APIENTRY glDrawTexivOES(const GLint* coords) {
    DrawFrom(coords, FromNumber<GLint>);
}

void GL_APIENTRY glDrawTexxvOES(const GLfixed* coords) {
    DrawFrom(coords, FromFixed);
}

void GL_APIENTRY glDrawTexfvOES(const GLfloat* coords) {
    // Nothing needs converting; going through DrawFrom still gives this call the null check of the
    // other array forms.
    DrawFrom(coords, [](GLfloat value) { return value; });
}

} // extern "C"
