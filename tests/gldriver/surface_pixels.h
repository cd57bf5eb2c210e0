// The pixels a test drew, read back from the current surface: one pixel as glReadPixels
// gives it in GL_RGBA bytes (0xAABBGGRR as a little-endian word), and the text of a pixel
// for a failure message. Built into each program, against the GL library it links.
#pragma once

#include <cstdint>
#include <string>

std::uint32_t Pixel(int x, int y);

// "FF0000FF"
std::string Hex(std::uint32_t value);
