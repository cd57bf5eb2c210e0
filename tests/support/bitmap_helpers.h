// Shared helpers of the bitmap tests: streams from bytes, pixels read back through GDI.
#pragma once

#include "support/data_stream.h"
#include "support/gdi_bitmap.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

inline TOwned<TDataStream> StreamOf(const std::vector<uint8_t>& bytes, uint32_t position = 0) {
    TOwned<TDataStream> s = NewMemoryStream();
    if (!bytes.empty()) {
        s->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    s->Seek(static_cast<int32_t>(position), kSeekBegin);
    return s;
}

// Draws the bitmap with DrawTo into a 32-bit top-down DIB section and returns its pixels as
// 0x00RRGGBB, row by row from the top.
inline std::vector<uint32_t> RenderRgb(TGdiBitmap* bitmap, int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint32_t> pixels;
    if (target != nullptr) {
        std::memset(bits, 0x7F, static_cast<size_t>(width) * height * 4); // not a test colour
        HGDIOBJ old = SelectObject(dc, target);
        bitmap->DrawTo(dc, 0, 0);
        GdiFlush();
        const uint32_t* p = static_cast<const uint32_t*>(bits);
        for (int32_t i = 0; i < width * height; ++i) {
            pixels.push_back(p[i] & 0x00FFFFFF);
        }
        SelectObject(dc, old);
        DeleteObject(target);
    }
    DeleteDC(dc);
    return pixels;
}

inline uint16_t To565(uint32_t rgb) {
    return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 |
                                 ((rgb >> 3) & 0x1F));
}

inline uint16_t To555(uint32_t rgb) {
    return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 10 | ((rgb >> 11) & 0x1F) << 5 |
                                 ((rgb >> 3) & 0x1F));
}
