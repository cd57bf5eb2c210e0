// skintool.exe run as a child process: pack, list, extract and its refusals.
#include "captured_run.h"
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

namespace {

using RRun = RCapturedRun;

// Runs the skin tool as a separate process and judges it by its exit code, its two output streams
// and the files it leaves. Input images and skins are built in code and written to the test's
// folder, the tool works on their paths, and its results are read back with the loader or the BMP
// decoder. The tool is thus checked against the same code that reads skins elsewhere, and its
// messages are matched by fragments, so their layout may change.
class SkintoolTest : public ::testing::Test {
protected:
    // Runs skintool with the arguments (each quoted); output goes through files.
    RRun Run(const std::vector<std::wstring>& args) {
        // The output files get a name inside the test's own folder, so they are removed along with
        // everything else at the end.
        return RunCaptured(QX_SKINTOOL, args, Folder.Path(L"run"));
    }

    TTempFolder Folder;
};

TEST_F(SkintoolTest, PackListExtractGivesBackTheSamePixels) {
    // Odd widths, so that rows carry padding.
    auto alpha = MakeBmp24(7, 5, [](int x, int y) { return PatternPixel(x, y, 1); });
    // A row of 160 pixels is 480 bytes and needs no padding, while the 7 pixels above take 21
    // bytes padded to 24. Both kinds of row go through the tool.
    auto beta = MakeBmp24(160, 80, [](int x, int y) { return PatternPixel(x, y, 2); });
    const auto alphaPath = Folder.Write(L"alpha.bmp", alpha);
    const auto betaPath = Folder.Write(L"beta.bmp", beta);
    const auto skinPath = Folder.Path(L"packed.gfx");
    // Each image is given as name=path. The spaces around "Alpha" reach the tool because every
    // argument is quoted.
    RRun pack = Run({L"pack", skinPath, L" Alpha =" + alphaPath, L"beta=" + betaPath});
    ASSERT_EQ(pack.ExitCode, 0u) << pack.Err;

    {
        // Names stored as given, sizes from each image.
        TKRVXSkinLoader skin(skinPath.c_str());
        ASSERT_EQ(skin.Entries().size(), 2u);
        EXPECT_EQ(skin.Entries()[0].Name, "ALPHA");
        EXPECT_EQ(skin.Entries()[0].Width, 7);
        EXPECT_EQ(skin.Entries()[0].Height, 5);
        EXPECT_EQ(skin.Entries()[0].UnpackedSize, alpha.size());
        EXPECT_EQ(skin.Entries()[1].Width, 160);
        EXPECT_EQ(skin.Entries()[1].Height, 80);
    }

    RRun list = Run({L"list", skinPath});
    ASSERT_EQ(list.ExitCode, 0u) << list.Err;
    EXPECT_NE(list.Out.find("\"ALPHA\""), std::string::npos) << list.Out;
    EXPECT_NE(list.Out.find("ok 7x5"), std::string::npos) << list.Out;
    EXPECT_NE(list.Out.find("ok 160x80"), std::string::npos) << list.Out;
    // The size of the BMP file must appear in the listing as the unpacked size.
    EXPECT_NE(list.Out.find(std::to_string(alpha.size())), std::string::npos) << list.Out;
    EXPECT_NE(list.Out.find("2 entries"), std::string::npos) << list.Out;

    struct RCase {
        const wchar_t* Name;
        int Width, Height;
        uint32_t Seed;
    };
    // The names are asked for in another case than they were packed in, so extracting has to use
    // the same case-blind lookup as the loader.
    for (const RCase& c : {RCase{L"alpha", 7, 5, 1}, RCase{L"BETA", 160, 80, 2}}) {
        const auto outPath = Folder.Path(L"extracted.bmp");
        RRun extract = Run({L"extract", skinPath, c.Name, outPath});
        ASSERT_EQ(extract.ExitCode, 0u) << extract.Err;
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(DecodeBmp24(ReadAll(outPath), width, height, pixels));
        ASSERT_EQ(width, c.Width);
        ASSERT_EQ(height, c.Height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pixels[size_t(y) * width + x], PatternPixel(x, y, c.Seed))
                    << x << "," << y;
    }
}

TEST_F(SkintoolTest, ListTellsWhichEntriesDoNotDecode) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("good", 3, 3));
    RSkinFileEntry broken = PatternEntry("broken", 3, 3);
    // The last byte of a zlib stream belongs to its checksum, so the data unpacks to the end and
    // fails only there.
    broken.Packed.back() ^= 0xFF;
    writer.AddRaw(broken);
    std::string text = "words";
    writer.AddRaw(DataEntry("words", std::vector<uint8_t>(text.begin(), text.end())));
    // Trimmed and in upper case this equals the first entry's name. Its image is sound, but no
    // lookup can reach it, and the listing has to say which entry hides it.
    writer.AddRaw(PatternEntry(" GOOD", 3, 3));
    RRun list = Run({L"list", Folder.Write(L"mixed.gfx", writer.Bytes())});
    EXPECT_NE(list.ExitCode, 0u);
    EXPECT_NE(list.Out.find("fails to decode"), std::string::npos) << list.Out;
    EXPECT_NE(list.Out.find("not a readable BMP"), std::string::npos) << list.Out;
    EXPECT_NE(list.Out.find("hidden by entry 0"), std::string::npos) << list.Out;
    // Entries that are broken or hidden still count.
    EXPECT_NE(list.Out.find("4 entries"), std::string::npos) << list.Out;
}

// An entry whose packed data runs on far past its stream (here over a hole of 48 MiB) is
// one that does not decode: the listing says so and fails.
TEST_F(SkintoolTest, ListTellsOfPackedDataLongerThanAnyImagesStream) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("good", 3, 3));
    writer.AddRaw(PatternEntry("padded", 8, 6));
    const std::wstring path = Folder.Path(L"padded.gfx");
    ASSERT_TRUE(WriteSparseFile(path, PadLastEntry(writer, 48u << 20)));
    RRun list = Run({L"list", path});
    // Exactly 1, not just any failure: a process that crashed would end with a different code.
    EXPECT_EQ(list.ExitCode, 1u) << list.Out << list.Err;
    const size_t row = list.Out.find("\"PADDED\"");
    ASSERT_NE(row, std::string::npos) << list.Out;
    // Cuts out the one row from the entry's name to the end of its line, so that the message is
    // known to belong to this entry and not to another.
    const std::string line = list.Out.substr(row, list.Out.find('\n', row) - row);
    EXPECT_NE(line.find("fails to decode"), std::string::npos) << line;
    EXPECT_NE(list.Out.find("ok 3x3"), std::string::npos) << list.Out;
}

// A file whose table is not whole is said to be so, and the listing fails.
TEST_F(SkintoolTest, ListFailsOnFilesThatAreNotWholeSkins) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("first", 2, 2, 1));
    writer.AddRaw(PatternEntry("second", 2, 2, 2));
    const std::vector<uint8_t> good = writer.Bytes();
    // The 13-byte file header, 24 bytes of fields and the 5 letters of "first" make 42. Cutting 3
    // bytes before that leaves no entry whole, hence "0 whole entries of 2".
    const size_t firstHeaderEnd = 13 + 24 + 5;
    struct RCase {
        const char* What;
        std::vector<uint8_t> Bytes;
        const char* Says;
    };
    // The cut at 11 leaves 2 of the 4 count bytes, so no total can be expected in the message. In
    // the last case the file states 5 entries but holds 2.
    const RCase cases[] = {
        {"empty", {}, "not a skin file"},
        {"foreign", MakeBmp24(2, 2, [](int x, int y) { return PatternPixel(x, y); }),
         "not a skin file"},
        {"cut inside the first entry",
         {good.begin(), good.begin() + firstHeaderEnd - 3},
         "ends early: 0 whole entries of 2"},
        {"cut inside the count", {good.begin(), good.begin() + 11}, "ends early"},
        {"count larger than the entries", writer.Bytes(5), "ends early: 2 whole entries of 5"},
    };
    for (const RCase& c : cases) {
        RRun list = Run({L"list", Folder.Write(L"case.gfx", c.Bytes)});
        EXPECT_NE(list.ExitCode, 0u) << c.What;
        EXPECT_NE(list.Err.find(c.Says), std::string::npos) << c.What << ": " << list.Err;
    }
    // The counterpart to the cases above: the uncut file must succeed and write nothing to the
    // error stream.
    RRun whole = Run({L"list", Folder.Write(L"whole.gfx", good)});
    EXPECT_EQ(whole.ExitCode, 0u) << whole.Err;
    EXPECT_TRUE(whole.Err.empty()) << whole.Err;
}

TEST_F(SkintoolTest, BadArgumentsAndFilesFailWithAMessage) {
    const auto bmp =
        Folder.Write(L"ok.bmp", MakeBmp24(2, 2, [](int x, int y) { return PatternPixel(x, y); }));
    const auto text = Folder.Write(L"text.bmp", {'n', 'o', 't', ' ', 'b', 'm', 'p'});
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("one", 2, 2));
    const auto skin = Folder.Write(L"one.gfx", writer.Bytes());
    // From no command at all to paths that cannot be written. Each case has one fault only, with
    // the other arguments valid, so that the failure comes from the fault meant.
    const std::vector<std::vector<std::wstring>> cases = {
        {},
        {L"unpack"},
        {L"pack"},
        {L"pack", Folder.Path(L"x.gfx")},
        {L"pack", Folder.Path(L"x.gfx"), L"noequals"},
        {L"pack", Folder.Path(L"x.gfx"), L"name="},
        {L"pack", Folder.Path(L"x.gfx"), L"name=" + Folder.Path(L"missing.bmp")},
        {L"pack", Folder.Path(L"x.gfx"), L"name=" + text},
        {L"pack", Folder.Path(L"no-such-folder\\x.gfx"), L"name=" + bmp},
        {L"list"},
        {L"list", Folder.Path(L"missing.gfx")},
        {L"extract", skin, L"one"},
        {L"extract", skin, L"two", Folder.Path(L"two.bmp")},
        {L"extract", Folder.Path(L"missing.gfx"), L"one", Folder.Path(L"one.bmp")},
        {L"extract", skin, L"one", Folder.Path(L"no-such-folder\\one.bmp")},
    };
    for (const auto& args : cases) {
        RRun run = Run(args);
        std::string shown;
        // Narrows the arguments character by character, which is enough for a failure message.
        for (const auto& a : args)
            shown += std::string(a.begin(), a.end()) + " ";
        EXPECT_NE(run.ExitCode, 0u) << shown;
        EXPECT_FALSE(run.Err.empty()) << shown;
    }
    // Most of the failing pack runs name this file as their target. None of them may leave it
    // behind, not even empty or half written.
    EXPECT_EQ(GetFileAttributesW(Folder.Path(L"x.gfx").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
