// The GL surface's pixels as a 24-bit BMP file.
#pragma once

#include <string>

// Reads width x height pixels of the current surface; false when the file cannot be written.
bool SaveFrameBmp(const std::wstring& path, int width, int height);
