// Fixtures for the skin tests: BMP images and skin files built in code, a
// temporary folder, and a 32-bit surface whose pixels can be read back.
#pragma once

#include "skin/skin_file_writer.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Colour of pixel (x, y) as 0x00RRGGBB.
using TPixelFn = std::function<uint32_t(int x, int y)>;

// A pattern in which every pixel of a small image differs.
uint32_t PatternPixel(int x, int y, uint32_t seed = 0);

// A 1-bit BMP file, all pixels of colour index 1: large in pixels, small in bytes.
std::vector<uint8_t> MakeBmp1(int width, int height);
// A 24-bit bottom-up BMP file.
std::vector<uint8_t> MakeBmp24(int width, int height, const TPixelFn& pixel);
// The same pixels as a bare DIB: no file header.
std::vector<uint8_t> MakeBareDib24(int width, int height, const TPixelFn& pixel);
// Reads a 24-bit BMP file made by MakeBmp24 or by skintool; empty on any fault.
bool DecodeBmp24(const std::vector<uint8_t>& bmp, int& width, int& height,
                 std::vector<uint32_t>& pixels);

// An entry whose image is a packed BMP of the pattern.
RSkinFileEntry PatternEntry(const std::string& name, int width, int height, uint32_t seed = 0);
// An entry with the given bytes packed as its image.
RSkinFileEntry DataEntry(const std::string& name, const std::vector<uint8_t>& data, int width = 1,
                         int height = 1);

// A skin file whose last entry's packed data runs on past its zlib stream: the file up to the
// end of that stream, and the whole size that the padding brings it to.
struct RPaddedSkin {
    std::vector<uint8_t> Head;
    uint64_t Size = 0;
};
// The writer's file with `padding` bytes more stated as packed data of its last entry.
RPaddedSkin PadLastEntry(TSkinFileWriter& writer, uint32_t padding);
// Writes the head, then makes the file the skin's whole size with a hole: the padding takes
// no room on the host's disk, however large it is.
bool WriteSparseFile(const std::wstring& fileName, const RPaddedSkin& skin);

// A folder of its own under the temporary folder, removed with its files at the end.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    std::wstring Path(const std::wstring& fileName) const;
    std::wstring Write(const std::wstring& fileName, const std::vector<uint8_t>& bytes) const;

private:
    std::wstring FFolder;
};

std::vector<uint8_t> ReadAll(const std::wstring& fileName);

// A top-down 32-bit DIB section in its own memory DC.
class TSurface {
public:
    TSurface(int width, int height, uint32_t fill);
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;
    HDC DC() const { return FDC; }
    uint32_t Pixel(int x, int y) const; // 0x00RRGGBB
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    uint32_t* FBits = nullptr;
};
