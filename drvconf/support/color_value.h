// The system's colour values, 32 bits: with the high bit clear a COLORREF (0x00BBGGRR),
// with it set a system colour, resolved when the colour is used.
#pragma once

#include <windows.h>

#include <cstdint>

// The bit that makes a value a system colour.
inline constexpr uint32_t kSystemColorFlag = 0x80000000u;

// GetSysColor(value & 0x7FFFFFFF) for a system colour, else the value itself.
inline COLORREF ResolveColor(uint32_t color) {
    if ((color & kSystemColorFlag) == 0) {
        return color;
    }
    uint32_t index = color & 0x7FFFFFFFu;
#ifndef _WIN32_WCE
    index &= ~0x40000000u; // desktop GetSysColor takes the index without CE's flag
#endif
    return GetSysColor(static_cast<int>(index));
}
