#include "compressed_formats.h"

#include <GLES2/gl2.h>

namespace qx_gl {

bool TCompressedFormats::Answers(unsigned pname) {
    return pname == GL_NUM_COMPRESSED_TEXTURE_FORMATS || pname == GL_COMPRESSED_TEXTURE_FORMATS;
}

int TCompressedFormats::DesktopCount(TGetIntegerv desktop) const {
    GLint count = 0;
    if (desktop != nullptr) {
        desktop(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    }
    return count > 0 ? count : 0;
}

int TCompressedFormats::Values(TGetIntegerv desktop, unsigned pname) const {
    return pname == GL_COMPRESSED_TEXTURE_FORMATS ? OwnCount + DesktopCount(desktop) : 1;
}

void TCompressedFormats::Query(TGetIntegerv desktop, unsigned pname, int* out) const {
    if (pname == GL_NUM_COMPRESSED_TEXTURE_FORMATS) {
        *out = OwnCount + DesktopCount(desktop);
        return;
    }
    for (int i = 0; i < OwnCount; ++i) {
        out[i] = static_cast<int>(Own[i]);
    }
    // None of ours is a desktop format, so the two lists never share one.
    if (DesktopCount(desktop) > 0) {
        desktop(GL_COMPRESSED_TEXTURE_FORMATS, out + OwnCount);
    }
}

} // namespace qx_gl
