/*
 * Draws points whose sizes come from an array by moving the desktop's single current point size
 * between draws. SetPointer records the array and the buffer bound at that time; a draw then has
 * Sizes read the range it needs, convert it to floats and make each size drawable. Neighbouring
 * points of equal size go out as one run, in their original order, with the size set before each
 * run and the earlier one put back at the end.
 */
#include "point_size_array.h"

#include "array_conversion.h"
#include "buffer_range.h"

#include <GLES/glext.h>

#include <cfloat>

namespace {

// A size of 0, below 0 or NaN has no point of its own: ES clamps it to the smallest the
// context draws, as the desktop clamps the smallest size it takes (glPointSize refuses 0).
GLfloat Drawable(GLfloat size) {
    // Comparisons with NaN are false, so writing the test this way round sends it to FLT_MIN too.
    return size > 0 ? size : FLT_MIN;
}

// Puts back the current point size, which the runs of a draw move.
class TPointSizeRestore {
public:
    explicit TPointSizeRestore(const TDesktopGl1& gl) : Gl(gl) {
        // Calls the entry point unchecked, so CanDraw must have passed before a restorer is made.
        Gl.glGetFloatv(GL_POINT_SIZE, &Size);
    }
    TPointSizeRestore(const TPointSizeRestore&) = delete;
    TPointSizeRestore& operator=(const TPointSizeRestore&) = delete;
    ~TPointSizeRestore() { Gl.glPointSize(Size); }

private:
    const TDesktopGl1& Gl;
    GLfloat Size = 1;
};

bool CanDraw(const TDesktopGl1& gl) {
    return gl.glGetFloatv != nullptr && gl.glPointSize != nullptr && gl.glDrawArrays != nullptr &&
           gl.glDrawElements != nullptr;
}

// The length of the run of points from start on whose size is that of start.
template <class SizeOf> GLsizei RunFrom(GLsizei start, GLsizei count, SizeOf sizeOf) {
    // Sizes 4, 4, 7, 4 give runs of 2, 1 and 1 points. With start below count the result is at
    // least 1, which keeps the callers' loops moving.
    GLsizei end = start + 1;
    while (end < count && sizeOf(end) == sizeOf(start)) {
        ++end;
    }
    return end - start;
}

} // namespace

GLenum TPointSizeArray::SetPointer(const TDesktopGl1& gl, GLenum type, GLsizei stride,
                                   const void* pointer) {
    // Both checks come before the first assignment, so a refused call leaves the earlier array in
    // force.
    if (type != GL_FIXED && type != GL_FLOAT) {
        return GL_INVALID_ENUM;
    }
    if (stride < 0) {
        return GL_INVALID_VALUE;
    }
    Type = type;
    Stride = stride;
    Pointer = pointer;
    // The buffer is captured now, as GL does for its own array pointers, so a later bind does not
    // change this array. When it is not 0, Pointer is an offset into it.
    Buffer = static_cast<GLuint>(DesktopInteger(gl, GL_ARRAY_BUFFER_BINDING));
    BufferDeleted = false;
    return GL_NO_ERROR;
}

bool TPointSizeArray::Query(GLenum pname, GLint* value) const {
    switch (pname) {
    case GL_POINT_SIZE_ARRAY_OES:
        *value = Enabled_ ? 1 : 0;
        return true;
    case GL_POINT_SIZE_ARRAY_TYPE_OES:
        *value = static_cast<GLint>(Type);
        return true;
    case GL_POINT_SIZE_ARRAY_STRIDE_OES:
        *value = Stride;
        return true;
    case GL_POINT_SIZE_ARRAY_BUFFER_BINDING_OES:
        *value = static_cast<GLint>(Buffer);
        return true;
    default:
        return false;
    }
}

bool TPointSizeArray::PointerOf(GLenum pname, void** out) const {
    if (pname != GL_POINT_SIZE_ARRAY_POINTER_OES) {
        return false;
    }
    *out = const_cast<void*>(Pointer);
    return true;
}

void TPointSizeArray::ForgetBuffer(GLuint buffer) {
    // 0 stands for client memory and is no buffer to forget. The flag is needed because Pointer
    // still holds an offset into the deleted buffer, and with Buffer at 0 Sizes would otherwise
    // read it as an address.
    if (buffer != 0 && buffer == Buffer) {
        Buffer = 0;
        BufferDeleted = true;
    }
}

const GLfloat* TPointSizeArray::Sizes(const TDesktopGl1& gl, std::int64_t first, std::int64_t count,
                                      GLenum* error) {
    // GL takes a stride of 0 to mean tightly packed, so the step becomes the size of one
    // component.
    const std::int64_t step = Stride != 0 ? Stride : qx_arrays::ComponentBytes(Type);
    // Worked out in 64 bits: a first of 1000000 with a stride of 4096 is 4096000000 bytes, more
    // than an int holds.
    const std::int64_t offset = first * step;
    const std::int64_t span = qx_arrays::SourceSpan(Type, 1, Stride, count);
    // As far as the arrays the library converts may reach.
    if (offset + span > TScratchBuffer::kLimitBytes) {
        *error = GL_OUT_OF_MEMORY;
        return nullptr;
    }
    const void* source = nullptr;
    if (Buffer != 0) {
        const TArrayBufferRestore restore(gl);
        source = ReadBufferRange(gl, GL_ARRAY_BUFFER, Buffer,
                                 reinterpret_cast<std::intptr_t>(Pointer) + offset, span, Bytes);
    } else if (Pointer != nullptr && !BufferDeleted) {
        source = static_cast<const unsigned char*>(Pointer) + offset;
    }
    auto* sizes = static_cast<GLfloat*>(Floats.Reserve(count * std::int64_t{sizeof(GLfloat)}));
    // A missing source outranks a failed reservation: a null pointer, a deleted buffer or a range
    // that could not be read gives GL_INVALID_OPERATION.
    if (source == nullptr || sizes == nullptr) {
        *error = source == nullptr ? GL_INVALID_OPERATION : GL_OUT_OF_MEMORY;
        return nullptr;
    }
    qx_arrays::ToFloats(source, Type, 1, Stride, count, sizes);
    for (std::int64_t i = 0; i < count; ++i) {
        sizes[i] = Drawable(sizes[i]);
    }
    return sizes;
}

GLenum TPointSizeArray::DrawArrays(const TDesktopGl1& gl, GLint first, GLsizei count) {
    GLenum error = GL_NO_ERROR;
    // When CanDraw fails, error is still GL_NO_ERROR and the draw is dropped quietly; a null from
    // Sizes comes with its reason.
    const GLfloat* sizes = CanDraw(gl) ? Sizes(gl, first, count, &error) : nullptr;
    if (sizes == nullptr) {
        return error;
    }
    const TPointSizeRestore restore(gl);
    const auto sizeOf = [sizes](GLsizei i) { return sizes[i]; };
    for (GLsizei start = 0; start < count;) {
        const GLsizei run = RunFrom(start, count, sizeOf);
        gl.glPointSize(sizes[start]);
        // sizes begins at element first, so start indexes it directly while the draw has to add
        // first back: with first 10 and start 2 the run begins at vertex 12.
        gl.glDrawArrays(GL_POINTS, first + start, run);
        start += run;
    }
    return GL_NO_ERROR;
}

GLenum TPointSizeArray::DrawElements(const TDesktopGl1& gl, GLsizei count, GLenum type,
                                     const void* indices) {
    const int bytes = qx_arrays::IndexBytes(type);
    if (!CanDraw(gl)) {
        return GL_NO_ERROR;
    }
    const void* source = indices;
    const GLint buffer = DesktopInteger(gl, GL_ELEMENT_ARRAY_BUFFER_BINDING);
    // Indices held in a buffer are read back to learn which sizes the draw uses; client indices
    // are read where they are.
    if (buffer != 0) {
        source = ReadBufferRange(gl, GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(buffer),
                                 reinterpret_cast<std::intptr_t>(indices),
                                 std::int64_t{count} * bytes, Indices);
    }
    // Null is a failed read or, with no element buffer bound, null client indices.
    if (source == nullptr) {
        return GL_INVALID_OPERATION;
    }
    GLenum error = GL_NO_ERROR;
    // Sizes are converted from element 0 to the largest index used: indices 5, 2, 9 need ten sizes
    // for three points.
    const GLfloat* sizes = Sizes(gl, 0, qx_arrays::MaxIndex(source, type, count) + 1, &error);
    if (sizes == nullptr) {
        return error;
    }
    const TPointSizeRestore restore(gl);
    // Equal sizes join a run, not equal indices: neighbouring indices 7 and 3 are drawn together
    // when sizes[7] equals sizes[3].
    const auto sizeOf = [&](GLsizei i) { return sizes[qx_arrays::IndexAt(source, type, i)]; };
    for (GLsizei start = 0; start < count;) {
        const GLsizei run = RunFrom(start, count, sizeOf);
        gl.glPointSize(sizeOf(start));
        // An offset into the element buffer, or the application's own indices.
        const auto at = reinterpret_cast<std::intptr_t>(indices) + std::intptr_t{start} * bytes;
        // The copy in source serves only to look up sizes; the desktop still reads the indices
        // from where the application put them.
        gl.glDrawElements(GL_POINTS, run, type, reinterpret_cast<const void*>(at));
        start += run;
    }
    return GL_NO_ERROR;
}
