// Tiled backgrounds against real GDI pixels: which tile lands where, how far the rows go,
// and that only the asked rectangle changes.
#include "renderer/tiled_background.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint16_t kMagenta565 = 0xF81F; // the surface before painting

TOwned<TGdiBitmap> Solid(int32_t width, int32_t height, COLORREF color) {
    return TOwned<TGdiBitmap>(TwoColourImage(width, height, color, color));
}

// First row: 4 x 3 red. Middle: 4 x 2, white on the left half, green on the right.
// Last: 4 x 1 blue.
TTiledBackground Background(bool withLast, int32_t middleCount) {
    return TTiledBackground(
        Solid(4, 3, RGB(255, 0, 0)),
        TOwned<TGdiBitmap>(TwoColourImage(4, 2, RGB(255, 255, 255), RGB(0, 255, 0))),
        withLast ? Solid(4, 1, RGB(0, 0, 255)) : nullptr, middleCount);
}

struct RPixel {
    int32_t X, Y;
    uint16_t Colour;
};

struct RTilesCase {
    const char* Name;
    bool WithLast;
    int32_t MiddleCount;
    RECT Rect;
    POINT Offset;
    std::vector<RPixel> Expected;
};

void PrintTo(const RTilesCase& c, std::ostream* os) {
    *os << c.Name;
}

class TiledBackgroundPainting : public ::testing::TestWithParam<RTilesCase> {};

TEST_P(TiledBackgroundPainting, TilesLandInTheirRowsAndColumns) {
    const RTilesCase& c = GetParam();
    TSurface surface(20, 20);
    surface.Fill(RGB(255, 0, 255));
    const TTiledBackground tiles = Background(c.WithLast, c.MiddleCount);
    tiles.Paint(surface.DC(), c.Rect, c.Offset);
    for (const RPixel& p : c.Expected) {
        EXPECT_EQ(surface.Pixel(p.X, p.Y), p.Colour) << "at " << p.X << "," << p.Y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, TiledBackgroundPainting,
    ::testing::Values(
        // The middle row repeats down and every tile across.
        RTilesCase{"Endless",
                   false,
                   TTiledBackground::kEndless,
                   {0, 0, 20, 20},
                   {0, 0},
                   {{0, 0, kRed565},
                    {19, 2, kRed565},
                    {0, 3, kWhite565},
                    {2, 3, kGreen565},
                    {5, 4, kWhite565},
                    {7, 5, kGreen565},
                    {9, 19, kWhite565},
                    {19, 19, kGreen565}}},
        // Two middle rows, then the last row, then nothing.
        RTilesCase{"CountedWithLast",
                   true,
                   2,
                   {0, 0, 20, 20},
                   {0, 0},
                   {{0, 2, kRed565},
                    {0, 6, kWhite565},
                    {3, 6, kGreen565},
                    {0, 7, kBlue565},
                    {19, 7, kBlue565},
                    {0, 8, kMagenta565},
                    {19, 19, kMagenta565}}},
        // No middle row: the last one follows the first.
        RTilesCase{"NoMiddleRows",
                   true,
                   0,
                   {0, 0, 20, 20},
                   {0, 0},
                   {{0, 2, kRed565}, {0, 3, kBlue565}, {0, 4, kMagenta565}}},
        // Part of the background, moved: only that part changes, from the right tiles.
        RTilesCase{"PartMoved",
                   false,
                   TTiledBackground::kEndless,
                   {5, 4, 9, 9},
                   {2, 3},
                   {{7, 7, kWhite565},
                    {8, 7, kGreen565},
                    {10, 7, kWhite565},
                    {10, 11, kWhite565},
                    {6, 7, kMagenta565},
                    {11, 7, kMagenta565},
                    {7, 6, kMagenta565},
                    {7, 12, kMagenta565}}},
        // A part that starts below the first row and after some middle rows.
        RTilesCase{"PartBelowTheLastRow",
                   true,
                   1,
                   {0, 15, 20, 20},
                   {0, 0},
                   {{0, 5, kMagenta565}, {0, 15, kMagenta565}, {0, 19, kMagenta565}}}));

} // namespace
