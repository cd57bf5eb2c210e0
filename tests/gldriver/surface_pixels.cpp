#include "surface_pixels.h"

// glReadPixels is the same entry point in every GLES profile.
#include <GLES/gl.h>

#include <cstdio>

std::uint32_t Pixel(int x, int y) {
    std::uint32_t rgba = 0;
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    return rgba;
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", value);
    return text;
}
