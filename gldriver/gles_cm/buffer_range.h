// What the desktop holds for a draw the library rewrites: a context's integer state, and
// a range of a buffer object's bytes read back into memory of the library's own.
#pragma once

#include "desktop_gl1.h"
#include "scratch_buffer.h"

#include <cstdint>

// The desktop's integer state pname; 0 without the query.
GLint DesktopInteger(const TDesktopGl1& gl, GLenum pname);

// Bytes [offset, offset + bytes) of buffer, copied into scratch; null when the buffer holds
// fewer, the range is negative or the desktop cannot read buffers back. Leaves buffer bound
// to target.
const void* ReadBufferRange(const TDesktopGl1& gl, GLenum target, GLuint buffer,
                            std::int64_t offset, std::int64_t bytes, TScratchBuffer& scratch);

// Puts back the buffer bound to GL_ARRAY_BUFFER when it goes.
class TArrayBufferRestore {
public:
    explicit TArrayBufferRestore(const TDesktopGl1& gl)
        : Gl(gl), Buffer(DesktopInteger(gl, GL_ARRAY_BUFFER_BINDING)) {}
    TArrayBufferRestore(const TArrayBufferRestore&) = delete;
    TArrayBufferRestore& operator=(const TArrayBufferRestore&) = delete;
    ~TArrayBufferRestore();

private:
    const TDesktopGl1& Gl;
    GLint Buffer;
};
