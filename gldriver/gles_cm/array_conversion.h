// Vertex data in types the desktop cannot read (GL_FIXED, GL_BYTE positions) rewritten as
// packed floats, and the index range a draw reaches.
#pragma once

#include <GLES/gl.h>

#include <cstdint>

namespace qx_arrays {

// Bytes of one component of type; 0 for a type this conversion does not read.
int ComponentBytes(GLenum type);

// Bytes that count vertices of that layout span in the source (the last vertex without
// its stride); -1 when a value is not a valid layout. 64-bit on every target.
std::int64_t SourceSpan(GLenum type, GLint size, GLsizei stride, std::int64_t count);

// Writes count vertices of size components from source to out, packed; GL_FIXED becomes
// value / 65536, integer types keep their value.
void ToFloats(const void* source, GLenum type, GLint size, GLsizei stride, std::int64_t count,
              GLfloat* out);

// Bytes of one index of type (GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT), 0 for another type.
int IndexBytes(GLenum type);

// Index i of indices of type GL_UNSIGNED_BYTE or GL_UNSIGNED_SHORT.
std::int64_t IndexAt(const void* indices, GLenum type, GLsizei i);

// The highest of count indices, -1 when count is not positive or the type is unknown.
std::int64_t MaxIndex(const void* indices, GLenum type, GLsizei count);

} // namespace qx_arrays
