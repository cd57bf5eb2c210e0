// The point size array of one context (GL_OES_point_size_array, core in the Common
// profile). The desktop has no size per vertex, so the library keeps the array and draws
// the points of a draw that uses it in runs of equal size, each run at its size.
#pragma once

#include "desktop_gl1.h"
#include "scratch_buffer.h"

#include <cstdint>

class TPointSizeArray {
public:
    // The application's pointer call; GL_NO_ERROR or the error it raises.
    GLenum SetPointer(const TDesktopGl1& gl, GLenum type, GLsizei stride, const void* pointer);
    void SetEnabled(bool enabled) { Enabled_ = enabled; }
    bool Enabled() const { return Enabled_; }
    // Its state for an integer query of pname; false when pname names none of it.
    bool Query(GLenum pname, GLint* value) const;
    bool PointerOf(GLenum pname, void** out) const;
    // A deleted buffer object: an array in it is unbound and reads nothing.
    void ForgetBuffer(GLuint buffer);

    // Draws points [first, first + count), or the count indices of an index type of the
    // profile, each at its size; count is positive. GL_NO_ERROR, or the error of a draw that
    // did not run.
    GLenum DrawArrays(const TDesktopGl1& gl, GLint first, GLsizei count);
    GLenum DrawElements(const TDesktopGl1& gl, GLsizei count, GLenum type, const void* indices);

private:
    // The sizes of vertices [first, first + count), as the desktop takes them; null, with
    // *error set, when they cannot be read.
    const GLfloat* Sizes(const TDesktopGl1& gl, std::int64_t first, std::int64_t count,
                         GLenum* error);

    bool Enabled_ = false;
    GLenum Type = GL_FLOAT;
    GLsizei Stride = 0;
    const void* Pointer = nullptr;
    GLuint Buffer = 0;
    bool BufferDeleted = false;
    TScratchBuffer Bytes;
    TScratchBuffer Indices;
    TScratchBuffer Floats;
};
