// The texture crop rectangles of GL_OES_draw_texture, which the desktop has no state for:
// four integers per texture name of one context, (0, 0, 0, 0) until set.
#pragma once

#include <GLES/gl.h>

struct RCropRect {
    GLint Values[4] = {0, 0, 0, 0};
};

class TCropRects {
public:
    TCropRects() = default;
    TCropRects(const TCropRects&) = delete;
    TCropRects& operator=(const TCropRects&) = delete;
    ~TCropRects();

    // False when there was no memory for a new texture's record.
    bool Set(GLuint texture, const RCropRect& rect);
    RCropRect Get(GLuint texture) const;
    // A deleted texture's name starts afresh when used again.
    void Forget(GLuint texture);

private:
    struct RRecord {
        GLuint Texture;
        RCropRect Rect;
    };
    RRecord* Find(GLuint texture) const;

    RRecord* Records = nullptr;
    int Count = 0;
    int Capacity = 0;
};
