/*
 * Measures vertex arrays, expands them to packed floats and scans index lists for their highest
 * entry. A caller takes the source's byte count from SourceSpan first, since ToFloats checks
 * neither the layout nor the memory. Values are read through memcpy.
 */
#include "array_conversion.h"

#include "fixed_point.h"

#include <cstring>

namespace qx_arrays {

namespace {

// Strides and offsets can leave a value unaligned for its type; copying its bytes avoids a
// misaligned access.
template <class T> T Read(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

GLfloat Component(const unsigned char* at, GLenum type) {
    switch (type) {
    case GL_FIXED:
        return qx_fixed::ToFloat(Read<GLfixed>(at));
    case GL_BYTE:
        return static_cast<GLfloat>(Read<GLbyte>(at));
    case GL_UNSIGNED_BYTE:
        return static_cast<GLfloat>(Read<GLubyte>(at));
    case GL_SHORT:
        return static_cast<GLfloat>(Read<GLshort>(at));
    case GL_FLOAT:
        return Read<GLfloat>(at);
    default:
        return 0.0f;
    }
}

} // namespace

int ComponentBytes(GLenum type) {
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
        return 2;
    case GL_FIXED:
    case GL_FLOAT:
        return 4;
    default:
        return 0;
    }
}

std::int64_t SourceSpan(GLenum type, GLint size, GLsizei stride, std::int64_t count) {
    const std::int64_t component = ComponentBytes(type);
    if (component == 0 || size < 1 || size > 4 || stride < 0 || count < 0) {
        return -1;
    }
    if (count == 0) {
        return 0;
    }
    // The last vertex adds its own bytes, not a whole stride: four vertices of three GL_SHORT at
    // stride 8 span 3 * 8 + 6 = 30 bytes, and at stride 0 they span 3 * 6 + 6 = 24.
    const std::int64_t vertex = component * size;
    const std::int64_t step = stride != 0 ? stride : vertex;
    return (count - 1) * step + vertex;
}

// The layout must already have passed SourceSpan, and out needs room for count * size floats. A
// stride of 0 means tightly packed vertices.
void ToFloats(const void* source, GLenum type, GLint size, GLsizei stride, std::int64_t count,
              GLfloat* out) {
    const int component = ComponentBytes(type);
    const std::int64_t step = stride != 0 ? stride : static_cast<std::int64_t>(component) * size;
    const auto* bytes = static_cast<const unsigned char*>(source);
    for (std::int64_t vertex = 0; vertex < count; ++vertex) {
        const unsigned char* at = bytes + vertex * step;
        for (GLint i = 0; i < size; ++i) {
            *out++ = Component(at + i * component, type);
        }
    }
}

int IndexBytes(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_UNSIGNED_SHORT:
        return 2;
    default:
        return 0;
    }
}

std::int64_t IndexAt(const void* indices, GLenum type, GLsizei i) {
    const auto* bytes = static_cast<const unsigned char*>(indices);
    // Any type other than GL_UNSIGNED_BYTE is read as two-byte indices, so the caller checks the
    // type with IndexBytes first.
    return type == GL_UNSIGNED_BYTE ? bytes[i] : Read<GLushort>(bytes + 2 * i);
}

std::int64_t MaxIndex(const void* indices, GLenum type, GLsizei count) {
    if (count <= 0 || IndexBytes(type) == 0 || indices == nullptr) {
        return -1;
    }
    // Indices are unsigned, so 0 is a correct starting maximum for a list with at least one entry.
    std::int64_t highest = 0;
    for (GLsizei i = 0; i < count; ++i) {
        const std::int64_t index = IndexAt(indices, type, i);
        highest = index > highest ? index : highest;
    }
    return highest;
}

} // namespace qx_arrays
