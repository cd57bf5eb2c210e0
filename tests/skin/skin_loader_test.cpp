// The skin file's table and the decoding of single entries, on crafted files.
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace {

// Writes skin files, sound or damaged in one chosen way, opens them with the loader and checks the
// table and images that come back. Data goes from a writer's entries, which a test may still
// alter, through Save into a file in the test's own folder, then through the loader to a bitmap
// drawn on a surface, where its pixels are compared with the pattern that made them. Changes to
// entries must come before Save. A loader holds its file open and shares reading only, so it has
// to be gone before the same file name is written again.
class SkinLoaderTest : public ::testing::Test {
protected:
    std::wstring Save(const TSkinFileWriter& writer, const std::wstring& name = L"skin.gfx") {
        return Folder.Write(name, writer.Bytes());
    }
    std::wstring Save(const std::vector<uint8_t>& bytes, const std::wstring& name = L"skin.gfx") {
        return Folder.Write(name, bytes);
    }
    // GoogleTest makes a new fixture for each test, so no test sees another's files. Loaders are
    // locals of the test body and close their files before this member's destructor removes the
    // folder.
    TTempFolder Folder;
};

// The entry's decoded pixel at (x, y), or 0xFFFFFFFF when there is none.
uint32_t DecodedPixel(TKRVXSkinLoader& skin, const std::string& name, int x, int y) {
    // The index must be signed: a name that is missing or does not decode gives -1, which is
    // tested before the cast to size_t below.
    int32_t j = skin.LoadImage(name);
    if (j < 0 || !skin.Entries()[size_t(j)].Bitmap)
        return 0xFFFFFFFF;
    // The surface limits callers to x and y below 16. It starts black, so a point beyond the image
    // reads 0, while 0xFFFFFFFF can never be a pixel because colours are 0x00RRGGBB.
    TSurface surface(16, 16, 0);
    skin.Entries()[size_t(j)].Bitmap->DrawTo(surface.DC(), 0, 0);
    return surface.Pixel(x, y);
}

TEST_F(SkinLoaderTest, NamesAreTrimmedAndFoundInAnyAsciiCase) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry(" button-home\t", 4, 3));
    TKRVXSkinLoader skin(Save(writer).c_str());
    ASSERT_EQ(skin.Entries().size(), 1u);
    EXPECT_EQ(skin.Entries()[0].Name, "BUTTON-HOME");
    // The name asked for gets the same trimming and case folding as the stored one, carriage
    // return and line feed included.
    for (const char* name : {"button-home", "BUTTON-HOME", "  Button-Home  ", "\tbUTTON-hOME\r\n"})
        EXPECT_EQ(skin.LoadImage(name), 0) << name;
    // Only the ends are trimmed and the whole name has to match: a space does not stand for the
    // hyphen, and a name one letter short is not found.
    EXPECT_EQ(skin.LoadImage("button home"), -1);
    EXPECT_EQ(skin.LoadImage("button-hom"), -1);
}

TEST_F(SkinLoaderTest, FirstOfTwoEqualNamesWinsAlsoForKeepAll) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("twin", 4, 3, 1));
    // Trimmed and in upper case this is the same name as the entry before it. The seeds 1 and 2
    // give different pixels, so the colour read back tells which of the two was decoded.
    writer.AddRaw(PatternEntry(" TWIN ", 4, 3, 2));
    writer.AddRaw(PatternEntry("other", 4, 3, 3));
    TKRVXSkinLoader skin(Save(writer).c_str());
    ASSERT_EQ(skin.Entries().size(), 3u);
    EXPECT_EQ(skin.LoadImage("Twin"), 0);
    EXPECT_EQ(DecodedPixel(skin, "twin", 1, 1), PatternPixel(1, 1, 1));
    // Keeping all images must follow the same rule as a lookup: the name leads to entry 0, so
    // entry 1 is neither kept nor even decoded, although its data is sound.
    skin.KeepImage("*");
    EXPECT_TRUE(skin.Entries()[0].Kept);
    EXPECT_FALSE(skin.Entries()[1].Kept);
    EXPECT_FALSE(skin.Entries()[1].Bitmap);
    EXPECT_TRUE(skin.Entries()[2].Kept);
}

// A lookup costs about the logarithm of the entry count, wherever its entry stands, so
// keeping every image of a skin of 130,000 names (a table of 4 MB) compares names a few
// million times, not the billions of a scan of the table per lookup.
TEST_F(SkinLoaderTest, LookupsCostTheLogarithmOfTheEntryCount) {
    constexpr uint32_t kEntries = 130000;
    // Bits of the entry count, rounded up: the steps of a binary search.
    constexpr uint64_t kSteps = 17;
    // Ties the two constants together: 2^17 = 131072 covers 130000 entries and 2^16 = 65536 does
    // not. Changing the entry count without the step count stops the build.
    static_assert((1u << kSteps) >= kEntries && (1u << (kSteps - 1)) < kEntries);
    auto name = [](uint32_t i) {
        char text[16];
        // Six digits with leading zeros give each index a name of its own, all 12 characters long,
        // which fits the buffer with its terminator.
        std::snprintf(text, sizeof(text), "piece-%06u", unsigned(i));
        return std::string(text);
    };
    // Only the first and the last entries hold images; the others do not decode.
    TSkinFileWriter writer;
    for (uint32_t i = 0; i < kEntries; ++i) {
        if (i == 0 || i == kEntries - 1) {
            writer.AddRaw(PatternEntry(name(i), 2, 2, i % 7));
        } else {
            RSkinFileEntry entry;
            entry.Name = name(i);
            writer.AddRaw(entry);
        }
    }
    // Seed 9 against seed 0 for entry 0, so the pixel check at the end shows which of the two
    // images the shared name leads to.
    writer.AddRaw(PatternEntry(name(0), 2, 2, 9)); // a second of the first name
    TKRVXSkinLoader skin(Save(writer).c_str());
    ASSERT_EQ(skin.Entries().size(), kEntries + 1);

    // The counter runs on for the loader's whole life. Taking the difference leaves out whatever
    // was counted before these lookups.
    uint64_t before = skin.NameComparisons();
    EXPECT_EQ(skin.LoadImage(name(kEntries - 1)), int32_t(kEntries - 1));
    // This name would sort directly after an existing one, so a search cannot give up early and
    // has to narrow down to the gap between two neighbours.
    EXPECT_EQ(skin.LoadImage(name(kEntries / 2) + "x"), -1);
    // Two lookups at 17 steps each, with 2 more allowed per lookup: at most 2 * 19 = 38
    // comparisons, for a hit near the end and for a miss alike.
    EXPECT_LE(skin.NameComparisons() - before, 2 * (kSteps + 2));

    before = skin.NameComparisons();
    skin.KeepImage("*");
    // Allows two lookups for each of the 130001 entries: 130001 * 2 * 19 = 4940038 comparisons.
    EXPECT_LE(skin.NameComparisons() - before, uint64_t(kEntries + 1) * 2 * (kSteps + 2));
    EXPECT_TRUE(skin.Entries()[0].Kept);
    EXPECT_TRUE(skin.Entries()[kEntries - 1].Kept);
    EXPECT_FALSE(skin.Entries()[1].Kept);
    EXPECT_FALSE(skin.Entries()[kEntries].Kept) << "the first of a name is the one found";
    EXPECT_EQ(DecodedPixel(skin, name(0), 1, 1), PatternPixel(1, 1, 0));
}

TEST_F(SkinLoaderTest, EmptyNameIsAnEntryOfItsOwn) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("first", 2, 2));
    writer.AddRaw(PatternEntry("", 2, 2, 5));
    TKRVXSkinLoader skin(Save(writer).c_str());
    ASSERT_EQ(skin.Entries().size(), 2u);
    EXPECT_EQ(skin.LoadImage(""), 1);
    // Spaces alone trim down to the empty name, so they find the same entry. An empty name is
    // looked up like any other and does not mean "no image" or "the first one".
    EXPECT_EQ(skin.LoadImage("   "), 1);
    EXPECT_EQ(DecodedPixel(skin, "", 1, 0), PatternPixel(1, 0, 5));
}

TEST_F(SkinLoaderTest, TableIsTheSameEitherSideOfTheInMemoryLimit) {
    // A small image, then filler whose packed data brings the file to the wanted size.
    auto fileOfSize = [](uint32_t size) {
        TSkinFileWriter writer;
        writer.AddRaw(PatternEntry(" small ", 5, 4, 7));
        RSkinFileEntry filler;
        filler.Name = "filler";
        writer.AddRaw(filler);
        writer.AddRaw(PatternEntry("after", 3, 3, 8));
        // Measured while the filler is still empty. Its packed length sits in a field of fixed
        // size, so each byte added to the packed data makes the file exactly one byte longer.
        uint32_t used = uint32_t(writer.Bytes().size());
        // A run of 0xA5 is not a zlib stream, as the low four bits of the first byte would have to
        // be 8. The filler therefore takes its place in the table but never decodes.
        writer.Entries()[1].Packed.assign(size - used, 0xA5);
        writer.Entries()[1].UnpackedSize = 100;
        return writer.Bytes();
    };
    auto below = fileOfSize(kSkinInMemoryLimit - 1);
    auto at = fileOfSize(kSkinInMemoryLimit);
    // The plain numbers pin the limit to 4 MiB, 4 * 1024 * 1024, so a change of the constant shows
    // up here and not only in the way files are read.
    ASSERT_EQ(below.size(), 4194303u);
    ASSERT_EQ(at.size(), 4194304u);
    // Both loaders live at the same time and each holds its file open, so the two files need
    // different names.
    TKRVXSkinLoader fromMemory(Save(below, L"below.gfx").c_str());
    TKRVXSkinLoader fromFile(Save(at, L"at.gfx").c_str());
    // The limit itself already belongs to the larger side: 4194303 bytes are read in memory,
    // 4194304 are parsed from the file.
    EXPECT_TRUE(fromMemory.TableReadInMemory());
    EXPECT_FALSE(fromFile.TableReadInMemory());
    ASSERT_EQ(fromMemory.Entries().size(), 3u);
    ASSERT_EQ(fromFile.Entries().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const RKRVXSkinEntry &a = fromMemory.Entries()[i], &b = fromFile.Entries()[i];
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
        EXPECT_EQ(a.UnpackedSize, b.UnpackedSize);
        // The files differ by one byte of filler. Entry 1 is thus one byte longer in the second
        // file and the data of entry 2 starts one byte later; all other fields must agree.
        EXPECT_EQ(a.PackedSize + (i == 1 ? 1u : 0u), b.PackedSize);
        EXPECT_EQ(a.DataOffset + (i == 2 ? 1u : 0u), b.DataOffset);
    }
    for (TKRVXSkinLoader* skin : {&fromMemory, &fromFile}) {
        EXPECT_EQ(DecodedPixel(*skin, "small", 4, 3), PatternPixel(4, 3, 7));
        EXPECT_EQ(DecodedPixel(*skin, "after", 2, 1), PatternPixel(2, 1, 8));
        EXPECT_EQ(skin->LoadImage("filler"), -1);
    }
}

TEST_F(SkinLoaderTest, UnpackedSizeBecomesTheInflatedLength) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("roomy", 6, 5));
    const uint32_t actual = writer.Entries()[0].UnpackedSize;
    // The stated size is an upper bound, not an exact length: 5000 bytes too many still decode,
    // and loading replaces the number in the table with the length that really came out.
    writer.Entries()[0].UnpackedSize = actual + 5000;
    TKRVXSkinLoader skin(Save(writer).c_str());
    ASSERT_EQ(skin.LoadImage("roomy"), 0);
    EXPECT_EQ(skin.Entries()[0].UnpackedSize, actual);
    EXPECT_EQ(skin.Entries()[0].Bitmap->Width(), 6);
    EXPECT_EQ(DecodedPixel(skin, "roomy", 5, 4), PatternPixel(5, 4));
}

TEST_F(SkinLoaderTest, BareDibDecodesLikeABmpFile) {
    TSkinFileWriter writer;
    // The packed data starts at the bitmap's info header, so the loader cannot count on a file
    // header to tell it where the pixels begin.
    writer.AddRaw(DataEntry(
        "bare", MakeBareDib24(3, 2, [](int x, int y) { return PatternPixel(x, y); }), 3, 2));
    TKRVXSkinLoader skin(Save(writer).c_str());
    EXPECT_EQ(DecodedPixel(skin, "bare", 2, 1), PatternPixel(2, 1));
}

// Entries that cannot be decoded fail alone; their neighbours still work.
TEST_F(SkinLoaderTest, BrokenEntriesFailAlone) {
    struct RCase {
        const char* What;
        std::function<void(RSkinFileEntry&)> Break;
    };
    const RCase cases[] = {
        {"flipped deflate bytes",
         [](RSkinFileEntry& e) {
             // Starts at 2 to leave the two-byte zlib header intact, so the failure comes from the
             // compressed data and not from the header check.
             for (size_t i = 2; i < e.Packed.size(); i += 3)
                 e.Packed[i] ^= 0x5A;
         }},
        {"bad checksum", [](RSkinFileEntry& e) { e.Packed.back() ^= 1; }},
        {"not zlib at all", [](RSkinFileEntry& e) { e.Packed.assign(40, 'x'); }},
        {"unpacked size too small", [](RSkinFileEntry& e) { e.UnpackedSize /= 2; }},
        {"unpacked size 0", [](RSkinFileEntry& e) { e.UnpackedSize = 0; }},
        {"unpacked size absurd", [](RSkinFileEntry& e) { e.UnpackedSize = 0xFFFFFFFF; }},
        {"unpacked size above the bound",
         [](RSkinFileEntry& e) { e.UnpackedSize = kSkinMaxUnpackedSize + 1; }},
        {"more than deflate can expand",
         [](RSkinFileEntry& e) {
             // One byte above what the packed length allows at the highest ratio accepted, so the
             // stated size alone rules the entry out.
             e.UnpackedSize = uint32_t(e.Packed.size()) * kSkinMaxInflateRatio + 1;
         }},
        {"no packed data", [](RSkinFileEntry& e) { e.Packed.clear(); }},
    };
    for (const RCase& c : cases) {
        TSkinFileWriter writer;
        writer.AddRaw(PatternEntry("before", 4, 4, 1));
        writer.AddRaw(PatternEntry("broken", 4, 4, 2));
        writer.AddRaw(PatternEntry("after", 4, 4, 3));
        // Break works on the writer's entry before Save lays out the file. The length fields thus
        // match the altered data, and the entry after the broken one is still found at its right
        // place.
        c.Break(writer.Entries()[1]);
        TKRVXSkinLoader skin(Save(writer).c_str());
        ASSERT_EQ(skin.Entries().size(), 3u) << c.What;
        EXPECT_EQ(skin.LoadImage("broken"), -1) << c.What;
        EXPECT_FALSE(skin.Entries()[1].Bitmap) << c.What;
        EXPECT_EQ(DecodedPixel(skin, "before", 3, 3), PatternPixel(3, 3, 1)) << c.What;
        EXPECT_EQ(DecodedPixel(skin, "after", 1, 2), PatternPixel(1, 2, 3)) << c.What;
        // Keeping everything goes on past the broken entry without marking it kept, and asking for
        // its image afterwards gives null.
        skin.KeepImage("*");
        EXPECT_FALSE(skin.Entries()[1].Kept) << c.What;
        EXPECT_FALSE(skin.GetImage("broken")) << c.What;
    }
}

uint64_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    // The structure's size has to be filled in before the call. The peak is a high-water mark that
    // never falls, so a buffer already freed by the second reading still shows. A failed call
    // gives 0, which the caller takes as no counters.
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
               ? counters.PeakWorkingSetSize
               : 0;
}

// uncompress stops at the end of the stream and ignores what follows it, so packed data
// longer than the stream of the largest image the loader accepts can only be padding: such
// an entry does not decode, and none of its padding is read into memory.
TEST_F(SkinLoaderTest, PackedDataLongerThanTheLargestImagesStreamDoesNotDecode) {
    // zlib's worst case for 4 MiB + 4 KiB of data (stored blocks): 4198400 + 1025 + 256 + 13.
    constexpr uint32_t kLongestStream = 4199694;
    // Memory the cases may add to the peak: the longest stream read whole, and some slack.
    constexpr uint64_t kMarginBytes = 32u << 20;
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("before", 4, 4, 1));
    // This entry must be the last one, since PadLastEntry lengthens the packed data of the last
    // entry only.
    writer.AddRaw(PatternEntry("padded", 8, 6, 2));
    // The true length of the zlib stream. Each case adds PackedSize - stream bytes, which makes
    // the stated packed size exactly the one in the case.
    const uint32_t stream = uint32_t(writer.Entries()[1].Packed.size());
    struct RCase {
        const char* What;
        uint32_t PackedSize;
        bool Decodes;
    };
    const RCase cases[] = {
        {"as long as the longest stream", kLongestStream, true},
        {"one byte longer", kLongestStream + 1, false},
        {"48 MiB of padding", stream + (48u << 20), false},
        {"1.75 GiB of padding", stream + (7u << 28), false},
    };
    const uint64_t peakBefore = PeakWorkingSet();
    ASSERT_GT(peakBefore, 0u) << "no memory counters";
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.What);
        const RPaddedSkin padded = PadLastEntry(writer, c.PackedSize - stream);
        const std::wstring path = Folder.Path(L"padded.gfx");
        ASSERT_TRUE(WriteSparseFile(path, padded));
        TKRVXSkinLoader skin(path.c_str());
        ASSERT_EQ(skin.Entries().size(), 2u);
        EXPECT_EQ(skin.Entries()[1].PackedSize, c.PackedSize);
        EXPECT_EQ(skin.LoadImage("padded") >= 0, c.Decodes);
        // The fill colour shows whether anything was drawn: a refused image must leave even the
        // far corner (7, 5) at 0x123456.
        TSurface surface(8, 6, 0x123456);
        EXPECT_EQ(skin.DrawImage("padded", surface.DC(), 0, 0), c.Decodes);
        EXPECT_EQ(surface.Pixel(7, 5), c.Decodes ? PatternPixel(7, 5, 2) : 0x123456u);
        skin.KeepImage("*");
        EXPECT_EQ(skin.Entries()[1].Kept, c.Decodes);
        EXPECT_EQ(bool(skin.GetImage("padded")), c.Decodes);
        EXPECT_EQ(DecodedPixel(skin, "before", 3, 3), PatternPixel(3, 3, 1));
    }
    // The accepted case needs about 4 MiB for its packed data, well within the margin. Reading
    // even the smaller refused padding, 48 MiB, would go past the 32 MiB allowed.
    EXPECT_LE(PeakWorkingSet(), peakBefore + kMarginBytes)
        << "peak before " << peakBefore / 1024 << " KiB";
}

TEST_F(SkinLoaderTest, DataThatIsNotABmpGivesAnEmptyImage) {
    TSkinFileWriter writer;
    std::string text = "this is not a picture";
    writer.AddRaw(DataEntry("text", std::vector<uint8_t>(text.begin(), text.end()), 8, 8));
    writer.AddRaw(PatternEntry("fine", 2, 2));
    TKRVXSkinLoader skin(Save(writer).c_str());
    // The data unpacks without error, so loading succeeds with index 0 and a bitmap object exists,
    // but an empty one. That differs from an entry that fails to unpack, which gives -1 and no
    // bitmap.
    ASSERT_EQ(skin.LoadImage("text"), 0);
    ASSERT_TRUE(skin.Entries()[0].Bitmap);
    EXPECT_TRUE(skin.Entries()[0].Bitmap->IsEmpty());
    EXPECT_FALSE(skin.GetImage("text"));
    TSurface surface(10, 10, 0x123456);
    EXPECT_FALSE(skin.DrawImage("text", surface.DC(), 0, 0));
    EXPECT_EQ(surface.Pixel(0, 0), 0x123456u);
    // Keeping the empty image must not turn it into a usable one: fetching and drawing fail just
    // as before.
    skin.KeepImage("text");
    EXPECT_FALSE(skin.GetImage("text"));
    EXPECT_FALSE(skin.DrawImage("text", surface.DC(), 0, 0));
    EXPECT_EQ(surface.Pixel(0, 0), 0x123456u);
    EXPECT_EQ(DecodedPixel(skin, "fine", 1, 1), PatternPixel(1, 1));
}

TEST_F(SkinLoaderTest, ForeignOrEmptyFilesGiveNoEntries) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("a", 2, 2));
    auto good = writer.Bytes();
    auto wrongMagic = good;
    // Index 8 is the last of the nine magic bytes, so the comparison has to cover them all. The
    // lower-case letter below shows that case matters here, unlike in entry names.
    wrongMagic[8] = '2';
    auto lowerMagic = good;
    lowerMagic[0] = 'k';
    struct RCase {
        std::vector<uint8_t> Bytes;
        TSkinTable Table;
    };
    const RCase files[] = {
        {{}, TSkinTable::NotASkin},
        {{'K', 'R', 'V'}, TSkinTable::NotASkin},
        {wrongMagic, TSkinTable::NotASkin},
        {lowerMagic, TSkinTable::NotASkin},
        {writer.Bytes(0), TSkinTable::Complete},
        {MakeBmp24(2, 2, [](int x, int y) { return PatternPixel(x, y); }), TSkinTable::NotASkin}};
    // A count of 0 is a complete skin without entries, even with entry data behind it. The other
    // files are no skins at all, and only Table() tells the two apart.
    for (const auto& [bytes, table] : files) {
        TKRVXSkinLoader skin(Save(bytes).c_str());
        EXPECT_TRUE(skin.Entries().empty()) << bytes.size();
        EXPECT_EQ(skin.Table(), table) << bytes.size();
        EXPECT_EQ(skin.LoadImage("a"), -1);
        skin.KeepImage("*");
        EXPECT_FALSE(skin.GetImage("a"));
    }
    TKRVXSkinLoader missing(Folder.Path(L"no-such-file.gfx").c_str());
    EXPECT_TRUE(missing.Entries().empty());
    EXPECT_EQ(missing.Table(), TSkinTable::NotASkin);
    TKRVXSkinLoader folder(Folder.Path(L"").c_str());
    EXPECT_TRUE(folder.Entries().empty());
    // A null file name is accepted and gives a loader without entries, the same as a file that
    // cannot be opened.
    TKRVXSkinLoader none(nullptr);
    EXPECT_TRUE(none.Entries().empty());
}

// Every cut of a good file: the entries whose fields are all there stay, and
// each of them decodes exactly when all its packed data is there.
TEST_F(SkinLoaderTest, TruncatedFilesKeepTheEntriesReadSoFar) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("one", 3, 3, 1));
    RSkinFileEntry two = PatternEntry("two", 3, 2, 2);
    two.Info = "info text";
    writer.AddRaw(two);
    writer.AddRaw(PatternEntry("three", 2, 3, 3));
    const auto full = writer.Bytes();
    std::vector<size_t> headerEnd, dataEnd;
    // 9 bytes of magic and 4 of entry count come before the first entry.
    size_t at = 13;
    for (const auto& e : writer.Entries()) {
        // Each entry has 24 bytes of fixed fields besides its name and info text. For "one" the
        // fields end at 13 + 24 + 3 = 40, and its packed data follows.
        at += 24 + e.Name.size() + e.Info.size();
        headerEnd.push_back(at);
        at += e.Packed.size();
        dataEnd.push_back(at);
    }
    // Makes sure the layout worked out here is the writer's own before the cuts rely on it.
    ASSERT_EQ(at, full.size());
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        TKRVXSkinLoader skin(Save(bytes).c_str());
        size_t expected = 0;
        // A cut at byte 40 keeps entry "one" in the table, a cut at 39 loses it. Its packed data
        // need not be there for the entry to be listed.
        while (expected < headerEnd.size() && headerEnd[expected] <= cut)
            ++expected;
        ASSERT_EQ(skin.Entries().size(), expected) << "cut at " << cut;
        // Below 9 bytes the magic itself is cut. From there on the file is a skin that ended
        // early, even if only the last byte of the last image is lacking.
        const TSkinTable table = cut == full.size() ? TSkinTable::Complete
                                 : cut < 9          ? TSkinTable::NotASkin
                                                    : TSkinTable::EndedEarly;
        EXPECT_EQ(skin.Table(), table) << "cut at " << cut;
        EXPECT_EQ(skin.DeclaredCount(), cut >= 13 ? 3u : 0u) << "cut at " << cut;
        for (size_t i = 0; i < expected; ++i) {
            bool complete = dataEnd[i] <= cut;
            // The three names differ, so each lookup reaches entry i itself and no earlier entry
            // of the same name.
            EXPECT_EQ(skin.LoadImage(skin.Entries()[i].Name) >= 0, complete) << "cut at " << cut;
        }
    }
}

TEST_F(SkinLoaderTest, AbsurdCountsAndLengthsEndTheTable) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("one", 2, 2, 1));
    writer.AddRaw(PatternEntry("two", 2, 2, 2));
    const auto good = writer.Bytes();
    // Start of the second entry: the 13-byte file header, then the first entry with 24 bytes of
    // fields, the 3 letters of "one" and its packed data.
    const size_t second = 13 + 24 + 3 + writer.Entries()[0].Packed.size();
    auto patched = [&](size_t at, uint32_t value) {
        auto bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct RCase {
        const char* What;
        std::vector<uint8_t> Bytes;
        size_t Entries;
        bool SecondDecodes;
        TSkinTable Table;
    };
    constexpr TSkinTable kEarly = TSkinTable::EndedEarly;
    // Offsets count from the second entry: its name length at 0, the info length at 4 + 3 + 8 and
    // the packed size at 4 + 3 + 16. A bad name or info length loses the entry, because later
    // fields cannot be found. A bad packed size leaves it listed but not decodable.
    const RCase cases[] = {
        {"count far beyond the file", patched(9, 0xFFFFFFFF), 2, true, kEarly},
        {"count one more than there is", patched(9, 3), 2, true, kEarly},
        {"count smaller than there is", patched(9, 1), 1, false, TSkinTable::Complete},
        {"name length beyond the end", patched(second, 0x7FFFFFF0), 1, false, kEarly},
        {"name length 4 GiB", patched(second, 0xFFFFFFFF), 1, false, kEarly},
        {"info length beyond the end", patched(second + 4 + 3 + 8, 0xFFFFFF00), 1, false, kEarly},
        {"packed size beyond the end", patched(second + 4 + 3 + 16, 0xFFFFFFFF), 2, false, kEarly},
        {"packed size one beyond the end",
         patched(second + 4 + 3 + 16, uint32_t(writer.Entries()[1].Packed.size() + 1)), 2, false,
         kEarly},
    };
    for (const RCase& c : cases) {
        TKRVXSkinLoader skin(Save(c.Bytes).c_str());
        ASSERT_EQ(skin.Entries().size(), c.Entries) << c.What;
        EXPECT_EQ(skin.Table(), c.Table) << c.What;
        EXPECT_EQ(DecodedPixel(skin, "one", 1, 1), PatternPixel(1, 1, 1)) << c.What;
        EXPECT_EQ(skin.LoadImage("two") >= 0, c.SecondDecodes) << c.What;
    }
}

TEST_F(SkinLoaderTest, FileStaysOpenForTheLoadersLife) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("a", 2, 2));
    const std::wstring path = Save(writer);
    auto canWrite = [&] {
        // Sharing both reading and writing here means that the open can only clash with what the
        // other handle allows. OPEN_EXISTING leaves the contents alone.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(h);
        return true;
    };
    {
        TKRVXSkinLoader skin(path.c_str());
        EXPECT_FALSE(canWrite()) << "the loader's handle shares reading only";
        // Sharing only reading, this open would fail if the loader had asked for write access. It
        // proves that other programs can still read the skin while it is in use.
        HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        CloseHandle(reader);
        EXPECT_EQ(skin.LoadImage("a"), 0);
    }
    // The loader went out of scope above, so its destructor must have closed the file.
    EXPECT_TRUE(canWrite());
}

} // namespace
