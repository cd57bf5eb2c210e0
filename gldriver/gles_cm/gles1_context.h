// What the Common profile keeps per desktop context: its entry points, the converted
// client arrays, the point size array, the texture uploads it decodes, the crop rectangles
// of draw texture and an error raised by the profile's own checks.
#pragma once

#include "client_arrays.h"
#include "crop_rects.h"
#include "desktop_gl1.h"
#include "point_size_array.h"
#include "texture_upload.h"

struct TGles1Context {
    TDesktopGl1 Gl;
    TClientArrays Arrays;
    TPointSizeArray PointSizes;
    qx_gl::TTextureUpload Textures;
    TCropRects CropRects;
    GLenum PendingError = GL_NO_ERROR;

    void Load();
    // As GL does, the first error is kept until glGetError reads it; GL_NO_ERROR is none.
    void Raise(GLenum error) {
        if (PendingError == GL_NO_ERROR) {
            PendingError = error;
        }
    }
};

// The calling thread's current context; without memory for it, one whose entry points
// are all null.
TGles1Context& CurrentGles1();

// Calls a desktop entry point when the context has it.
template <class F, class... A> void CallGl(F function, A... args) {
    if (function != nullptr) {
        function(args...);
    }
}
