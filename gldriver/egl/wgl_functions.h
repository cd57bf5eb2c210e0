// The WGL extension functions the driver uses, looked up once with a current
// context; each stays null when the desktop's OpenGL lacks it.
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>

namespace qx::gldriver {

struct TWglFunctions {
    bool Loaded = false;
    bool Multisample = false;
    PFNWGLGETPIXELFORMATATTRIBIVARBPROC GetPixelFormatAttribiv = nullptr;
    PFNWGLCREATEPBUFFERARBPROC CreatePbuffer = nullptr;
    PFNWGLGETPBUFFERDCARBPROC GetPbufferDc = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC ReleasePbufferDc = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC DestroyPbuffer = nullptr;
    PFNWGLSWAPINTERVALEXTPROC SwapInterval = nullptr;

    bool HasPbuffers() const {
        return CreatePbuffer != nullptr && GetPbufferDc != nullptr && ReleasePbufferDc != nullptr &&
               DestroyPbuffer != nullptr && GetPixelFormatAttribiv != nullptr;
    }
    // With a context current on dc.
    void Load(HDC dc);
};

} // namespace qx::gldriver
