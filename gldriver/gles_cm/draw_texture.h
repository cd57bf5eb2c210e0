// glDrawTex*OES (GL_OES_draw_texture) over the desktop's fixed pipeline: a rectangle in
// window coordinates at depth z through the depth range, each enabled texture unit
// mapping its texture's crop rectangle onto it. What the draw changes to get there
// (matrices, current texture coordinates, lighting, culling, polygon offset, clip planes)
// is put back afterwards.
#pragma once

#include "crop_rects.h"
#include "desktop_gl1.h"

struct RDrawTexRect {
    GLfloat X, Y, Z, Width, Height;
};

// The GL error the call raises; nothing is drawn with it.
GLenum DrawTexture(const TDesktopGl1& gl, const TCropRects& crops, const RDrawTexRect& rect);
