// Reading a BMP image (a file header and its info header, or a bare DIB) from a stream into
// a DIB description: the info block and the pixel bits. The data comes from anywhere: every
// size is checked before it is used.
#pragma once

#include "support/data_stream.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

// Bytes of the info block: a BITMAPINFOHEADER and 256 colour entries.
inline constexpr uint32_t kInfoBlockBytes = 1064;
// Largest pixel data a BMP may bring (bytes); larger images are refused.
inline constexpr uint32_t kMaxBmpPixelBytes = 64u << 20;

struct TLocalFree {
    void operator()(void* p) const { LocalFree(p); }
};

// An image as a DIB: the info block (a 40-byte header with the height's sign telling the
// row order, then the colour table or masks) and its bits.
struct RDibImage {
    std::unique_ptr<BITMAPINFO, TLocalFree> Info; // kInfoBlockBytes, zero-filled
    // The bits: a block of their own, or inside the block taken from a memory stream.
    std::unique_ptr<uint8_t, TLocalFree> OwnBits;
    TMemoryBlock TakenBlock;
    uint8_t* Bits = nullptr;
    uint32_t ImageSize = 0; // stride times height
    uint32_t Stride = 0;
    int32_t Width = 0;
    int32_t Height = 0; // always positive
};

// How the bits are had.
enum class TBmpBits {
    // Read into a block of their own.
    Copied,
    // From a memory stream whose block holds them whole (and not much more): the block is
    // taken over, the stream left empty, nothing copied. Any other stream: copied.
    TakenFromMemory,
};

// The image at the stream's position, the stream past it; none when the data is not a
// BMP this reader takes (short, a header size other than 40 or 12, sizes that do not
// add up), the stream then back where it was.
std::optional<RDibImage> ReadBmp(TDataStream& stream, TBmpBits bits = TBmpBits::Copied);
