/*
 * Queries desktop state and copies buffer bytes into scratch memory, with a guard object that
 * restores the array buffer binding after such reads. The returned bytes belong to the scratch
 * buffer.
 */
#include "buffer_range.h"

GLint DesktopInteger(const TDesktopGl1& gl, GLenum pname) {
    // Stays 0 if the query fails and writes nothing.
    GLint value = 0;
    if (gl.glGetIntegerv != nullptr) {
        gl.glGetIntegerv(pname, &value);
    }
    return value;
}

const void* ReadBufferRange(const TDesktopGl1& gl, GLenum target, GLuint buffer,
                            std::int64_t offset, std::int64_t bytes, TScratchBuffer& scratch) {
    if (gl.glGetBufferSubData == nullptr || gl.glGetBufferParameteriv == nullptr ||
        gl.glBindBuffer == nullptr || offset < 0 || bytes < 0) {
        return nullptr;
    }
    gl.glBindBuffer(target, buffer);
    GLint size = 0;
    gl.glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    // The end is computed in 64 bits: offset 96 with 16 bytes needs a size of at least 112.
    if (offset + bytes > size) {
        return nullptr;
    }
    void* out = scratch.Reserve(bytes);
    if (out != nullptr) {
        gl.glGetBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                              out);
    }
    return out;
}

TArrayBufferRestore::~TArrayBufferRestore() {
    if (Gl.glBindBuffer != nullptr) {
        Gl.glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(Buffer));
    }
}
