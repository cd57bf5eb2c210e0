/*
 * Turns a paletted texture image into plain RGB or RGBA levels for the desktop. Upload is the way
 * in: Check rejects bad values before any data is touched, the palette is taken from the front of
 * the data, and each level's indices are expanded into one scratch buffer and uploaded before the
 * next level overwrites it. Check and the upload loop share the same size functions, so the byte
 * count demanded is the byte count read.
 */
#include "paletted_texture.h"

#include <GLES/glext.h>

#include <cstring>

namespace qx_paletted {

namespace {

// EntryBytes has to agree with the desktop format and type beside it, because ExpandLevel copies
// entries unconverted and the desktop then reads them by that type.
const RFormat kFormats[] = {
    {GL_PALETTE4_RGB8_OES, 4, 3, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_PALETTE4_RGBA8_OES, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_PALETTE4_R5_G6_B5_OES, 4, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_PALETTE4_RGBA4_OES, 4, 2, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_PALETTE4_RGB5_A1_OES, 4, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_PALETTE8_RGB8_OES, 8, 3, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_PALETTE8_RGBA8_OES, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_PALETTE8_R5_G6_B5_OES, 8, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_PALETTE8_RGBA4_OES, 8, 2, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_PALETTE8_RGB5_A1_OES, 8, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
};

std::int64_t PaletteBytes(const RFormat& format) {
    // 16 entries of 3 bytes make 48 for GL_PALETTE4_RGB8_OES; 256 entries of 4 make 1024 for
    // GL_PALETTE8_RGBA8_OES.
    return (std::int64_t{1} << format.IndexBits) * format.EntryBytes;
}

bool PowerOfTwo(GLsizei size) {
    // A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, but 6
    // & 5 is 4. The first test keeps out 0, which would pass the second.
    return size > 0 && (size & (size - 1)) == 0;
}

// Rounds down: 2048 gives 11 and 3 gives 1; values of 1 and below give 0.
int Log2(int value) {
    int log = 0;
    while (value > 1) {
        value >>= 1;
        ++log;
    }
    return log;
}

// The ES errors of the call's values, before any data is read.
GLenum Check(const RFormat& format, GLenum target, GLint level, GLsizei width, GLsizei height,
             GLint border, GLsizei imageSize, int maxSize) {
    if (target != GL_TEXTURE_2D) {
        return GL_INVALID_ENUM;
    }
    // level is minus the last mip level the data holds.
    if (level > 0 || -static_cast<std::int64_t>(level) > Log2(maxSize)) {
        return GL_INVALID_VALUE;
    }
    if (!PowerOfTwo(width) || !PowerOfTwo(height) || width > maxSize || height > maxSize ||
        border != 0) {
        return GL_INVALID_VALUE;
    }
    // The match must be exact, palette included. A 4x4 GL_PALETTE4_RGB8_OES image with level -2
    // needs 48 + 8 + 2 + 1 = 59 bytes, the 1x1 level still taking a whole byte. DataBytes relies
    // on the positive sizes established above.
    if (imageSize != DataBytes(format, width, height, 1 - level)) {
        return GL_INVALID_VALUE;
    }
    return GL_NO_ERROR;
}

} // namespace

const RFormat* Find(GLenum internalformat) {
    for (const RFormat& format : kFormats) {
        if (format.Format == internalformat) {
            return &format;
        }
    }
    return nullptr;
}

int LevelSize(int size, int level) {
    // The shorter side reaches 1 first and stays there: 8x2 is followed by 4x1, 2x1 and 1x1. The
    // test on level keeps the shift within the width of an int.
    const int scaled = level < 31 ? size >> level : 0;
    return scaled > 0 ? scaled : 1;
}

std::int64_t LevelBytes(const RFormat& format, int width, int height) {
    const std::int64_t texels = static_cast<std::int64_t>(width) * height;
    // A last odd 4-bit index leaves a pad nibble.
    return format.IndexBits == 4 ? (texels + 1) / 2 : texels;
}

std::int64_t DataBytes(const RFormat& format, int width, int height, int levels) {
    std::int64_t bytes = PaletteBytes(format);
    for (int level = 0; level < levels; ++level) {
        bytes += LevelBytes(format, LevelSize(width, level), LevelSize(height, level));
    }
    return bytes;
}

void ExpandLevel(const RFormat& format, const unsigned char* palette, const unsigned char* indices,
                 int width, int height, unsigned char* out) {
    const std::int64_t texels = static_cast<std::int64_t>(width) * height;
    const auto entry = static_cast<std::size_t>(format.EntryBytes);
    // With 4-bit indices a first byte of 0xA3 gives texel 0 entry 10 and texel 1 entry 3.
    for (std::int64_t i = 0; i < texels; ++i) {
        // Of two 4-bit indices in a byte, the first is in the high nibble.
        const unsigned index = format.IndexBits == 8 ? indices[i]
                               : (i & 1) == 0        ? indices[i / 2] >> 4
                                                     : indices[i / 2] & 15u;
        std::memcpy(out + i * format.EntryBytes, palette + index * entry, entry);
    }
}

GLenum Upload(qx_gl::TTextureUpload& upload, const RFormat& format, GLenum target, GLint level,
              GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void* data) {
    if (!upload.Ready()) {
        return GL_NO_ERROR;
    }
    const GLenum error =
        Check(format, target, level, width, height, border, imageSize, upload.MaxSize());
    if (error != GL_NO_ERROR) {
        return error;
    }
    const int levels = 1 - level;
    unsigned char* texels = nullptr;
    // Null data skips the expansion, yet each level is still passed to PackedImage, with null
    // texels.
    if (data != nullptr) {
        // Sized for level 0, the largest, so this one reservation serves the smaller levels too.
        texels = static_cast<unsigned char*>(upload.Scratch().Reserve(
            static_cast<std::int64_t>(width) * height * format.EntryBytes));
        if (texels == nullptr) {
            return GL_OUT_OF_MEMORY;
        }
    }
    const auto* palette = static_cast<const unsigned char*>(data);
    const unsigned char* indices = palette != nullptr ? palette + PaletteBytes(format) : nullptr;
    for (int i = 0; i < levels; ++i) {
        const int w = LevelSize(width, i), h = LevelSize(height, i);
        if (texels != nullptr) {
            ExpandLevel(format, palette, indices, w, h, texels);
            // Levels follow one another without a gap, so the next indices start where these end;
            // the palette stays the same throughout.
            indices += LevelBytes(format, w, h);
        }
        upload.PackedImage(target, i, static_cast<GLint>(format.DesktopFormat), w, h,
                           format.DesktopFormat, format.DesktopType, texels);
    }
    return GL_NO_ERROR;
}

} // namespace qx_paletted
