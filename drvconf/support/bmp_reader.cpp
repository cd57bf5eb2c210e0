#include "support/bmp_reader.h"

#include "support/gdi_scope.h"
#include "support/pixel_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kBadPosition = 0xFFFFFFFFu;
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kColorAreaBytes = kInfoBlockBytes - kInfoHeaderBytes; // 256 entries
constexpr uint32_t kMaxColorEntries = 256;
constexpr uint32_t kMaskBytes = 12;
// Bytes a taken-over block may hold beyond its pixels (headers, colours, a small gap): a
// bitmap never keeps much more memory than its pixels need.
constexpr uint64_t kTakenBlockSlack = 4096;

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ReadExact(TDataStream* s, void* buffer, uint32_t n) {
    return n == 0 || s->Read(buffer, n) == n;
}

uint32_t Remaining(TDataStream* s) {
    const uint32_t size = s->GetSize();
    const uint32_t position = s->GetPosition();
    return position != kBadPosition && size > position ? size - position : 0;
}

// Skips forward within the data only: seeking past the end would grow a memory stream.
bool Skip(TDataStream* s, uint64_t n) {
    if (n == 0) {
        return true;
    }
    if (n > Remaining(s) || n > 0x7FFFFFFF) {
        return false;
    }
    return s->Seek(static_cast<int32_t>(n), kSeekCurrent) != kBadPosition;
}

// Reads the info header (40 bytes, or a 12-byte core header converted to 40) into the
// block. `core` says the colour entries that follow are 3 bytes long.
bool ReadInfoHeader(TDataStream* s, BITMAPINFO* info, uint32_t* headerSize, bool* core) {
    uint8_t sizeField[4];
    if (!ReadExact(s, sizeField, sizeof(sizeField))) {
        return false;
    }
    *headerSize = Le32(sizeField);
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (*headerSize == kInfoHeaderBytes) {
        if (!ReadExact(s, reinterpret_cast<uint8_t*>(&h) + 4, kInfoHeaderBytes - 4)) {
            return false;
        }
        *core = false;
    } else if (*headerSize == kCoreHeaderBytes) {
        uint8_t rest[8];
        if (!ReadExact(s, rest, sizeof(rest))) {
            return false;
        }
        h.biWidth = Le16(rest);
        h.biHeight = Le16(rest + 2);
        h.biPlanes = Le16(rest + 4);
        h.biBitCount = Le16(rest + 6);
        *core = true;
    } else {
        return false;
    }
    h.biSize = kInfoHeaderBytes;
    return true;
}

// Only what GDI and this reader can draw without reading past the block or the bits.
bool HeaderIsSound(const BITMAPINFOHEADER& h) {
    if (h.biPlanes != 1 || FormatOfBitCount(h.biBitCount) == 0) {
        return false;
    }
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) {
        return false;
    }
    if (h.biCompression == BI_RGB) {
        return true;
    }
    return h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32);
}

// Colour table bytes the header announces.
uint64_t AnnouncedTableBytes(const BITMAPINFOHEADER& h) {
    if (h.biBitCount <= 8) {
        const uint64_t entries = h.biClrUsed > 0 ? h.biClrUsed : (1u << h.biBitCount);
        return entries * 4;
    }
    return h.biCompression == BI_BITFIELDS ? kMaskBytes : 0;
}

// Reads the colour table (or the masks) into the block's colour area; returns the
// bytes taken from the stream, or -1 on a short read.
int64_t ReadColorTable(TDataStream* s, BITMAPINFO* info, uint64_t tableBytes, bool core,
                       bool sizeFromGap) {
    uint8_t* area = reinterpret_cast<uint8_t*>(info->bmiColors);
    if (!core) {
        const uint32_t inBlock =
            static_cast<uint32_t>(std::min<uint64_t>(tableBytes, kColorAreaBytes));
        if (!ReadExact(s, area, inBlock)) {
            return -1;
        }
        // Entries past the 256 of the block are skipped, never stored.
        if (!Skip(s, tableBytes - inBlock)) {
            return -1;
        }
        return static_cast<int64_t>(tableBytes);
    }
    const uint64_t entries =
        std::min<uint64_t>(tableBytes / (sizeFromGap ? 3 : 4), kMaxColorEntries);
    for (uint64_t i = 0; i < entries; ++i) {
        if (!ReadExact(s, area + i * 4, 3)) {
            return -1;
        }
    }
    return static_cast<int64_t>(entries * 3);
}

// Colour entries GDI may look at stay inside the block and the palette.
void LimitColorCounts(BITMAPINFOHEADER& h) {
    if (h.biBitCount <= 8) {
        const DWORD most = 1u << h.biBitCount;
        h.biClrUsed = std::min(h.biClrUsed, most);
        h.biClrImportant = std::min(h.biClrImportant, h.biClrUsed == 0 ? most : h.biClrUsed);
    } else {
        h.biClrUsed = 0;
        h.biClrImportant = 0;
    }
}

} // namespace

namespace {

// Takes over the memory stream's block when the pixels at its position lie whole in it.
bool TakePixels(TDataStream* s, uint64_t imageSize, uint32_t remaining, RDibImage& image) {
    const uint32_t position = s->GetPosition();
    if (s->Memory() == nullptr || position == kBadPosition || imageSize == 0 ||
        imageSize > remaining || s->Capacity > imageSize + kTakenBlockSlack) {
        return false;
    }
    uint8_t* pixels = s->Memory() + position;
    image.TakenBlock = s->TakeMemory();
    if (image.TakenBlock == nullptr) {
        return false;
    }
    image.Bits = pixels;
    return true;
}

std::optional<RDibImage> ReadAt(TDataStream* s, TBmpBits takeBits) {
    RDibImage image;

    // 1. File header, or the info header directly (a bare DIB).
    uint8_t fileHeader[kFileHeaderBytes];
    if (!ReadExact(s, fileHeader, sizeof(fileHeader))) {
        return std::nullopt;
    }
    bool hasOffset = false;
    int64_t dataOffset = 0; // from the start of the info header
    uint32_t declaredSize = 0;
    if (fileHeader[0] == 0x42 && fileHeader[1] == 0x4D) {
        hasOffset = true;
        dataOffset = static_cast<int64_t>(Le32(fileHeader + 10)) - kFileHeaderBytes;
        declaredSize = Le32(fileHeader + 2);
    } else if (s->Seek(-static_cast<int32_t>(kFileHeaderBytes), kSeekCurrent) == kBadPosition) {
        return std::nullopt;
    }

    // 2. Info header.
    image.Info.reset(static_cast<BITMAPINFO*>(LocalAlloc(LPTR, kInfoBlockBytes)));
    BITMAPINFO* info = image.Info.get();
    if (info == nullptr) {
        return std::nullopt;
    }
    uint32_t headerSize = 0;
    bool core = false;
    if (!ReadInfoHeader(s, info, &headerSize, &core)) {
        return std::nullopt;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!HeaderIsSound(h)) {
        return std::nullopt;
    }

    // 3. Geometry, bounded before anything is allocated.
    const uint8_t format = FormatOfBitCount(h.biBitCount);
    const int32_t width = h.biWidth;
    const int32_t height = std::abs(h.biHeight);
    const uint64_t stride = RowStride(width, h.biBitCount);
    if (stride > kMaxBmpPixelBytes) {
        return std::nullopt;
    }
    const uint64_t imageSize = stride * static_cast<uint64_t>(height);
    const uint32_t streamSize = s->GetSize();
    if (imageSize > kMaxBmpPixelBytes || (streamSize != 0 && imageSize > streamSize)) {
        return std::nullopt;
    }

    // 4, 5. Colour table: as announced, or as large as the gap before the pixel data.
    uint64_t tableBytes = AnnouncedTableBytes(h);
    bool sizeFromGap = false;
    int64_t gap = 0;
    if (hasOffset) {
        gap = std::max<int64_t>(0, dataOffset - headerSize); // data inside the header: no gap
        const bool sixteenBits = format == kPf555 || format == kPf565;
        if (static_cast<uint64_t>(gap) != tableBytes && (!sixteenBits || gap == 0)) {
            tableBytes = std::min<uint64_t>(kColorAreaBytes, static_cast<uint64_t>(gap));
            sizeFromGap = true;
        }
    }

    // 6. Colour table, then the rest of the gap.
    const int64_t tableTaken = ReadColorTable(s, info, tableBytes, core, sizeFromGap);
    if (tableTaken < 0) {
        return std::nullopt;
    }
    if (hasOffset && gap > tableTaken && !Skip(s, static_cast<uint64_t>(gap - tableTaken))) {
        return std::nullopt;
    }
    LimitColorCounts(h);
    h.biSizeImage = static_cast<DWORD>(imageSize);

    // 7. Pixel data; a short file is taken to end where the stream ends.
    const uint32_t remaining = Remaining(s);
    if (!(takeBits == TBmpBits::TakenFromMemory && TakePixels(s, imageSize, remaining, image))) {
        image.OwnBits.reset(static_cast<uint8_t*>(
            LocalAlloc(LPTR, static_cast<SIZE_T>(std::max<uint64_t>(imageSize, 1)))));
        uint8_t* bits = image.OwnBits.get();
        if (bits == nullptr) {
            return std::nullopt;
        }
        uint64_t toRead = imageSize;
        if (declaredSize != 0 && streamSize != 0) {
            toRead = std::min<uint64_t>(imageSize, remaining);
            const uint64_t shortfall = imageSize - toRead;
            if (shortfall > 0 && shortfall <= s->GetPosition() &&
                s->Seek(-static_cast<int32_t>(shortfall), kSeekCurrent) != kBadPosition) {
                toRead = imageSize;
            }
        }
        if (!ReadExact(s, bits, static_cast<uint32_t>(toRead))) {
            return std::nullopt;
        }
        // 8. Step over what the image leaves unread up to the smaller of its size and the data.
        const uint64_t limit = std::min<uint64_t>(imageSize, remaining);
        if (limit > toRead && !Skip(s, limit - toRead)) {
            return std::nullopt;
        }
        image.Bits = bits;
    }

    image.ImageSize = static_cast<uint32_t>(imageSize);
    image.Stride = static_cast<uint32_t>(stride);
    image.Width = width;
    image.Height = height;
    return image;
}

} // namespace

std::optional<RDibImage> ReadBmp(TDataStream& stream, TBmpBits bits) {
    const uint32_t start = stream.GetPosition();
    if (start == kBadPosition) {
        return std::nullopt;
    }
    std::optional<RDibImage> image = ReadAt(&stream, bits);
    if (!image && start <= 0x7FFFFFFF) {
        stream.Seek(static_cast<int32_t>(start), kSeekBegin);
    }
    return image;
}
