// Texture images the desktop cannot take as the program gives them: ETC1 data, which goes
// to the desktop's ETC2 (a superset) when it has it and is decoded otherwise, and the
// decoded images of either GLES library, whose rows carry no padding.
#pragma once

#include "scratch_buffer.h"

#include <KHR/khrplatform.h>

namespace qx_gl {

constexpr unsigned kEtc1Format = 0x8D64; // GL_ETC1_RGB8_OES

// The desktop calls an upload makes, from the library's own table.
struct RTextureCalls {
    void(KHRONOS_APIENTRY* TexImage2D)(unsigned target, int level, int internalFormat, int width,
                                       int height, int border, unsigned format, unsigned type,
                                       const void* pixels) = nullptr;
    void(KHRONOS_APIENTRY* CompressedTexImage2D)(unsigned target, int level,
                                                 unsigned internalFormat, int width, int height,
                                                 int border, int imageSize,
                                                 const void* data) = nullptr;
    void(KHRONOS_APIENTRY* PixelStorei)(unsigned pname, int param) = nullptr;
    void(KHRONOS_APIENTRY* GetIntegerv)(unsigned pname, int* data) = nullptr;
    const unsigned char*(KHRONOS_APIENTRY* GetString)(unsigned name) = nullptr;
};

// The calls of a context's desktop GL table (both libraries name them alike).
template <typename TDesktopGl> RTextureCalls TextureCallsOf(const TDesktopGl& gl) {
    RTextureCalls calls;
    calls.TexImage2D = gl.glTexImage2D;
    calls.CompressedTexImage2D = gl.glCompressedTexImage2D;
    calls.PixelStorei = gl.glPixelStorei;
    calls.GetIntegerv = gl.glGetIntegerv;
    calls.GetString = gl.glGetString;
    return calls;
}

class TTextureUpload {
public:
    // Takes the calls and reads what the desktop offers, with the context current.
    void Load(const RTextureCalls& calls);

    // glCompressedTexImage2D of ETC1 data: the GL error it raises, 0 for none.
    unsigned Etc1(unsigned target, int level, int width, int height, int border, int imageSize,
                  const void* data);

    // glTexImage2D of tightly packed rows, whatever the program's unpack alignment.
    void PackedImage(unsigned target, int level, int internalFormat, int width, int height,
                     unsigned format, unsigned type, const void* pixels) const;

    // False without a current context: an upload then does nothing.
    bool Ready() const;
    // The desktop's GL_MAX_TEXTURE_SIZE; 0 without a context.
    int MaxSize() const;
    bool DesktopEtc2() const { return Etc2; }
    TScratchBuffer& Scratch() { return Scratch_; }

private:
    RTextureCalls Calls;
    bool Etc2 = false;
    TScratchBuffer Scratch_;
};

} // namespace qx_gl
