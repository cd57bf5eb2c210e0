#include "texture_upload.h"

#include "etc1_decoder.h"

#include <GLES2/gl2.h>
#include <windows.h>

#include <cstring>

namespace qx_gl {

namespace {

constexpr unsigned kEtc2Rgb8 = 0x9274; // GL_COMPRESSED_RGB8_ETC2

// Whether name is a whole word of the space-separated list.
bool Lists(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = list; at != nullptr && *at != '\0';) {
        const char* end = std::strchr(at, ' ');
        const std::size_t word =
            end != nullptr ? static_cast<std::size_t>(end - at) : std::strlen(at);
        if (word == length && std::memcmp(at, name, length) == 0) {
            return true;
        }
        at = end != nullptr ? end + 1 : nullptr;
    }
    return false;
}

} // namespace

void TTextureUpload::Load(const RTextureCalls& calls) {
    Calls = calls;
    const unsigned char* extensions =
        Calls.GetString != nullptr ? Calls.GetString(GL_EXTENSIONS) : nullptr;
    // ARB_ES3_compatibility brings the ETC2 formats to desktop GL.
    Etc2 = Calls.CompressedTexImage2D != nullptr &&
           Lists(reinterpret_cast<const char*>(extensions), "GL_ARB_ES3_compatibility");
}

bool TTextureUpload::Ready() const {
    // Without a context the calls are opengl32's own, which do nothing.
    return Calls.TexImage2D != nullptr && wglGetCurrentContext() != nullptr;
}

int TTextureUpload::MaxSize() const {
    GLint size = 0;
    if (Calls.GetIntegerv != nullptr) {
        Calls.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    }
    return size;
}

unsigned TTextureUpload::Etc1(unsigned target, int level, int width, int height, int border,
                              int imageSize, const void* data) {
    if (!Ready()) {
        return GL_NO_ERROR;
    }
    const int max = MaxSize();
    if (level < 0 || width < 0 || height < 0 || width > max || height > max || border != 0 ||
        imageSize != qx_etc1::ImageBytes(width, height)) {
        return GL_INVALID_VALUE;
    }
    if (Etc2) {
        Calls.CompressedTexImage2D(target, level, kEtc2Rgb8, width, height, 0, imageSize, data);
        return GL_NO_ERROR;
    }
    void* rgb = nullptr;
    if (data != nullptr) {
        rgb = Scratch_.Reserve(static_cast<std::int64_t>(width) * height * 3);
        if (rgb == nullptr) {
            return GL_OUT_OF_MEMORY;
        }
        qx_etc1::DecodeImage(static_cast<const unsigned char*>(data), width, height,
                             static_cast<unsigned char*>(rgb));
    }
    PackedImage(target, level, GL_RGB, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return GL_NO_ERROR;
}

void TTextureUpload::PackedImage(unsigned target, int level, int internalFormat, int width,
                                 int height, unsigned format, unsigned type,
                                 const void* pixels) const {
    if (Calls.TexImage2D == nullptr || Calls.PixelStorei == nullptr ||
        Calls.GetIntegerv == nullptr) {
        return;
    }
    GLint alignment = 4;
    Calls.GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    Calls.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Calls.TexImage2D(target, level, internalFormat, width, height, 0, format, type, pixels);
    Calls.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

} // namespace qx_gl
