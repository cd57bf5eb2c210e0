/*
 * Checks that BMP streams load into a bitmap with the expected pixels, keep them through changes
 * of pixel format, and are refused without side effects when malformed. Fixtures are built in
 * code, encoded to bytes, wrapped in a stream and loaded; the result is compared with the
 * fixture's own rows, with what drawing gives back, or with GDI's conversion. One index pattern
 * feeds both the encoded pixels and the expected ones, so the two agree by construction. Later
 * tests cover the canvas, empty bitmaps, sections made directly, and loading that takes over the
 * stream's memory block.
 */
#include "support/gdi_bitmap.h"

#include "bitmap_helpers.h"
#include "bmp_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Colours whose components are 0 or 255 survive every pixel format exactly.
const std::vector<uint32_t> kColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                       0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
// At 24 bits a row is 15 bytes padded to 16, at 16 bits 10 bytes padded to 12.
constexpr int32_t kW = 5; // odd, so rows are padded
constexpr int32_t kH = 3;

// For n = 8 the rows are 0 1 2 3 4, then 2 4 6 0 2, then 4 7 2 5 0, so all eight colours appear
// and a flipped or mirrored image differs. n must not be 0.
uint32_t PatternIndex(int32_t x, int32_t y, size_t n) {
    return static_cast<uint32_t>((x + 2 * y + x * y) % static_cast<int32_t>(n));
}

// Colors is kept apart from the fixture's palette, which may hold extra entries that no pixel
// uses.
struct TCase {
    std::string Name;
    TBmpFixture Fixture;
    uint8_t Format;               // GetPixelFormat after loading
    std::vector<uint32_t> Colors; // colour of each pattern index
};

TBmpFixture Palette(uint16_t bits, std::vector<uint32_t> colors, uint32_t entries) {
    TBmpFixture f;
    f.Width = kW;
    f.Height = kH;
    f.Bits = bits;
    // Taken before the resize, so the pattern indexes just the colours passed in. With 8 colours
    // and 16 entries, pixels use 0 to 7 and entries 8 to 15 are unused black.
    const size_t n = colors.size();
    colors.resize(entries, 0);
    f.Palette = colors;
    f.Pixel = [n](int32_t x, int32_t y) { return PatternIndex(x, y, n); };
    return f;
}

TBmpFixture Direct(uint16_t bits, uint32_t (*encode)(uint32_t)) {
    TBmpFixture f;
    f.Width = kW;
    f.Height = kH;
    f.Bits = bits;
    // The lambda outlives this call inside the fixture, so it holds the function pointer by value.
    f.Pixel = [encode](int32_t x, int32_t y) {
        return encode(kColors[PatternIndex(x, y, kColors.size())]);
    };
    return f;
}

// To555 returns 16 bits, while Direct takes a function returning 32; these wrappers widen the
// result. Red 0xFF0000 becomes 0x7C00 here and 0xF800 in Enc565.
uint32_t Enc555(uint32_t c) {
    return To555(c);
}
uint32_t Enc565(uint32_t c) {
    return To565(c);
}
uint32_t EncRgb(uint32_t c) {
    return c;
}

// Each entry pairs an encoded layout with the format code the loader must report for it. Fixtures
// are copied into the list, so one can serve as the base of a later case.
std::vector<TCase> Cases() {
    std::vector<TCase> cases;
    const std::vector<uint32_t> two = {0xFF0000, 0x0000FF};
    const std::vector<uint32_t> eight(kColors.begin(), kColors.end());

    cases.push_back({"1 bit", Palette(1, two, 2), kPf1, two});
    cases.push_back({"4 bits", Palette(4, eight, 16), kPf4, eight});
    TBmpFixture used8 = Palette(8, eight, 8);
    // A count of 0 in a 40-byte header stands for the full 256 entries at 8 bits, so a palette of
    // 8 has to be announced. The next case leaves the count at 0 and writes all 256.
    used8.ClrUsed = 8;
    cases.push_back({"8 bits, 8 colours used", used8, kPf8, eight});
    cases.push_back({"8 bits, full palette", Palette(8, eight, 256), kPf8, eight});

    TBmpFixture f555 = Direct(16, Enc555);
    f555.Compression = BI_BITFIELDS;
    // The same layout as 16 bits without masks, so both cases must report the same format code.
    f555.Masks = {0x7C00, 0x03E0, 0x001F};
    cases.push_back({"16 bits 5-5-5 bit fields", f555, kPf555, eight});
    TBmpFixture f565 = Direct(16, Enc565);
    f565.Compression = BI_BITFIELDS;
    f565.Masks = {0xF800, 0x07E0, 0x001F};
    cases.push_back({"16 bits 5-6-5 bit fields", f565, kPf565, eight});
    // With BI_RGB, 16-bit pixels are 5-5-5 by definition; no masks are written.
    cases.push_back({"16 bits BI_RGB", Direct(16, Enc555), kPf555, eight});
    cases.push_back({"24 bits", Direct(24, EncRgb), kPf24, eight});
    cases.push_back({"32 bits", Direct(32, EncRgb), kPf32, eight});
    TBmpFixture fields32 = Direct(32, EncRgb);
    fields32.Compression = BI_BITFIELDS;
    // These masks match the plain 32-bit layout, yet the loader must report kPfBitFields and not
    // kPf32.
    fields32.Masks = {0xFF0000, 0x00FF00, 0x0000FF};
    cases.push_back({"32 bits with bit fields", fields32, kPfBitFields, eight});

    TBmpFixture core8 = Palette(8, eight, 8); // the gap says 8 three-byte entries
    // A core header has no colour count. The pixels start at 14 + 12 + 8 * 3 = 50, which leaves 24
    // bytes after the header: 8 entries of three bytes.
    core8.HeaderSize = 12;
    cases.push_back({"core header, 8 bits", core8, kPf8, eight});
    TBmpFixture core24 = Direct(24, EncRgb);
    core24.HeaderSize = 12;
    cases.push_back({"core header, 24 bits", core24, kPf24, eight});
    TBmpFixture coreBare = Palette(4, eight, 16); // no gap: all 16 entries
    coreBare.HeaderSize = 12;
    coreBare.FileHeader = false;
    cases.push_back({"bare core header, 4 bits", coreBare, kPf4, eight});

    TBmpFixture top24 = Direct(24, EncRgb);
    // Just the order of the rows in the file changes. Pattern and expected colours count y from
    // the top in both cases.
    top24.Height = -kH;
    cases.push_back({"top-down 24 bits", top24, kPf24, eight});
    TBmpFixture top8 = Palette(8, eight, 8);
    top8.ClrUsed = 8;
    top8.Height = -kH;
    top8.FileHeader = false;
    cases.push_back({"bare top-down 8 bits", top8, kPf8, eight});

    TBmpFixture bare8 = Palette(8, eight, 256);
    bare8.FileHeader = false;
    cases.push_back({"bare 8 bits", bare8, kPf8, eight});
    TBmpFixture bare16 = Direct(16, Enc555); // BI_RGB: no masks follow the header
    bare16.FileHeader = false;
    cases.push_back({"bare 16 bits BI_RGB", bare16, kPf555, eight});
    // Keeps the masks of f565, so without a file header the pixels begin after 40 + 12 = 52 bytes.
    TBmpFixture bare565 = f565;
    bare565.FileHeader = false;
    cases.push_back({"bare 16 bits 5-6-5", bare565, kPf565, eight});
    return cases;
}

// Lists the colours row by row from the top, the order RenderRgb returns, so the two vectors
// compare directly.
std::vector<uint32_t> Expected(const TCase& c) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x) {
            pixels.push_back(c.Colors[PatternIndex(x, y, c.Colors.size())]);
        }
    }
    return pixels;
}

// Goes through ScanLine, so the result does not depend on whether rows are stored top-down or
// bottom-up. Padding after the five pixels is not looked at.
void ExpectRowsAre565(TGdiBitmap* bm, const std::vector<uint32_t>& expected) {
    for (int32_t y = 0; y < kH; ++y) {
        const uint16_t* row = static_cast<const uint16_t*>(bm->ScanLine(y));
        ASSERT_NE(row, nullptr);
        for (int32_t x = 0; x < kW; ++x) {
            EXPECT_EQ(row[x], To565(expected[y * kW + x])) << "x " << x << " y " << y;
        }
    }
}

// Empty, and the stream as it was.
void ExpectRefused(TGdiBitmap* bm, TDataStream* s, uint32_t position, uint32_t size) {
    EXPECT_TRUE(bm->IsEmpty());
    EXPECT_EQ(bm->Width(), 0);
    EXPECT_EQ(bm->Height(), 0);
    EXPECT_EQ(bm->GetPixelFormat(), kPfNone);
    EXPECT_EQ(bm->ScanLine(0), nullptr);
    // A canvas request turns a loaded image into a section, but on an empty bitmap neither call
    // may create anything.
    EXPECT_EQ(bm->Handle(), nullptr);
    EXPECT_EQ(bm->Canvas(), nullptr);
    EXPECT_EQ(s->GetPosition(), position);
    EXPECT_EQ(s->GetSize(), size); // a memory stream is never grown by reading
}

} // namespace

// One bitmap passes through four states: bits as loaded, a 5-6-5 section, device-dependent, and
// 5-6-5 again. Each starts from the result of the one before, and the picture is compared after
// each, so the first failing check shows which step lost pixels.
TEST(SupportBmpReader, EveryFormatLoadsAndConvertsWithItsPixels) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<uint8_t> bytes = EncodeBmp(c.Fixture);
        TOwned<TDataStream> s(StreamOf(bytes));
        TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
        ASSERT_TRUE(bm->LoadFromStream(s.get()));
        EXPECT_EQ(s->GetPosition(), bytes.size());
        EXPECT_EQ(bm->Width(), kW);
        EXPECT_EQ(bm->Height(), kH);
        EXPECT_EQ(bm->GetPixelFormat(), c.Format);
        const std::vector<uint32_t> expected = Expected(c);
        // Kept to compare addresses; after the change of format below it must not be read through.
        const uint8_t* loaded = bm->Bits();
        EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected); // StretchDIBits of the loaded bits
        EXPECT_EQ(bm->Bits(), loaded) << "drawing needs no DIB section";
        for (int32_t y = 0; y < kH; ++y) {
            // FixtureRow counts from the top as ScanLine does and returns the whole stride, so the
            // zero padding is compared too: at 24 bits, 16 bytes and not 15.
            const std::vector<uint8_t> row = FixtureRow(c.Fixture, y);
            ASSERT_NE(bm->ScanLine(y), nullptr);
            EXPECT_EQ(std::memcmp(bm->ScanLine(y), row.data(), row.size()), 0) << "row " << y;
        }
        // Rows run from 0 to kH - 1; one outside gives null and is not clamped to the nearest.
        EXPECT_EQ(bm->ScanLine(kH), nullptr);
        EXPECT_EQ(bm->ScanLine(-1), nullptr);

        bm->SetPixelFormat(kPf565);
        EXPECT_EQ(bm->GetPixelFormat(), kPf565);
        ASSERT_NE(bm->Info(), nullptr);
        EXPECT_EQ(bm->Info()->bmiHeader.biBitCount, 16);
        if (c.Format == kPf565) {
            // Already 5-6-5: left as loaded.
            EXPECT_EQ(bm->Bits(), loaded);
        } else {
            // Holds for the top-down cases as well: conversion stores the rows bottom-up whatever
            // order they were loaded in.
            EXPECT_EQ(bm->Info()->bmiHeader.biHeight, kH); // bottom-up
            EXPECT_NE(bm->Bits(), loaded);
            ExpectRowsAre565(bm.get(), expected);
        }
        EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected); // through the section

        bm->SetPixelFormat(kPfNone);
        EXPECT_EQ(bm->GetPixelFormat(), kPfNone);
        // A device-dependent bitmap has no bits in memory to point at, though its handle exists.
        EXPECT_EQ(bm->ScanLine(0), nullptr);
        EXPECT_NE(bm->Handle(), nullptr);
        EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected); // device-dependent

        bm->SetPixelFormat(kPf565); // back to a DIB, now built as 5-6-5
        EXPECT_EQ(bm->GetPixelFormat(), kPf565);
        // Here the cases loaded as 5-6-5 are rebuilt too, since the device-dependent step dropped
        // their original bits.
        EXPECT_EQ(bm->Info()->bmiHeader.biHeight, kH);
        ExpectRowsAre565(bm.get(), expected);
        EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected);
    }
}

// 5-6-5 as GDI makes it from the same bits: a section of that format, drawn into.
std::vector<uint16_t> GdiAs565(const TBmpFixture& f) {
    const int32_t height = std::abs(f.Height);
    BITMAPINFO source{};
    source.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    source.bmiHeader.biWidth = f.Width;
    // Keeps its sign, so GDI reads the fixture's pixels in the order FixturePixels wrote them.
    source.bmiHeader.biHeight = f.Height;
    source.bmiHeader.biPlanes = 1;
    source.bmiHeader.biBitCount = f.Bits;
    source.bmiHeader.biCompression = BI_RGB;
    // BITMAPINFO has room for one colour entry after the header, but BI_BITFIELDS needs three
    // masks there, so the struct supplies the space.
    struct {
        BITMAPINFOHEADER Header;
        DWORD Masks[3];
    } target{};
    target.Header = source.bmiHeader;
    target.Header.biHeight = -height; // top-down: rows read in order
    target.Header.biBitCount = 16;
    target.Header.biCompression = BI_BITFIELDS;
    target.Masks[0] = 0xF800;
    target.Masks[1] = 0x07E0;
    target.Masks[2] = 0x001F;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&target),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    const std::vector<uint8_t> pixels = FixturePixels(f);
    // Source and target have the same size, so nothing is scaled and the one change is the pixel
    // format.
    StretchDIBits(dc, 0, 0, f.Width, height, 0, 0, f.Width, height, pixels.data(), &source,
                  DIB_RGB_COLORS, SRCCOPY);
    // GDI may batch drawing calls; the section's bits are complete only after the flush.
    GdiFlush();
    // Rows are padded to four bytes: 259 pixels take 518 bytes and the stride is 520.
    const uint32_t stride = (static_cast<uint32_t>(f.Width) * 2 + 3) & ~3u;
    std::vector<uint16_t> rows;
    for (int32_t y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(bits) + y * stride);
        // Copies the pixels without the padding, so the caller can index with y * Width + x.
        rows.insert(rows.end(), row, row + f.Width);
    }
    // The section must leave the DC before it is deleted, since DeleteObject fails on a selected
    // bitmap.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
    return rows;
}

// Every level of each channel alone, then the channels mixed, in both row orders: turned
// 5-6-5, a loaded true-colour image has the pixels GDI's own conversion gives.
TEST(SupportBmpReader, TrueColourTurnsInto565AsGdiTurnsIt) {
    for (const uint16_t bits : {uint16_t{24}, uint16_t{32}}) {
        for (const int32_t height : {4, -4}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, height " + std::to_string(height));
            TBmpFixture f;
            f.Width = 259; // odd: 24-bit rows are padded
            f.Height = height;
            f.Bits = bits;
            // Rows 0, 1 and 2 hold the level in blue, green and red alone: x = 200 gives 0x0000C8,
            // 0x00C800 and 0xC80000. Row 3 mixes the channels. Width 259 runs through all 256
            // levels and then starts again.
            f.Pixel = [](int32_t x, int32_t y) {
                const uint32_t level = static_cast<uint32_t>(x) & 0xFF;
                const uint32_t mixed = static_cast<uint32_t>(x * 0x010307 + y * 0x2B1D0D);
                // The fourth byte of a 32-bit pixel is not a colour: it must not leak in.
                return 0xA5000000u | ((y == 3 ? mixed : level << (8 * y)) & 0xFFFFFF);
            };
            // To565 simply cuts the low bits, which need not be how GDI reduces a level, so the
            // expected values are taken from GDI itself.
            const std::vector<uint16_t> expected = GdiAs565(f);
            const std::vector<uint8_t> bytes = EncodeBmp(f);
            TOwned<TDataStream> s(StreamOf(bytes));
            TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
            ASSERT_TRUE(bm->LoadFromStream(s.get()));
            bm->SetPixelFormat(kPf565);
            ASSERT_EQ(bm->GetPixelFormat(), kPf565);
            for (int32_t y = 0; y < 4; ++y) {
                const auto* row = static_cast<const uint16_t*>(bm->ScanLine(y));
                ASSERT_NE(row, nullptr);
                for (int32_t x = 0; x < f.Width; ++x) {
                    // ASSERT stops at the first wrong pixel; a wrong rule would otherwise report
                    // hundreds of them.
                    ASSERT_EQ(row[x], expected[y * f.Width + x]) << "x " << x << " y " << y;
                }
            }
        }
    }
}

// The reader alone: a DIB description of the image, the stream past it; or nothing, the
// stream where it was.
TEST(SupportBmpReader, ReadsADibDescriptionOrLeavesTheStreamWhereItWas) {
    const TBmpFixture f = Direct(24, EncRgb);
    const std::vector<uint8_t> bytes = EncodeBmp(f);
    TOwned<TDataStream> s(StreamOf(bytes));
    const std::optional<RDibImage> image = ReadBmp(*s);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(s->GetPosition(), bytes.size());
    EXPECT_EQ(image->Width, kW);
    EXPECT_EQ(image->Height, kH);
    // Five pixels of 24 bits give a stride of 16, so the image size is 16 * 3 = 48.
    EXPECT_EQ(image->Stride, FixtureStride(f));
    EXPECT_EQ(image->ImageSize, FixtureStride(f) * kH);
    ASSERT_NE(image->Info, nullptr);
    EXPECT_EQ(image->Info->bmiHeader.biBitCount, 24);
    // For an image read from a plain stream, Bits points into the buffer that the description
    // itself owns.
    EXPECT_EQ(image->Bits, image->OwnBits.get());
    // Bottom-up: the top row is the last in memory.
    const std::vector<uint8_t> top = FixtureRow(f, 0);
    EXPECT_EQ(std::memcmp(image->Bits + (kH - 1) * image->Stride, top.data(), top.size()), 0);

    TBmpFixture wrong = f;
    // The encoder fills the larger header with zeros, so the file is consistent and its header
    // size is the reason for the refusal.
    wrong.HeaderSize = 108;
    std::vector<uint8_t> after = {1, 2, 3}; // the image starts at 3
    const std::vector<uint8_t> wrongBytes = EncodeBmp(wrong);
    after.insert(after.end(), wrongBytes.begin(), wrongBytes.end());
    TOwned<TDataStream> refused(StreamOf(after, 3));
    EXPECT_FALSE(ReadBmp(*refused).has_value());
    // Back to the position before the call, not to the start of the stream.
    EXPECT_EQ(refused->GetPosition(), 3u);
}

TEST(SupportBmpReader, TopDownRowsStartAtTheFirstRowInMemory) {
    TBmpFixture top = Direct(24, EncRgb);
    top.Height = -kH;
    TOwned<TDataStream> s(StreamOf(EncodeBmp(top)));
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    ASSERT_TRUE(bm->LoadFromStream(s.get()));
    EXPECT_EQ(bm->Height(), kH);
    EXPECT_EQ(bm->ScanLine(0), bm->Bits());
    EXPECT_EQ(static_cast<uint8_t*>(bm->ScanLine(1)), bm->Bits() + FixtureStride(top));

    // Loads into the same bitmap, so the second image must also replace the first one's row order.
    TOwned<TDataStream> s2(StreamOf(EncodeBmp(Direct(24, EncRgb))));
    ASSERT_TRUE(bm->LoadFromStream(s2.get()));
    EXPECT_EQ(bm->ScanLine(kH - 1), bm->Bits()); // bottom-up: the last row comes first
}

TEST(SupportBmpReader, TruncatedPixelDataEndsWhereTheStreamEnds) {
    const TBmpFixture f = Direct(24, EncRgb);
    std::vector<uint8_t> bytes = EncodeBmp(f);
    const uint32_t imageSize = FixtureStride(f) * kH;
    // The file is 14 + 40 + 48 = 102 bytes and shrinks to 95, so 41 of the 48 pixel bytes are left
    // after offset 54.
    bytes.resize(bytes.size() - 7);
    TOwned<TDataStream> s(StreamOf(bytes));
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    ASSERT_TRUE(bm->LoadFromStream(s.get()));
    EXPECT_EQ(s->GetPosition(), bytes.size());
    // The image is the last image-size bytes of the data.
    EXPECT_EQ(std::memcmp(bm->Bits(), bytes.data() + bytes.size() - imageSize, imageSize), 0);
}

TEST(SupportBmpReader, ShortDataWithoutAFileHeaderIsRefused) {
    TBmpFixture f = Direct(24, EncRgb);
    f.FileHeader = false;
    std::vector<uint8_t> bytes = EncodeBmp(f);
    // One missing byte is enough here: 87 of 88. With a file header, the test above loads an image
    // that lacks seven.
    bytes.resize(bytes.size() - 1);
    TOwned<TDataStream> s(StreamOf(bytes));
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    EXPECT_FALSE(bm->LoadFromStream(s.get()));
    ExpectRefused(bm.get(), s.get(), 0, static_cast<uint32_t>(bytes.size()));
}

TEST(SupportBmpReader, UnsupportedOrUnsafeHeadersAreRefusedWithTheStreamUnmoved) {
    // Change is applied to a valid 24-bit fixture. Setting Pixel to null marks sizes that cannot
    // be encoded in full.
    struct TBad {
        std::string Name;
        std::function<void(TBmpFixture&)> Change;
    };
    const std::vector<TBad> bad = {
        {"header size 108", [](TBmpFixture& f) { f.HeaderSize = 108; }},
        {"header size 124", [](TBmpFixture& f) { f.HeaderSize = 124; }},
        {"header size 64", [](TBmpFixture& f) { f.HeaderSize = 64; }},
        {"zero width", [](TBmpFixture& f) { f.Width = 0; }},
        {"zero height", [](TBmpFixture& f) { f.Height = 0; }},
        {"negative width", [](TBmpFixture& f) { f.Width = -kW; }},
        {"2 bits", [](TBmpFixture& f) { f.Bits = 2; }},
        {"0 bits", [](TBmpFixture& f) { f.Bits = 0; }},
        {"2 planes", [](TBmpFixture& f) { f.Planes = 2; }},
        {"RLE8",
         [](TBmpFixture& f) {
             f.Bits = 8;
             f.Compression = BI_RLE8;
         }},
        {"bit fields at 24 bits",
         [](TBmpFixture& f) {
             // The masks describe the usual 24-bit layout, so it is the pairing of bit fields with
             // 24 bits that must be refused.
             f.Compression = BI_BITFIELDS;
             f.Masks = {0xFF0000, 0xFF00, 0xFF};
         }},
        {"2.7 GB of pixels",
         [](TBmpFixture& f) {
             // A row is 90000 bytes, so the image is 2,700,000,000: it fits in 32 unsigned bits
             // but is negative as a signed int32_t.
             f.Width = 30000;
             f.Height = 30000;
             f.Pixel = nullptr;
         }},
        {"widest row",
         [](TBmpFixture& f) {
             // A single row needs about 6.4 billion bytes, more than 32 bits can count.
             f.Width = 0x7FFFFFFF;
             f.Height = 1;
             f.Pixel = nullptr;
         }},
        {"lowest height",
         [](TBmpFixture& f) {
             // INT32_MIN has no positive counterpart in int32_t, so taking the absolute height
             // there would overflow.
             f.Height = INT32_MIN;
             f.Pixel = nullptr;
         }},
        {"more pixels than the stream holds",
         [](TBmpFixture& f) {
             // 12,000,000 bytes overflow nothing; the size can be refused only by comparing it
             // with the few thousand bytes in the stream.
             f.Width = 2000;
             f.Height = 2000;
             f.Pixel = nullptr;
         }},
        {"bare DIB with a billion colours",
         [](TBmpFixture& f) {
             f.FileHeader = false;
             f.Bits = 8;
             // Four bytes per entry make 0x40000000 * 4 = 2^32, which wraps to 0 in 32 bits and
             // would look like an empty palette.
             f.ClrUsed = 0x40000000;
             f.Palette.assign(256, 0x123456);
         }},
    };
    for (const TBad& b : bad) {
        SCOPED_TRACE(b.Name);
        TBmpFixture f = Direct(24, EncRgb);
        b.Change(f);
        std::vector<uint8_t> bytes;
        if (!f.Pixel) {
            // Sizes too large to encode: a 1x1 image with the sizes patched in, and a
            // little data, so that only the sizes can refuse it.
            TBmpFixture small = f;
            // The copy keeps the entry's other changes; only the size and the pixel function are
            // replaced.
            small.Width = 1;
            small.Height = 1;
            small.Pixel = [](int32_t, int32_t) { return 0u; };
            bytes = EncodeBmp(small);
            // Width and height lie 4 and 8 bytes into the info header, after 14 bytes of file
            // header. The entries that reach this branch keep that file header and the 40-byte
            // info header.
            std::memcpy(&bytes[18], &f.Width, 4);
            std::memcpy(&bytes[22], &f.Height, 4);
            bytes.resize(bytes.size() + 4096, 0x55);
        } else {
            // Zero width, zero height, negative width and 0 bits also come here; they encode to
            // headers with no pixel bytes.
            bytes = EncodeBmp(f);
        }
        std::vector<uint8_t> stream(3, 0xEE); // the image starts inside the stream
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        TOwned<TDataStream> s(StreamOf(stream, 3));
        TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
        EXPECT_FALSE(bm->LoadFromStream(s.get()));
        ExpectRefused(bm.get(), s.get(), 3, static_cast<uint32_t>(stream.size()));
    }
}

TEST(SupportBmpReader, ARefusalEmptiesABitmapThatHeldAnImage) {
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    TOwned<TDataStream> good(StreamOf(EncodeBmp(Direct(24, EncRgb))));
    ASSERT_TRUE(bm->LoadFromStream(good.get()));
    // Makes the bitmap hold a canvas as well as an image, so the refusal has both to release.
    ASSERT_NE(bm->Canvas(), nullptr);
    // Has the right signature but ends before the 14 bytes of a file header.
    TOwned<TDataStream> bad(StreamOf({'B', 'M', 1, 2, 3}));
    EXPECT_FALSE(bm->LoadFromStream(bad.get()));
    ExpectRefused(bm.get(), bad.get(), 0, 5);
    // A null stream is refused like a bad one.
    EXPECT_FALSE(bm->LoadFromStream(nullptr));
}

TEST(SupportBmpReader, LoadFromFileReadsARealFileAndRefusesAMissingOne) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring name = std::wstring(folder) + L"qx_support_test.bmp";
    const std::vector<uint8_t> bytes = EncodeBmp(Direct(32, EncRgb));
    // CREATE_ALWAYS replaces a file that an interrupted run may have left under this name.
    HANDLE f = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The file was opened without sharing, so the loader could not open it while this handle
    // lives.
    CloseHandle(f);
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    EXPECT_TRUE(bm->LoadFromFile(name.c_str()));
    EXPECT_EQ(bm->GetPixelFormat(), kPf32);
    DeleteFileW(name.c_str());
    // The bitmap still holds the first image here, so a failed open has to empty it too.
    EXPECT_FALSE(bm->LoadFromFile(name.c_str()));
    EXPECT_TRUE(bm->IsEmpty());
}

TEST(SupportGdiBitmap, DeviceDependentBitmapBecomesABottomUp565Section) {
    TOwned<TGdiBitmap> bm(NewBitmap(6, 4));
    ASSERT_FALSE(bm->IsEmpty());
    // kPfNone does not mean empty: a device-dependent bitmap reports it as well.
    EXPECT_EQ(bm->GetPixelFormat(), kPfNone);
    EXPECT_EQ(bm->ScanLine(0), nullptr);
    TGdiCanvas* canvas = bm->Canvas();
    ASSERT_NE(canvas, nullptr);
    HDC dc = canvas->Handle();
    ASSERT_NE(dc, nullptr);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    const RECT all{0, 0, 6, 4};
    FillRect(dc, &all, green);
    DeleteObject(green);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom edges are exclusive, so this covers two pixels of the top row. Being
    // off-centre, it would show a conversion that flips or mirrors.
    const RECT corner{0, 0, 2, 1};
    FillRect(dc, &corner, red);
    DeleteObject(red);

    bm->SetPixelFormat(kPf565);
    EXPECT_EQ(bm->GetPixelFormat(), kPf565);
    EXPECT_EQ(bm->Width(), 6);
    EXPECT_EQ(bm->Height(), 4);
    ASSERT_NE(bm->Info(), nullptr);
    EXPECT_EQ(bm->Info()->bmiHeader.biHeight, 4);
    DIBSECTION section{};
    // GetObjectW fills a whole DIBSECTION only for a section; for a device-dependent bitmap it
    // returns the smaller size of BITMAP.
    ASSERT_EQ(GetObjectW(bm->Handle(), sizeof(section), &section),
              static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 16);
    for (int32_t y = 0; y < 4; ++y) {
        const uint16_t* row = static_cast<const uint16_t*>(bm->ScanLine(y));
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(row[x], (y == 0 && x < 2) ? 0xF800 : 0x07E0) << x << "," << y;
        }
    }
    // An unchanged address after the second call shows that the section was kept.
    const uint8_t* built = bm->Bits();
    bm->SetPixelFormat(kPf565); // already: no rebuild
    EXPECT_EQ(bm->Bits(), built);
}

TEST(SupportGdiBitmap, CanvasDrawsIntoTheLoadedImage) {
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    TOwned<TDataStream> s(StreamOf(EncodeBmp(Direct(24, EncRgb))));
    ASSERT_TRUE(bm->LoadFromStream(s.get()));
    TGdiCanvas* canvas = bm->Canvas();
    ASSERT_NE(canvas, nullptr);
    HDC dc = canvas->Handle();
    // Read from the DC, because asking the bitmap for its Handle would take it out of the canvas.
    const auto handle = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(handle, sizeof(section), &section), static_cast<int>(sizeof(section)));
    // Pixel 1 was loaded as red, 0xFF0000. Its three bytes start at offset 3 of the row in blue,
    // green, red order.
    SetPixel(dc, 1, 0, RGB(0, 0, 255));
    const uint8_t* top = static_cast<const uint8_t*>(bm->ScanLine(0));
    EXPECT_EQ(top[3], 0xFF); // blue byte of pixel 1
    EXPECT_EQ(top[4], 0x00);
    EXPECT_EQ(top[5], 0x00);
    std::vector<uint32_t> pixels = RenderRgb(bm.get(), kW, kH); // drawn from the canvas
    EXPECT_EQ(pixels[1], 0x0000FFu);
    // Drawing left the bitmap selected in the canvas's DC, unlike the call to Handle that follows.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), handle);
    // A bitmap can be selected into one DC at a time, so Handle first frees it for the caller; the
    // next Canvas call puts it back.
    EXPECT_EQ(bm->Handle(), handle); // handed out, out of the canvas's DC
    EXPECT_NE(GetCurrentObject(dc, OBJ_BITMAP), handle);
    EXPECT_EQ(bm->Canvas(), canvas); // selected again
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), handle);

    bm->Clear();
    EXPECT_TRUE(bm->IsEmpty());
    // GetObjectType returns 0 for a handle that is no longer valid, so Clear must have deleted
    // both the bitmap and the DC.
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(SupportGdiBitmap, PixelFormatChoicesBuildTheirOwnLayouts) {
    const TBmpFixture f = Direct(24, EncRgb);
    const std::vector<uint32_t> expected = [] {
        std::vector<uint32_t> e;
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                e.push_back(kColors[PatternIndex(x, y, kColors.size())]);
            }
        }
        return e;
    }();
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    TOwned<TDataStream> s(StreamOf(EncodeBmp(f)));
    ASSERT_TRUE(bm->LoadFromStream(s.get()));
    bm->SetPixelFormat(kPf555);
    EXPECT_EQ(bm->GetPixelFormat(), kPf555);
    // Pixel 1 is red, so the packed value is 0x7C00.
    EXPECT_EQ(static_cast<const uint16_t*>(bm->ScanLine(0))[1], To555(kColors[1]));
    EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected);

    // Each format is built from the previous one, so the colours must also survive the 8-bit and
    // 4-bit steps. The order matters: the check after the loop expects kPf24 to be the last.
    for (uint8_t code : {kPf8, kPf4, kPf32, kPf24}) {
        SCOPED_TRACE(static_cast<int>(code));
        bm->SetPixelFormat(code);
        EXPECT_EQ(bm->GetPixelFormat(), code);
        EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected);
    }
    bm->SetPixelFormat(kPfBitFields); // names no layout of its own
    // The request is ignored and the 24-bit layout from the loop stays.
    EXPECT_EQ(bm->GetPixelFormat(), kPf24);
    bm->SetPixelFormat(kPfNone);
    EXPECT_EQ(bm->GetPixelFormat(), kPfNone);
    EXPECT_EQ(bm->ScanLine(0), nullptr);
    EXPECT_EQ(RenderRgb(bm.get(), kW, kH), expected);
}

TEST(SupportGdiBitmap, EmptyBitmapsDoNothing) {
    // One side of 0 is enough to make the bitmap empty.
    TOwned<TGdiBitmap> bm(NewBitmap(0, 5));
    EXPECT_TRUE(bm->IsEmpty());
    EXPECT_EQ(bm->Handle(), nullptr);
    EXPECT_EQ(bm->Canvas(), nullptr);
    bm->SetPixelFormat(kPf565);
    EXPECT_EQ(bm->GetPixelFormat(), kPfNone);
    // RenderRgb fills its target with 0x7F bytes before drawing, so four untouched pixels show
    // that DrawTo drew nothing.
    EXPECT_TRUE(RenderRgb(bm.get(), 2, 2) == std::vector<uint32_t>(4, 0x7F7F7F));
    TOwned<TGdiBitmap> negative(NewBitmap(-4, 4));
    EXPECT_TRUE(negative->IsEmpty());
}

// NewDibBitmap must give what NewBitmap and SetPixelFormat give: a black, bottom-up
// section of the asked format that draws like any other.
TEST(SupportGdiBitmap, NewDibBitmapIsABlackSectionOfTheAskedFormat) {
    const struct {
        uint8_t Code;
        WORD Bits;
    } kCases[] = {{kPf565, 16}, {kPf555, 16}, {kPf24, 24}, {kPf32, 32}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        TOwned<TGdiBitmap> bm(NewDibBitmap(5, 3, c.Code));
        ASSERT_FALSE(bm->IsEmpty());
        EXPECT_EQ(bm->Width(), 5);
        EXPECT_EQ(bm->Height(), 3);
        EXPECT_EQ(bm->GetPixelFormat(), c.Code);
        ASSERT_NE(bm->Info(), nullptr);
        EXPECT_EQ(bm->Info()->bmiHeader.biHeight, 3);
        DIBSECTION section{};
        ASSERT_EQ(GetObjectW(bm->Handle(), sizeof(section), &section),
                  static_cast<int>(sizeof(section)));
        EXPECT_EQ(section.dsBm.bmBitsPixel, c.Bits);
        for (int32_t y = 0; y < 3; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(bm->ScanLine(y));
            ASSERT_NE(row, nullptr);
            // Covers the pixels without the row padding: 10, 15 or 20 bytes. At 32 bits the fourth
            // byte of each pixel must be 0 too.
            for (uint32_t i = 0; i < 5u * c.Bits / 8; ++i) {
                EXPECT_EQ(row[i], 0) << i << "," << y;
            }
        }
        TGdiCanvas* canvas = bm->Canvas();
        ASSERT_NE(canvas, nullptr);
        // A stock brush belongs to the system, so it is not deleted here.
        HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        const RECT corner{0, 0, 1, 1};
        FillRect(canvas->Handle(), &corner, white);
        EXPECT_EQ(GetPixel(canvas->Handle(), 0, 0), RGB(255, 255, 255));
        // The opposite corner must stay black, so the fill reached just the pixel asked for.
        EXPECT_EQ(GetPixel(canvas->Handle(), 4, 2), RGB(0, 0, 0));
    }
}

TEST(SupportGdiBitmap, NewDibBitmapOfNoSizeOrNoFormatIsEmpty) {
    // The first three cases lack a usable size; the last two have one, but their codes name no
    // layout to build.
    const struct {
        int32_t Width, Height;
        uint8_t Code;
    } kCases[] = {
        {0, 3, kPf565}, {4, 0, kPf565}, {-4, 3, kPf565}, {4, 3, kPfNone}, {4, 3, kPfBitFields}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " code " << int(c.Code));
        TOwned<TGdiBitmap> bm(NewDibBitmap(c.Width, c.Height, c.Code));
        EXPECT_TRUE(bm->IsEmpty());
        EXPECT_EQ(bm->Handle(), nullptr);
        EXPECT_EQ(bm->Canvas(), nullptr);
    }
}

namespace {

// A memory stream that owns a malloc'd copy of the bytes, as the skin loader makes one.
TOwned<TDataStream> OwnedBlockOf(const std::vector<uint8_t>& bytes) {
    TMemoryBlock block(static_cast<uint8_t*>(std::malloc(bytes.size())));
    std::memcpy(block.get(), bytes.data(), bytes.size());
    // Ownership of the block moves into the stream, which is what lets LoadTakingMemory take it
    // over later.
    return NewMemoryStreamOver(std::move(block), static_cast<uint32_t>(bytes.size()));
}

// Padding and CutShort alter the encoded file; Taken says whether the bitmap must then use the
// stream's own block.
struct RTakeCase {
    const char* Name;
    uint32_t Padding;  // bytes after the image
    uint32_t CutShort; // bytes taken off the end
    bool Taken;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const RTakeCase& c, std::ostream* os) {
    *os << c.Name;
}

class SupportBmpTakingMemory : public ::testing::TestWithParam<RTakeCase> {};

// The pixels stay in the stream's block only when they lie whole in a block not much larger
// than they are; either way the bitmap is what LoadFromStream makes of the same bytes.
TEST_P(SupportBmpTakingMemory, TakesTheBlockOnlyWhenThePixelsFitIt) {
    const RTakeCase& c = GetParam();
    const TBmpFixture f = Direct(24, EncRgb);
    std::vector<uint8_t> bytes = EncodeBmp(f);
    bytes.resize(bytes.size() - c.CutShort);
    bytes.resize(bytes.size() + c.Padding, 0xAB);
    TOwned<TGdiBitmap> copied(NewBitmap(0, 0));
    TOwned<TDataStream> plain(StreamOf(bytes));
    // The reference result: the same bytes loaded by copying.
    ASSERT_TRUE(copied->LoadFromStream(plain.get()));

    TOwned<TDataStream> s(OwnedBlockOf(bytes));
    // Saved before loading, because Memory returns null once the block has been taken.
    const uint8_t* block = s->Memory();
    // Compares addresses without reading through them, so it may still be called after the block
    // is gone.
    const auto inBlock = [&](const uint8_t* bits) {
        return bits >= block && bits < block + bytes.size();
    };
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    ASSERT_TRUE(bm->LoadTakingMemory(s.get()));
    EXPECT_EQ(inBlock(bm->Bits()), c.Taken);
    // When the block is taken the stream gives it up; otherwise the stream keeps it and the bitmap
    // has its own copy.
    EXPECT_EQ(s->Memory() == nullptr, c.Taken);
    ASSERT_EQ(bm->Width(), copied->Width());
    ASSERT_EQ(bm->Height(), copied->Height());
    const uint32_t imageSize = FixtureStride(f) * kH;
    // Compares all 48 bytes, row padding included.
    EXPECT_EQ(std::memcmp(bm->Bits(), copied->Bits(), imageSize), 0);
    // Turned into a section, it still shows the image, and the block is gone.
    ASSERT_NE(bm->Canvas(), nullptr);
    EXPECT_FALSE(inBlock(bm->Bits()));
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x) {
            EXPECT_EQ(GetPixel(bm->Canvas()->Handle(), x, y),
                      GetPixel(copied->Canvas()->Handle(), x, y))
                << x << "," << y;
        }
    }
}

// The image needs 48 bytes of a 102-byte file. 100 bytes of padding make a block of 202, still
// taken; 64 KB make 65638, too much to keep for 48. Cut to 95 bytes, the block ends before the
// pixels do, so they are copied.
INSTANTIATE_TEST_SUITE_P(Support, SupportBmpTakingMemory,
                         ::testing::Values(RTakeCase{"Exact", 0, 0, true},
                                           RTakeCase{"SmallPadding", 100, 0, true},
                                           RTakeCase{"LargePadding", 64 * 1024, 0, false},
                                           RTakeCase{"CutShort", 0, 7, false}));

} // namespace
