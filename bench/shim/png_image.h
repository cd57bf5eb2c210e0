// An RGB picture in memory that can be saved as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TPngImage {
public:
    TPngImage(int width, int height, std::uint32_t background);
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // Colours are 0xRRGGBB; points outside the picture are ignored.
    void Plot(int x, int y, std::uint32_t colour);
    void FillRect(int x0, int y0, int x1, int y1, std::uint32_t colour);
    // False when the file cannot be written.
    bool Save(const std::wstring& path) const;

private:
    int Width_, Height_;
    std::vector<std::uint8_t> Pixels_; // RGB rows, top first
};
