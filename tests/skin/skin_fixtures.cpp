/*
 * Builds small bitmaps and skin files in memory, puts them on disk in throwaway folders, and reads
 * drawn pixels back. A colour function or PatternPixel is turned into BMP bytes, packed into an
 * entry and given to a TSkinFileWriter, whose bytes go into a TTempFolder for a loader to open.
 * Tests then draw on a TSurface and compare its pixels with the same PatternPixel formula. Colours
 * are 0xRRGGBB throughout, with y counted from the top, whatever the row order in the file.
 */
#include "skin_fixtures.h"

#include <cstring>

namespace {

// Lowest byte first, as BMP files need: 40 becomes 28 00 00 00 in hex.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The caller makes sure that at + 3 is inside the vector.
uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
           uint32_t(in[at + 3]) << 24;
}

// The file header (when asked for) and the info header of an uncompressed image whose
// palette has that many colours.
void PutHeaders(std::vector<uint8_t>& out, int width, int height, uint32_t bits, uint32_t imageSize,
                uint32_t colours, bool fileHeader) {
    // Pixels start after both headers and the palette: 54 with no palette, 62 with two colours.
    // The caller must append exactly that many palette entries before the pixels.
    const uint32_t offBits = 14 + 40 + colours * 4;
    if (fileHeader) {
        out.insert(out.end(), {'B', 'M'});
        PutU32(out, offBits + imageSize);
        PutU32(out, 0);
        PutU32(out, offBits);
    }
    PutU32(out, 40);
    PutU32(out, uint32_t(width));
    PutU32(out, uint32_t(height));
    // Two 16-bit fields in one write: one plane in the low half, bits per pixel in the high half.
    PutU32(out, 1 | bits << 16);
    PutU32(out, 0);
    PutU32(out, imageSize);
    // Resolution and colour counts. A zero count of used colours means the full palette for the
    // bit depth, two for 1-bit images.
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
}

std::vector<uint8_t> Dib24(int width, int height, const TPixelFn& pixel, bool fileHeader) {
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16, 8
    // pixels take 24 and need no padding.
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(height);
    std::vector<uint8_t> out;
    PutHeaders(out, width, height, 24, imageSize, 0, fileHeader);
    // A positive height in the header means the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
        }
        out.insert(out.end(), stride - uint32_t(width) * 3, 0);
    }
    return out;
}

} // namespace

// Red follows x, green follows y and blue both, so a shifted, flipped or scaled image shows up.
// The odd factors keep red and green from repeating within 256 steps. PatternPixel(0, 0, 0) is
// 0x14283C.
uint32_t PatternPixel(int x, int y, uint32_t seed) {
    uint32_t r = (uint32_t(x) * 37 + seed * 11 + 20) & 0xFF;
    uint32_t g = (uint32_t(y) * 53 + seed * 29 + 40) & 0xFF;
    uint32_t b = (uint32_t(x + y) * 17 + seed * 71 + 60) & 0xFF;
    return r << 16 | g << 8 | b;
}

std::vector<uint8_t> MakeBmp1(int width, int height) {
    // One bit per pixel, rounded up to whole 32-bit words: 33 pixels take 8 bytes, 1024 take 128.
    const uint32_t stride = ((uint32_t(width) + 31) / 32) * 4;
    const uint32_t imageSize = stride * uint32_t(height);
    std::vector<uint8_t> out;
    PutHeaders(out, width, height, 1, imageSize, 2, true);
    PutU32(out, 0x000000);
    PutU32(out, 0xFFFFFF);
    // Set bits pick palette entry 1, so the whole image is white.
    out.insert(out.end(), imageSize, 0xFF);
    return out;
}

std::vector<uint8_t> MakeBmp24(int width, int height, const TPixelFn& pixel) {
    return Dib24(width, height, pixel, true);
}

std::vector<uint8_t> MakeBareDib24(int width, int height, const TPixelFn& pixel) {
    return Dib24(width, height, pixel, false);
}

bool DecodeBmp24(const std::vector<uint8_t>& bmp, int& width, int& height,
                 std::vector<uint32_t>& pixels) {
    // The size test comes first, so the header reads after it stay in range.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || GetU32(bmp, 14) != 40 ||
        (GetU32(bmp, 26) >> 16) != 24 || GetU32(bmp, 30) != 0)
        return false;
    // Set before the last check, so width and height may have changed even when the result is
    // false.
    width = int32_t(GetU32(bmp, 18));
    int32_t h = int32_t(GetU32(bmp, 22));
    height = h < 0 ? -h : h;
    const uint32_t offset = GetU32(bmp, 10);
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    if (width <= 0 || height <= 0 || offset + uint64_t(stride) * height > bmp.size())
        return false;
    pixels.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Output rows run from the top. With a positive height of 6, row 0 is stored row 5; a
        // negative height means the rows are already stored from the top.
        int stored = h < 0 ? y : height - 1 - y;
        const uint8_t* row = bmp.data() + offset + size_t(stored) * stride;
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] =
                uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    }
    return true;
}

RSkinFileEntry PatternEntry(const std::string& name, int width, int height, uint32_t seed) {
    auto bmp = MakeBmp24(width, height, [seed](int x, int y) { return PatternPixel(x, y, seed); });
    RSkinFileEntry entry = DataEntry(name, bmp, width, height);
    return entry;
}

RSkinFileEntry DataEntry(const std::string& name, const std::vector<uint8_t>& data, int width,
                         int height) {
    return PackedSkinEntry(name, width, height, data);
}

// Raises the packed size stated for the last entry and the file's length by the same amount. Only
// the last entry will do, as its data ends the file and the padding can follow it.
RPaddedSkin PadLastEntry(TSkinFileWriter& writer, uint32_t padding) {
    RPaddedSkin skin;
    skin.Head = writer.Bytes();
    const auto& entries = writer.Entries();
    if (entries.empty())
        return skin;
    // The packed-size field comes right before the last entry's data.
    const size_t field = skin.Head.size() - entries.back().Packed.size() - 4;
    const uint32_t stated = GetU32(skin.Head, field) + padding;
    std::memcpy(skin.Head.data() + field, &stated, 4);
    skin.Size = skin.Head.size() + uint64_t(padding);
    return skin;
}

bool WriteSparseFile(const std::wstring& fileName, const RPaddedSkin& skin) {
    if (!WriteWholeFile(fileName, skin.Head))
        return false;
    // OPEN_EXISTING keeps the head just written. Moving the end of the file then adds the padding
    // without writing it.
    HANDLE file =
        CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(skin.Size);
    const bool grown = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return grown;
}

TTempFolder::TTempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static int serial = 0;
    // Creating a folder fails if the name is taken, so the loop goes on to the next number. The
    // process id keeps test programs running side by side apart.
    for (;;) {
        FFolder = std::wstring(base) + L"qxskin" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++serial);
        if (CreateDirectoryW(FFolder.c_str(), nullptr))
            break;
    }
}

TTempFolder::~TTempFolder() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((FFolder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The search also returns "." and "..", for which the delete simply fails.
            DeleteFileW(Path(found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        // Closed before the removal, since an open search holds on to the folder, which must also
        // be empty by then.
        FindClose(search);
    }
    RemoveDirectoryW(FFolder.c_str());
}

std::wstring TTempFolder::Path(const std::wstring& fileName) const {
    return FFolder + L"\\" + fileName;
}

std::wstring TTempFolder::Write(const std::wstring& fileName,
                                const std::vector<uint8_t>& bytes) const {
    std::wstring path = Path(fileName);
    WriteWholeFile(path, bytes);
    return path;
}

// A missing file, an empty one and a failed or short read all give an empty vector.
std::vector<uint8_t> ReadAll(const std::wstring& fileName) {
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    if (!bytes.empty() &&
        (!ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()))
        bytes.clear();
    CloseHandle(file);
    return bytes;
}

TSurface::TSurface(int width, int height, uint32_t fill) : FWidth(width), FHeight(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Negative for rows stored from the top, so pixel (x, y) is at y * width + x. At 32 bits a
    // pixel the rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    FDC = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    FBits = static_cast<uint32_t*>(bits);
    FOld = SelectObject(FDC, FBitmap);
    for (int i = 0; i < width * height; ++i)
        FBits[i] = fill;
}

TSurface::~TSurface() {
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
}

uint32_t TSurface::Pixel(int x, int y) const {
    // GDI may hold drawing calls in a batch; they must be finished before the memory is read
    // directly. The mask drops the top byte, which is no part of the colour.
    GdiFlush();
    return FBits[size_t(y) * FWidth + x] & 0xFFFFFF;
}
