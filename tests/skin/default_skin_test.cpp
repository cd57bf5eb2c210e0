// The default skin made by the build: every entry the configurator draws, at
// the high-resolution sizes, and pieces that join.
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct RExpected {
    const char* Name;
    int Width, Height;
};

const RExpected kEntries[] = {
    {"button-home", 160, 80},      {"button-home-selected", 160, 80},
    {"button-settings", 160, 80},  {"button-settings-selected", 160, 80},
    {"background-top", 160, 160},  {"background-middle", 160, 160},
    {"selectbox-top", 448, 86},    {"selectbox-middle", 448, 86},
    {"selectbox-bottom", 448, 32}, {"selbox-settings-enabled", 380, 40},
    {"selbox-disabled", 380, 40},
};

int ChannelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

class DefaultSkinTest : public ::testing::Test {
protected:
    TKRVXSkinLoader Skin{QX_DEFAULT_SKIN};

    // Mean colour distance between row (or column) a of one image and b of another.
    static double LineDistance(const TSurface& s, int a, int b, bool rows, int length) {
        double sum = 0;
        for (int i = 0; i < length; ++i)
            sum += rows ? ChannelDistance(s.Pixel(i, a), s.Pixel(i, b))
                        : ChannelDistance(s.Pixel(a, i), s.Pixel(b, i));
        return sum / length;
    }
};

TEST_F(DefaultSkinTest, HoldsEveryEntryAtItsSize) {
    for (const RExpected& e : kEntries) {
        int32_t j = Skin.LoadImage(e.Name);
        ASSERT_GE(j, 0) << e.Name;
        const RKRVXSkinEntry& entry = Skin.Entries()[size_t(j)];
        EXPECT_EQ(entry.Width, e.Width) << e.Name;
        EXPECT_EQ(entry.Height, e.Height) << e.Name;
        ASSERT_TRUE(entry.Bitmap) << e.Name;
        EXPECT_EQ(entry.Bitmap->Width(), e.Width) << e.Name;
        EXPECT_EQ(entry.Bitmap->Height(), e.Height) << e.Name;
    }
    for (const char* fill : {"menu-fillout-horizontal", "menu-fillout-vertical"}) {
        int32_t j = Skin.LoadImage(fill);
        ASSERT_GE(j, 0) << fill;
        EXPECT_FALSE(Skin.Entries()[size_t(j)].Bitmap->IsEmpty()) << fill;
    }
    EXPECT_EQ(Skin.Entries()[size_t(Skin.LoadImage("menu-fillout-horizontal"))].Height, 80);
    EXPECT_EQ(Skin.Entries()[size_t(Skin.LoadImage("menu-fillout-vertical"))].Width, 160);
}

// The seam between two tiles changes no more than any two neighbouring lines inside one.
TEST_F(DefaultSkinTest, BackgroundTilesJoinWithoutSeams) {
    TSurface page(320, 480, 0);
    for (int col = 0; col < 2; ++col) {
        ASSERT_TRUE(Skin.DrawImage("background-top", page.DC(), col * 160, 0));
        for (int row = 1; row < 3; ++row)
            ASSERT_TRUE(Skin.DrawImage("background-middle", page.DC(), col * 160, row * 160));
    }
    double inside = 0;
    for (int line = 161; line < 319; ++line)
        inside = std::max({inside, LineDistance(page, line - 1, line, true, 320),
                           LineDistance(page, line - 1 - 160, line - 160, false, 480)});
    EXPECT_LE(LineDistance(page, 159, 160, true, 320), inside) << "top against middle";
    EXPECT_LE(LineDistance(page, 319, 320, true, 320), inside) << "middle against middle";
    EXPECT_LE(LineDistance(page, 159, 160, false, 480), inside) << "side by side";
}

// The menu bar's pieces line up with the buttons beside them.
TEST_F(DefaultSkinTest, MenuFillMatchesTheButtons) {
    TSurface bar(200, 96, 0);
    ASSERT_TRUE(Skin.DrawImage("button-home", bar.DC(), 0, 0));
    ASSERT_TRUE(Skin.DrawImage("menu-fillout-horizontal", bar.DC(), 160, 0));
    // The bar's surface is the same in both, away from the button's icon and label.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(bar.Pixel(160 + x, y), bar.Pixel(x, y)) << x << "," << y;
    // Below the buttons of the landscape column the fill goes on in the bar's
    // lowest colour (above the button's edge line); dithering moves a channel a step.
    ASSERT_TRUE(Skin.DrawImage("menu-fillout-vertical", bar.DC(), 0, 80));
    for (int x = 0; x < 160; x += 7)
        EXPECT_LE(ChannelDistance(bar.Pixel(x, 77), bar.Pixel(x, 80)), 24) << x;
}

// A selected button differs clearly from its plain state.
TEST_F(DefaultSkinTest, SelectedButtonsStandOut) {
    for (const char* name : {"button-home", "button-settings"}) {
        TSurface plain(160, 80, 0), selected(160, 80, 0);
        ASSERT_TRUE(Skin.DrawImage(name, plain.DC(), 0, 0));
        ASSERT_TRUE(Skin.DrawImage(std::string(name) + "-selected", selected.DC(), 0, 0));
        double sum = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 160; ++x)
                sum += ChannelDistance(plain.Pixel(x, y), selected.Pixel(x, y));
        EXPECT_GT(sum / (160 * 80), 60.0) << name;
    }
}

} // namespace
