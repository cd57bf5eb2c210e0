// Entry points with more to do than one desktop call: the client arrays (the point size
// array among them) and draws, the profile's own single-precision names, its strings,
// errors and state queries.
#include "array_conversion.h"
#include "compressed_formats.h"
#include "gles1_context.h"

#include <GLES/glext.h>
#include <windows.h>

#include <cstdint>

namespace {

// The four ordinary pointer calls meet here. context.Arrays takes the pointer and may pass it to
// the desktop through the table it is given; an error it returns is kept in the context for
// glGetError.
void SetPointer(EClientArray kind, GLint size, GLenum type, GLsizei stride, const void* pointer) {
    TGles1Context& context = CurrentGles1();
    const GLenum error = context.Arrays.SetPointer(context.Gl, kind, size, type, stride, pointer);
    if (error != GL_NO_ERROR) {
        context.Raise(error);
    }
}

// Converts what a draw reaches; false when it must not run.
bool PrepareDraw(TGles1Context& context, std::int64_t vertices, GLenum error) {
    // A negative count means that working out the vertices has already failed, and error then
    // holds the reason. Prepare is skipped in that case, since it would be given a meaningless
    // range; otherwise error is Prepare's to fill in.
    if (vertices < 0 || !context.Arrays.Prepare(context.Gl, vertices, &error)) {
        context.Raise(error);
        return false;
    }
    return true;
}

// The formats the library decodes itself: the paletted ones and ETC1.
const unsigned kOwnFormats[] = {
    GL_PALETTE4_RGB8_OES,    GL_PALETTE4_RGBA8_OES,    GL_PALETTE4_R5_G6_B5_OES,
    GL_PALETTE4_RGBA4_OES,   GL_PALETTE4_RGB5_A1_OES,  GL_PALETTE8_RGB8_OES,
    GL_PALETTE8_RGBA8_OES,   GL_PALETTE8_R5_G6_B5_OES, GL_PALETTE8_RGBA4_OES,
    GL_PALETTE8_RGB5_A1_OES, GL_ETC1_RGB8_OES};
// The count comes from the table's size, 11 entries at present, so a format added above is picked
// up by itself. Whatever is listed is reported to applications as supported, so it needs a
// decoder.
const qx_gl::TCompressedFormats kFormats(kOwnFormats,
                                         static_cast<int>(sizeof(kOwnFormats) / sizeof(unsigned)));

// Enum values lie far below 2^24 and so are exact as floats, which lets glGetFixedv pass through
// glGetFloatv.
GLfloat AsFloat(GLint value) {
    return static_cast<GLfloat>(value);
}

GLboolean AsBoolean(GLint value) {
    // GL_TRUE and GL_FALSE are plain integer macros; the braces give both branches the type
    // GLboolean.
    return value != 0 ? GLboolean{GL_TRUE} : GLboolean{GL_FALSE};
}

// Answers a query of the point size array's state in another type; false when pname names
// none of it.
template <class T, class Convert> bool PointSizeQuery(GLenum pname, T* out, Convert convert) {
    GLint value = 0;
    // A null out also returns false, which leaves the call to the paths for ordinary queries.
    if (out == nullptr || !CurrentGles1().PointSizes.Query(pname, &value)) {
        return false;
    }
    *out = convert(value);
    return true;
}

// Answers a compressed-format query in another type through its integers; false when
// pname is not one.
template <class T, class Convert> bool FormatQuery(GLenum pname, T* out, Convert convert) {
    TGles1Context& context = CurrentGles1();
    const auto desktop = context.Gl.glGetIntegerv;
    // Without a current context opengl32 answers, and the state that threads without one
    // share keeps its scratch memory untouched.
    if (!qx_gl::TCompressedFormats::Answers(pname) || desktop == nullptr || out == nullptr ||
        wglGetCurrentContext() == nullptr) {
        // False sends the caller on to its desktop query, so this path raises no error of its own.
        return false;
    }
    // The answer is first gathered as integers in the context's scratch memory and then converted
    // one by one into out. Only the lack of that memory is reported as a failure.
    if (!kFormats.QueryAs(desktop, context.Textures.Scratch(), pname, out, convert)) {
        context.Raise(GL_OUT_OF_MEMORY);
    }
    // True even after a failure: the query was one of the library's and has its error, so the
    // desktop must not answer it as well with a list that lacks the library's formats.
    return true;
}

} // namespace

extern "C" {

void GL_APIENTRY glGetIntegerv(GLenum pname, GLint* data) {
    const TGles1Context& context = CurrentGles1();
    const TDesktopGl1& gl = context.Gl;
    // The desktop does not know the point size array and would raise GL_INVALID_ENUM, so the
    // context's own record is asked first.
    if (data != nullptr && context.PointSizes.Query(pname, data)) {
        return;
    }
    if (data != nullptr && gl.glGetIntegerv != nullptr &&
        qx_gl::TCompressedFormats::Answers(pname)) {
        // The caller's type is already GLint, so the list needs no scratch memory and no
        // conversion.
        kFormats.Query(gl.glGetIntegerv, pname, data);
        return;
    }
    CallGl(gl.glGetIntegerv, pname, data);
}

void GL_APIENTRY glGetFloatv(GLenum pname, GLfloat* data) {
    // The order matters only for cost: each test returns false for a pname that is not its own,
    // and the desktop is reached when both have.
    if (!PointSizeQuery(pname, data, AsFloat) && !FormatQuery(pname, data, AsFloat)) {
        CallGl(CurrentGles1().Gl.glGetFloatv, pname, data);
    }
}

void GL_APIENTRY glGetBooleanv(GLenum pname, GLboolean* data) {
    if (!PointSizeQuery(pname, data, AsBoolean) && !FormatQuery(pname, data, AsBoolean)) {
        CallGl(CurrentGles1().Gl.glGetBooleanv, pname, data);
    }
}

GLenum GL_APIENTRY glGetError(void) {
    TGles1Context& context = CurrentGles1();
    // One error is returned per call, the library's before the desktop's. With GL_INVALID_ENUM
    // pending here and GL_INVALID_VALUE on the desktop, the first call returns the former and
    // clears it, the second returns the latter, so a loop until GL_NO_ERROR sees both.
    if (context.PendingError != GL_NO_ERROR) {
        const GLenum error = context.PendingError;
        context.PendingError = GL_NO_ERROR;
        return error;
    }
    return context.Gl.glGetError != nullptr ? context.Gl.glGetError() : GL_NO_ERROR;
}

const GLubyte* GL_APIENTRY glGetString(GLenum name) {
    // An application reads the profile from these, not the desktop's version.
    switch (name) {
    case GL_VERSION:
        return reinterpret_cast<const GLubyte*>("OpenGL ES-CM 1.1");
    case GL_EXTENSIONS:
        // Adjacent literals are joined without a separator, so each line but the last must end in
        // a space; otherwise two names would merge and a search for either as a whole word would
        // fail.
        return reinterpret_cast<const GLubyte*>(
            "GL_OES_byte_coordinates GL_OES_fixed_point GL_OES_single_precision "
            "GL_OES_read_format GL_OES_point_sprite GL_OES_point_size_array "
            "GL_OES_compressed_paletted_texture "
            "GL_OES_compressed_ETC1_RGB8_texture GL_OES_draw_texture "
            "GL_OES_framebuffer_object GL_OES_rgb8_rgba8 GL_OES_depth24");
    default: {
        // Vendor and renderer remain the desktop's, as does its handling of an unknown name.
        const TDesktopGl1& gl = CurrentGles1().Gl;
        return gl.glGetString != nullptr ? gl.glGetString(name) : nullptr;
    }
    }
}

void GL_APIENTRY glGetPointerv(GLenum pname, void** params) {
    TGles1Context& context = CurrentGles1();
    // The tests stop at the first that answers, so the desktop is asked only for a pointer that
    // neither of the context's own records knows.
    if (params != nullptr && !context.PointSizes.PointerOf(pname, params) &&
        !context.Arrays.PointerOf(pname, params)) {
        CallGl(context.Gl.glGetPointerv, pname, params);
    }
}

void GL_APIENTRY glClientActiveTexture(GLenum texture) {
    TGles1Context& context = CurrentGles1();
    // Texture coordinate pointers belong to the client's active unit, so Arrays has to learn of
    // the switch before the next glTexCoordPointer.
    context.Arrays.SetClientActiveTexture(context.Gl, texture);
}

void GL_APIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    SetPointer(EClientArray::Color, size, type, stride, pointer);
}

void GL_APIENTRY glNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
    // The call has no size parameter because a normal always has three components.
    SetPointer(EClientArray::Normal, 3, type, stride, pointer);
}

void GL_APIENTRY glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    SetPointer(EClientArray::TexCoord, size, type, stride, pointer);
}

void GL_APIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    SetPointer(EClientArray::Vertex, size, type, stride, pointer);
}

void GL_APIENTRY glEnableClientState(GLenum array) {
    TGles1Context& context = CurrentGles1();
    // This flag lives only in the context. glIsEnabled reads it back, and the draw calls use it to
    // choose how points are drawn.
    if (array == GL_POINT_SIZE_ARRAY_OES) {
        context.PointSizes.SetEnabled(true);
    } else {
        CallGl(context.Gl.glEnableClientState, array);
    }
}

void GL_APIENTRY glDisableClientState(GLenum array) {
    TGles1Context& context = CurrentGles1();
    if (array == GL_POINT_SIZE_ARRAY_OES) {
        context.PointSizes.SetEnabled(false);
    } else {
        CallGl(context.Gl.glDisableClientState, array);
    }
}

GLboolean GL_APIENTRY glIsEnabled(GLenum cap) {
    const TGles1Context& context = CurrentGles1();
    if (cap == GL_POINT_SIZE_ARRAY_OES) {
        return context.PointSizes.Enabled() ? GL_TRUE : GL_FALSE;
    }
    return context.Gl.glIsEnabled != nullptr ? context.Gl.glIsEnabled(cap) : GL_FALSE;
}

void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers) {
    TGles1Context& context = CurrentGles1();
    // Without the desktop function no buffer is deleted, so the point size array must not forget
    // one either.
    if (context.Gl.glDeleteBuffers == nullptr) {
        return;
    }
    // A null list or a negative n skips the loop, yet the call still goes on, so that the desktop
    // reports a negative n.
    for (GLsizei i = 0; buffers != nullptr && i < n; ++i) {
        // The name can be handed out again by a later glGenBuffers, and the point size array must
        // not then read from an unrelated buffer.
        context.PointSizes.ForgetBuffer(buffers[i]);
    }
    context.Gl.glDeleteBuffers(n, buffers);
}

void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    TGles1Context& context = CurrentGles1();
    // An empty draw, or one with a negative argument, touches no vertex. It goes straight to the
    // desktop, which ignores it or raises the error.
    const bool reaches = first >= 0 && count > 0;
    // Preparation covers vertices from 0, not from first: first 10 and count 6 make 16. The sum is
    // taken in 64 bits because 2147483647 + 1 would overflow a GLint.
    if (context.Arrays.AnyConverted() && reaches &&
        !PrepareDraw(context, static_cast<std::int64_t>(first) + count, GL_NO_ERROR)) {
        return;
    }
    // This has to follow PrepareDraw, as the points are drawn from the same vertex arrays and
    // these must be converted by then.
    if (mode == GL_POINTS && reaches && context.PointSizes.Enabled()) {
        context.Raise(context.PointSizes.DrawArrays(context.Gl, first, count));
        return;
    }
    CallGl(context.Gl.glDrawArrays, mode, first, count);
}

void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    TGles1Context& context = CurrentGles1();
    // Finding the vertices means going through the indices, a cost paid only when some array is
    // converted. The count runs from vertex 0, as in glDrawArrays, so indices 2, 7 and 4 reach 8
    // vertices.
    if (context.Arrays.AnyConverted()) {
        GLenum error = GL_NO_ERROR;
        const std::int64_t vertices =
            context.Arrays.ReachedByElements(context.Gl, count, type, indices, &error);
        if (!PrepareDraw(context, vertices, error)) {
            return;
        }
    }
    // A bad count or type goes to the desktop, which reports it.
    if (mode == GL_POINTS && count > 0 && qx_arrays::IndexBytes(type) != 0 &&
        context.PointSizes.Enabled()) {
        // Raise is given the result as it is, GL_NO_ERROR included, here as in glDrawArrays and
        // glPointSizePointerOES.
        context.Raise(context.PointSizes.DrawElements(context.Gl, count, type, indices));
        return;
    }
    CallGl(context.Gl.glDrawElements, mode, count, type, indices);
}

void GL_APIENTRY glPointSizePointerOES(GLenum type, GLsizei stride, const void* pointer) {
    TGles1Context& context = CurrentGles1();
    context.Raise(context.PointSizes.SetPointer(context.Gl, type, stride, pointer));
}

void GL_APIENTRY glClearDepthf(GLfloat d) {
    CallGl(CurrentGles1().Gl.glClearDepth, static_cast<double>(d));
}

void GL_APIENTRY glDepthRangef(GLfloat n, GLfloat f) {
    CallGl(CurrentGles1().Gl.glDepthRange, static_cast<double>(n), static_cast<double>(f));
}

void GL_APIENTRY glFrustumf(GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f) {
    // Braces allow only a widening conversion, so each float reaches the desktop's double
    // parameter unchanged.
    CallGl(CurrentGles1().Gl.glFrustum, double{l}, double{r}, double{b}, double{t}, double{n},
           double{f});
}

void GL_APIENTRY glOrthof(GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f) {
    CallGl(CurrentGles1().Gl.glOrtho, double{l}, double{r}, double{b}, double{t}, double{n},
           double{f});
}

void GL_APIENTRY glClipPlanef(GLenum p, const GLfloat* eqn) {
    if (eqn != nullptr) {
        // The desktop reads four doubles through the pointer, so the floats cannot be passed on in
        // place and are widened into a copy.
        const double values[4] = {eqn[0], eqn[1], eqn[2], eqn[3]};
        CallGl(CurrentGles1().Gl.glClipPlane, p, values);
    }
}

void GL_APIENTRY glGetClipPlanef(GLenum plane, GLfloat* equation) {
    const TDesktopGl1& gl = CurrentGles1().Gl;
    if (equation == nullptr || gl.glGetClipPlane == nullptr) {
        return;
    }
    // Zeroed so that nothing uninitialised is copied out if the desktop rejects plane and writes
    // no values.
    double values[4] = {};
    gl.glGetClipPlane(plane, values);
    for (int i = 0; i < 4; ++i) {
        equation[i] = static_cast<GLfloat>(values[i]);
    }
}

} // extern "C"
