// What libGLESv2 keeps per desktop context: its entry points, the ETC1 uploads it makes,
// scratch memory for shader text and queries, its extension string, whether its points
// are ES 2's yet and an error raised by its own checks.
#pragma once

#include "desktop_gl2.h"
#include "scratch_buffer.h"
#include "texture_upload.h"

class TGles2Context {
public:
    TGles2Context() = default;
    TGles2Context(const TGles2Context&) = delete;
    TGles2Context& operator=(const TGles2Context&) = delete;
    ~TGles2Context();

    void Load();
    // As GL does, the first error is kept until glGetError reads it.
    void Raise(GLenum error) {
        if (PendingError == GL_NO_ERROR) {
            PendingError = error;
        }
    }
    // The desktop's extensions after the library's own; null without a context.
    const GLubyte* Extensions() const { return reinterpret_cast<const GLubyte*>(Extensions_); }

    TDesktopGl2 Gl;
    qx_gl::TTextureUpload Textures;
    TScratchBuffer Scratch;
    bool Es2Points = false;
    GLenum PendingError = GL_NO_ERROR;

private:
    char* Extensions_ = nullptr;
};

// The calling thread's current context; without memory for it, one whose entry points
// are all null.
TGles2Context& CurrentGles2();
inline const TDesktopGl2& CurrentGl2() {
    return CurrentGles2().Gl;
}
