// BMP images built in code, so each fixture shows exactly the case it guards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

struct TBmpFixture {
    int32_t Width = 3;
    int32_t Height = 2; // negative: rows top-down
    uint16_t Bits = 24;
    uint16_t Planes = 1;
    uint32_t Compression = BI_RGB;
    uint32_t HeaderSize = 40; // 12 writes a core header
    bool FileHeader = true;
    uint32_t ClrUsed = 0;
    std::vector<uint32_t> Masks;   // written after the header when not empty
    std::vector<uint32_t> Palette; // 0x00RRGGBB
    // Raw pixel value (palette index or packed value) of column x, row y (0 = top).
    std::function<uint32_t(int32_t x, int32_t y)> Pixel = [](int32_t, int32_t) { return 0u; };
};

// No row is encoded for a width below 1 (a wrapped stride would ask for gigabytes).
inline uint32_t FixtureStride(const TBmpFixture& f) {
    if (f.Width <= 0) {
        return 0;
    }
    return static_cast<uint32_t>(((static_cast<uint64_t>(f.Width) * f.Bits + 31) / 32) * 4);
}

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// One encoded row, top row = 0.
inline std::vector<uint8_t> FixtureRow(const TBmpFixture& f, int32_t y) {
    std::vector<uint8_t> row(FixtureStride(f), 0);
    for (int32_t x = 0; x < f.Width; ++x) {
        const uint32_t v = f.Pixel(x, y);
        if (f.Bits == 0) {
            break;
        }
        if (f.Bits < 8) {
            const uint32_t bit = static_cast<uint32_t>(x) * f.Bits;
            const uint32_t shift = 8 - f.Bits - bit % 8;
            row[bit / 8] |= static_cast<uint8_t>((v & ((1u << f.Bits) - 1)) << shift);
        } else {
            const int bytes = f.Bits / 8;
            for (int i = 0; i < bytes; ++i) {
                row[x * bytes + i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
    }
    return row;
}

inline std::vector<uint8_t> FixturePixels(const TBmpFixture& f) {
    std::vector<uint8_t> pixels;
    const int32_t rows = f.Height < 0 ? -f.Height : f.Height;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t y = f.Height < 0 ? i : rows - 1 - i; // bottom-up files start at the bottom
        const std::vector<uint8_t> row = FixtureRow(f, y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

inline std::vector<uint8_t> EncodeBmp(const TBmpFixture& f) {
    std::vector<uint8_t> info;
    PutLe(info, f.HeaderSize, 4);
    if (f.HeaderSize == 12) {
        PutLe(info, static_cast<uint32_t>(f.Width), 2);
        PutLe(info, static_cast<uint32_t>(f.Height), 2);
        PutLe(info, f.Planes, 2);
        PutLe(info, f.Bits, 2);
    } else {
        PutLe(info, static_cast<uint32_t>(f.Width), 4);
        PutLe(info, static_cast<uint32_t>(f.Height), 4);
        PutLe(info, f.Planes, 2);
        PutLe(info, f.Bits, 2);
        PutLe(info, f.Compression, 4);
        PutLe(info, 0, 4); // image size
        PutLe(info, 2835, 4);
        PutLe(info, 2835, 4);
        PutLe(info, f.ClrUsed, 4);
        PutLe(info, 0, 4);
        while (info.size() < f.HeaderSize) {
            info.push_back(0); // the larger header kinds
        }
    }
    for (uint32_t m : f.Masks) {
        PutLe(info, m, 4);
    }
    for (uint32_t c : f.Palette) {
        PutLe(info, c, f.HeaderSize == 12 ? 3 : 4); // BGR(A) order from 0x00RRGGBB
    }
    const std::vector<uint8_t> pixels = FixturePixels(f);
    std::vector<uint8_t> out;
    if (f.FileHeader) {
        const uint32_t offset = 14 + static_cast<uint32_t>(info.size());
        out.push_back('B');
        out.push_back('M');
        PutLe(out, offset + static_cast<uint32_t>(pixels.size()), 4);
        PutLe(out, 0, 4);
        PutLe(out, offset, 4);
    }
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
