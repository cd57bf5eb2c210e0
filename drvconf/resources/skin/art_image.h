// An RGB picture for drawing the default skin: shapes are given as signed
// distance functions (negative inside, in pixels), which makes every edge
// anti-aliased with a one-pixel ramp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct RColor {
    float R = 0, G = 0, B = 0;
};

RColor Rgb(uint32_t hex);                              // 0xRRGGBB
RColor Mix(const RColor& a, const RColor& b, float t); // t = 0: a, t = 1: b

using TDistance = std::function<float(float x, float y)>;
using TPaint = std::function<RColor(float x, float y)>;

class TArtImage {
public:
    TArtImage(int width, int height, const RColor& fill);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    RColor Pixel(int x, int y) const;
    void Blend(int x, int y, const RColor& c, float alpha);

    // Paints the inside of the shape; alpha scales the coverage.
    void FillShape(const TDistance& shape, const TPaint& paint, float alpha = 1.0f);
    void FillShape(const TDistance& shape, const RColor& color, float alpha = 1.0f);
    // A soft glow outside the shape that fades over radius pixels.
    void Glow(const TDistance& shape, const RColor& color, float radius, float alpha);
    // Paints every pixel (for backgrounds).
    void FillAll(const TPaint& paint);

    // 24-bit bottom-up BMP, colours rounded to 5-6-5 levels with an ordered
    // dither tied to the pixel position, so that tiles still join after the
    // configurator converts them to 16 bits.
    bool SaveBmp(const std::string& fileName) const;

private:
    int FWidth, FHeight;
    std::vector<RColor> FPixels;
};
