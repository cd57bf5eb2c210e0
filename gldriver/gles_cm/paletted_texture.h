// The ten paletted formats of the Common profile (GL_PALETTE4_* and GL_PALETTE8_*): a
// palette of 16 or 256 entries, then 4- or 8-bit indices of every mip level, each level's
// indices packed without regard to rows. An entry is a texel the desktop takes as it
// stands (RGB or RGBA bytes, or one of the 16-bit packed types).
#pragma once

#include "texture_upload.h"

#include <GLES/gl.h>

#include <cstdint>

namespace qx_paletted {

struct RFormat {
    GLenum Format;
    int IndexBits;  // 4 or 8
    int EntryBytes; // 2, 3 or 4
    GLenum DesktopFormat;
    GLenum DesktopType;
};

// The format's description; null for a format that is not paletted.
const RFormat* Find(GLenum internalformat);

// Width or height of a mip level.
int LevelSize(int size, int level);

// Bytes of the palette and of the indices of levels [0, levels); sizes are positive.
std::int64_t DataBytes(const RFormat& format, int width, int height, int levels);

// Bytes of one level's indices.
std::int64_t LevelBytes(const RFormat& format, int width, int height);

// Writes width * height entries, tightly packed, for the level's indices.
void ExpandLevel(const RFormat& format, const unsigned char* palette, const unsigned char* indices,
                 int width, int height, unsigned char* out);

// glCompressedTexImage2D of a paletted format: every level the data holds (|level| + 1 of
// them), each expanded and uploaded. The GL error it raises; none is read beyond imageSize.
GLenum Upload(qx_gl::TTextureUpload& upload, const RFormat& format, GLenum target, GLint level,
              GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void* data);

} // namespace qx_paletted
