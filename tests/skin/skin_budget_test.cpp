// What one skin may cost in memory: copies no larger than their image, a bound on the
// images kept in all and on the size of any one image, whatever the table claims.
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t kMarker = 0x0A0B0C;

class SkinBudgetTest : public ::testing::Test {
protected:
    std::unique_ptr<TKRVXSkinLoader> Load(const TSkinFileWriter& writer) {
        return std::make_unique<TKRVXSkinLoader>(Folder.Write(L"skin.gfx", writer.Bytes()).c_str());
    }
    TTempFolder Folder;
};

} // namespace

TEST_F(SkinBudgetTest, KeptCopyIsNeverLargerThanTheDecodedImage) {
    struct RCase {
        int32_t TableWidth, TableHeight, Width, Height;
    };
    const RCase cases[] = {
        {16384, 16384, 8, 6}, {9, 6, 8, 6}, {8, 100, 8, 6}, {5, 4, 5, 4}, {0x7FFFFFFF, 2, 8, 2}};
    for (const RCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.TableWidth) + "x" + std::to_string(c.TableHeight));
        TSkinFileWriter writer;
        RSkinFileEntry entry = PatternEntry("piece", 8, 6, 3);
        entry.Width = c.TableWidth;
        entry.Height = c.TableHeight;
        writer.AddRaw(entry);
        auto skin = Load(writer);
        skin->KeepImage("piece");
        ASSERT_TRUE(skin->Entries()[0].Kept);
        TOwned<TGdiBitmap> copy = skin->GetImage("piece");
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Width(), c.Width);
        EXPECT_EQ(copy->Height(), c.Height);
        TSurface surface(8, 6, kMarker);
        copy->DrawTo(surface.DC(), 0, 0);
        EXPECT_EQ(surface.Pixel(c.Width - 1, c.Height - 1),
                  PatternPixel(c.Width - 1, c.Height - 1, 3));
    }
}

// One rule for every road out of the loader: the table's size, cut to the decoded image.
// A kept image and the same image not kept are handed out alike.
TEST_F(SkinBudgetTest, KeptAndNotKeptImagesAreHandedOutAlike) {
    struct RCase {
        int32_t TableWidth, TableHeight, Width, Height;
    };
    const RCase cases[] = {{1024, 1024, 8, 6}, {4, 3, 4, 3}, {8, 100, 8, 6}, {100, 2, 8, 2}};
    for (const RCase& c : cases) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(std::to_string(c.TableWidth) + "x" + std::to_string(c.TableHeight) +
                         (keep ? " kept" : " not kept"));
            TSkinFileWriter writer;
            RSkinFileEntry entry = PatternEntry("piece", 8, 6, 4);
            entry.Width = c.TableWidth;
            entry.Height = c.TableHeight;
            writer.AddRaw(entry);
            auto skin = Load(writer);
            if (keep)
                skin->KeepImage("piece");
            ASSERT_EQ(skin->Entries()[0].Kept, keep);
            TOwned<TGdiBitmap> image = skin->GetImage("piece");
            ASSERT_TRUE(image);
            EXPECT_EQ(image->Width(), c.Width);
            EXPECT_EQ(image->Height(), c.Height);
            TSurface surface(8, 6, kMarker);
            image->DrawTo(surface.DC(), 0, 0);
            EXPECT_EQ(surface.Pixel(c.Width - 1, c.Height - 1),
                      PatternPixel(c.Width - 1, c.Height - 1, 4));
        }
    }
}

// Eight images of 3 MiB each: the first ones that fit are kept, the others are decoded
// whenever they are drawn, and every one still draws its own colour.
TEST_F(SkinBudgetTest, KeepAllKeepsNoMoreThanTheBudgetAndTheRestStillDraw) {
    constexpr int kSide = 1024;
    constexpr int kImages = 8;
    constexpr uint64_t kImageBytes = uint64_t(kSide) * kSide * 3;
    const uint32_t colors[kImages] = {0x102030, 0x405060, 0x708090, 0xA0B0C0,
                                      0xD0E0F0, 0x112233, 0x445566, 0x778899};
    TSkinFileWriter writer;
    for (int i = 0; i < kImages; ++i) {
        const uint32_t color = colors[i];
        ASSERT_TRUE(writer.AddImage("image" + std::to_string(i), kSide, kSide,
                                    MakeBmp24(kSide, kSide, [color](int, int) { return color; })));
    }
    auto skin = Load(writer);
    skin->KeepImage("*");
    EXPECT_LE(skin->KeptBytes(), kSkinKeepBudget);
    // Each image needs its bits and a little more, so exactly this many fit.
    const size_t fitting = size_t(kSkinKeepBudget / (kImageBytes + 4096));
    ASSERT_LT(fitting, size_t(kImages));
    for (size_t i = 0; i < size_t(kImages); ++i) {
        const RKRVXSkinEntry& entry = skin->Entries()[i];
        EXPECT_EQ(entry.Kept, i < fitting) << i;
        EXPECT_EQ(bool(entry.Bitmap), i < fitting) << i;
    }
    for (int i = kImages - 1; i >= 0; --i) {
        TSurface surface(4, 4, kMarker);
        const std::string name = "image" + std::to_string(i);
        EXPECT_TRUE(skin->DrawImage(name, surface.DC(), 0, 0)) << i;
        EXPECT_EQ(surface.Pixel(3, 3), colors[i]) << i;
        TOwned<TGdiBitmap> image = skin->GetImage(name);
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->Width(), kSide);
    }
    for (size_t i = fitting; i < size_t(kImages); ++i)
        EXPECT_FALSE(skin->Entries()[i].Bitmap) << "not held after use: " << i;
    EXPECT_LE(skin->KeptBytes(), kSkinKeepBudget);
}

// A few bytes of 1-bit pixels stand for a vast image: it counts as unreadable.
TEST_F(SkinBudgetTest, ImagesOfTooManyPixelsDrawNothing) {
    TSkinFileWriter writer;
    ASSERT_TRUE(writer.AddImage("vast", 4096, 4096, MakeBmp1(4096, 4096)));
    ASSERT_TRUE(writer.AddImage("fine", 1024, 1024, MakeBmp1(1024, 1024)));
    ASSERT_LE(writer.Entries()[0].UnpackedSize, kSkinMaxUnpackedSize) << "only its area is wrong";
    auto skin = Load(writer);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        if (keep)
            skin->KeepImage("*");
        TSurface surface(4, 4, kMarker);
        EXPECT_FALSE(skin->DrawImage("vast", surface.DC(), 0, 0));
        EXPECT_EQ(surface.Pixel(0, 0), kMarker);
        EXPECT_FALSE(skin->GetImage("vast"));
        EXPECT_TRUE(skin->DrawImage("fine", surface.DC(), 0, 0));
        EXPECT_EQ(surface.Pixel(0, 0), 0xFFFFFFu);
    }
}
