#include "art_image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

RColor Rgb(uint32_t hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f};
}

RColor Mix(const RColor& a, const RColor& b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TArtImage::TArtImage(int width, int height, const RColor& fill)
    : FWidth(width), FHeight(height), FPixels(size_t(width) * size_t(height), fill) {}

RColor TArtImage::Pixel(int x, int y) const {
    return FPixels[size_t(y) * FWidth + x];
}

void TArtImage::Blend(int x, int y, const RColor& c, float alpha) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight || alpha <= 0)
        return;
    RColor& p = FPixels[size_t(y) * FWidth + x];
    p = Mix(p, c, std::min(alpha, 1.0f));
}

void TArtImage::FillShape(const TDistance& shape, const TPaint& paint, float alpha) {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
            if (coverage > 0)
                Blend(x, y, paint(px, py), coverage * alpha);
        }
}

void TArtImage::FillShape(const TDistance& shape, const RColor& color, float alpha) {
    FillShape(
        shape, [&](float, float) { return color; }, alpha);
}

void TArtImage::Glow(const TDistance& shape, const RColor& color, float radius, float alpha) {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            if (d <= 0 || d >= radius)
                continue;
            float t = 1.0f - d / radius;
            Blend(x, y, color, t * t * alpha);
        }
}

void TArtImage::FillAll(const TPaint& paint) {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            FPixels[size_t(y) * FWidth + x] = paint(x + 0.5f, y + 0.5f);
}

namespace {

// 4x4 Bayer matrix, thresholds in (0, 1).
float DitherThreshold(int x, int y) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
}

// Rounds a channel to one of (levels) steps and widens it back to 8 bits.
uint8_t Quantise(float v, int levels, float threshold) {
    float scaled = std::clamp(v, 0.0f, 1.0f) * float(levels - 1);
    int step = std::min(levels - 1, int(std::floor(scaled + threshold)));
    return uint8_t(std::lround(step * 255.0 / (levels - 1)));
}

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

bool TArtImage::SaveBmp(const std::string& fileName) const {
    const uint32_t stride = (uint32_t(FWidth) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(FHeight);
    std::vector<uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, 54 + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, uint32_t(FWidth), 4);
    PutLe(out, uint32_t(FHeight), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, imageSize, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = FHeight - 1; y >= 0; --y) {
        for (int x = 0; x < FWidth; ++x) {
            const RColor& p = Pixel(x, y);
            float t = DitherThreshold(x, y);
            out.push_back(Quantise(p.B, 32, t));
            out.push_back(Quantise(p.G, 64, t));
            out.push_back(Quantise(p.R, 32, t));
        }
        for (uint32_t pad = uint32_t(FWidth) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}
