// The skin file: "KRVXGFX11", a 32-bit entry count, then the entries back to
// back, each followed by its zlib-packed BMP image. Integers are unsigned
// 32-bit little-endian; texts have no terminator.
#pragma once

#include <cstdint>

inline constexpr char kSkinMagic[9] = {'K', 'R', 'V', 'X', 'G', 'F', 'X', '1', '1'};
inline constexpr uint32_t kSkinMagicSize = 9;
// Smallest entry: name length, width, height, info length, unpacked and packed size.
inline constexpr uint32_t kSkinEntryHeaderMin = 24;
