// Keeping, handing out and drawing skin images, with pixels read back from GDI.
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Backdrop colour for the surfaces. None of the pattern pixels drawn here has red 0x0A, so a pixel
// left undrawn cannot pass for an image pixel.
constexpr uint32_t kMarker = 0x0A0B0C;

// Each test gets a fresh folder, file and loader, so keeping an image in one test does not reach
// the next. The tests rely on the order of writing: entry 0 is "picture" (seed 1), entry 1 is
// "cropped" (seed 2).
class SkinDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSkinFileWriter writer;
        writer.AddRaw(PatternEntry("picture", 8, 6, 1));
        // The packed bitmap stays 8x6; only the table's numbers shrink, so the two sizes disagree
        // on purpose.
        RSkinFileEntry cropped = PatternEntry("cropped", 8, 6, 2);
        cropped.Width = 5; // the table's size is what gets drawn
        cropped.Height = 4;
        writer.AddRaw(cropped);
        Skin = std::make_unique<TKRVXSkinLoader>(Folder.Write(L"skin.gfx", writer.Bytes()).c_str());
        // A fatal failure in SetUp skips the test body, which indexes Entries() without a check of
        // its own.
        ASSERT_EQ(Skin->Entries().size(), 2u);
    }

    // Whether the surface shows the pattern at (left, top) in a width by height box.
    static ::testing::AssertionResult ShowsPattern(const TSurface& s, int left, int top, int width,
                                                   int height, uint32_t seed) {
        // The pattern is read from its own origin while the surface is read at the offset. The box
        // must lie inside the surface, since Pixel does not check its range.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (s.Pixel(left + x, top + y) != PatternPixel(x, y, seed))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                                         << std::hex << s.Pixel(left + x, top + y);
        return ::testing::AssertionSuccess();
    }

    static uint32_t BitmapPixel(TGdiBitmap& bitmap, int x, int y) {
        TSurface surface(bitmap.Width(), bitmap.Height(), kMarker);
        bitmap.DrawTo(surface.DC(), 0, 0);
        return surface.Pixel(x, y);
    }

    // Declared before Skin, so the loader is destroyed before the folder deletes the file it was
    // given.
    TTempFolder Folder;
    std::unique_ptr<TKRVXSkinLoader> Skin;
};

TEST_F(SkinDrawingTest, GetImageOfAKeptEntryGivesCopies) {
    Skin->KeepImage("picture");
    // Remembered only to compare addresses: neither GetImage nor DrawImage may replace or give
    // away the kept bitmap.
    const TGdiBitmap* kept = Skin->Entries()[0].Bitmap.get();
    ASSERT_TRUE(kept);
    TOwned<TGdiBitmap> first = Skin->GetImage("picture");
    // Names match whatever their case, and a second request must give a second object.
    TOwned<TGdiBitmap> second = Skin->GetImage("PICTURE");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first.get(), kept);
    EXPECT_EQ(Skin->Entries()[0].Bitmap.get(), kept);
    EXPECT_TRUE(Skin->Entries()[0].Kept);
    EXPECT_EQ(first->Width(), 8);
    EXPECT_EQ(first->Height(), 6);
    // Changing one copy touches neither the other nor the kept image.
    RECT all = {0, 0, 8, 6};
    // The pattern at (3,2) with seed 1 is 0x8EAFD8, so black in the second copy would show that
    // the two share pixels.
    FillRect(first->Canvas()->Handle(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(BitmapPixel(*first, 3, 2), 0u);
    EXPECT_EQ(BitmapPixel(*second, 3, 2), PatternPixel(3, 2, 1));
    TSurface surface(8, 6, kMarker);
    EXPECT_TRUE(Skin->DrawImage("picture", surface.DC(), 0, 0));
    EXPECT_TRUE(ShowsPattern(surface, 0, 0, 8, 6, 1));
    EXPECT_EQ(Skin->Entries()[0].Bitmap.get(), kept);
}

TEST_F(SkinDrawingTest, GetImageThenDrawImageOfAnUnkeptEntryDecodesTwice) {
    TOwned<TGdiBitmap> handedOut = Skin->GetImage("picture");
    ASSERT_TRUE(handedOut);
    // Handing out an entry that is not kept must leave nothing behind in the table.
    EXPECT_FALSE(Skin->Entries()[0].Bitmap);
    // Spoil the handed-out image: a fresh decode must not show it.
    RECT all = {0, 0, 8, 6};
    FillRect(handedOut->Canvas()->Handle(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TSurface surface(12, 10, kMarker);
    EXPECT_TRUE(Skin->DrawImage("picture", surface.DC(), 2, 3));
    EXPECT_TRUE(ShowsPattern(surface, 2, 3, 8, 6, 1));
    EXPECT_FALSE(Skin->Entries()[0].Bitmap);
    EXPECT_FALSE(Skin->Entries()[0].Kept);
    EXPECT_EQ(BitmapPixel(*handedOut, 1, 1), 0u);
}

TEST_F(SkinDrawingTest, DrawImageCopiesExactlyTheTablesSize) {
    // The pass without keeping has to come first, because nothing here undoes KeepImage.
    for (bool keep : {false, true}) {
        if (keep)
            Skin->KeepImage("*");
        TSurface surface(20, 16, kMarker);
        // Spaces around the name are ignored in the lookup.
        EXPECT_TRUE(Skin->DrawImage(" cropped ", surface.DC(), 3, 2));
        EXPECT_TRUE(ShowsPattern(surface, 3, 2, 5, 4, 2)) << keep;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Drawn at (3,2), a 5x4 image covers x 3 to 7 and y 2 to 5. Pixels of the 8x6
                // bitmap beyond that would overwrite the marker.
                if (x < 3 || x >= 8 || y < 2 || y >= 6) {
                    ASSERT_EQ(surface.Pixel(x, y), kMarker) << x << "," << y << " keep " << keep;
                }
            }
        }
    }
}

TEST_F(SkinDrawingTest, DrawImageClipsAtTheTargetsEdges) {
    TSurface surface(6, 5, kMarker);
    // Surface pixel (0,0) shows image pixel (2,1) and (5,4) shows (7,5), the image's last, so the
    // whole surface is covered.
    EXPECT_TRUE(Skin->DrawImage("picture", surface.DC(), -2, -1));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(surface.Pixel(x, y), PatternPixel(x + 2, y + 1, 1));
}

TEST_F(SkinDrawingTest, KeptCopyHasTheTablesSize) {
    Skin->KeepImage("cropped");
    TOwned<TGdiBitmap> copy = Skin->GetImage("cropped");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Width(), 5);
    EXPECT_EQ(copy->Height(), 4);
    // The last pixel of the copy equals the same pixel of the full image, which shows that the
    // image is cut and not scaled.
    EXPECT_EQ(BitmapPixel(*copy, 4, 3), PatternPixel(4, 3, 2));
}

TEST_F(SkinDrawingTest, UnknownNamesDrawNothing) {
    TSurface surface(4, 4, kMarker);
    EXPECT_FALSE(Skin->DrawImage("nothing", surface.DC(), 0, 0));
    EXPECT_FALSE(Skin->GetImage("nothing"));
    // Keeping an unknown name must not fall back to the first entry.
    Skin->KeepImage("nothing");
    EXPECT_FALSE(Skin->Entries()[0].Kept);
    EXPECT_EQ(surface.Pixel(0, 0), kMarker);
}

TEST_F(SkinDrawingTest, KeepAllHoldsEveryImageUntilTheEnd) {
    Skin->KeepImage("*");
    for (const auto& entry : Skin->Entries()) {
        EXPECT_TRUE(entry.Kept);
        ASSERT_TRUE(entry.Bitmap);
        EXPECT_FALSE(entry.Bitmap->IsEmpty());
    }
    TSurface surface(8, 6, kMarker);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Skin->DrawImage("picture", surface.DC(), 0, 0));
    EXPECT_TRUE(ShowsPattern(surface, 0, 0, 8, 6, 1));
}

} // namespace
