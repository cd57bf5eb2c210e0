/*
 * Checks the layout sizes at full and half scale, and how the popup's frame height follows from
 * them. The frame is a top piece, as many whole middle pieces as fit, and a bottom piece.
 */
#include "app/layout_metrics.h"
#include "app/my_app.h"

#include <gtest/gtest.h>

TEST(LayoutMetrics, HalvingTruncatesTowardZero) {
    const RLayoutMetrics high = ScaledMetrics(1);
    const RLayoutMetrics low = ScaledMetrics(2);
    EXPECT_EQ(high.SmallTextHeight, 27);
    // 27 / 2 is 13.5, cut to 13.
    EXPECT_EQ(low.SmallTextHeight, 13);
    EXPECT_EQ(high.SmallFont, -22);
    EXPECT_EQ(low.SmallFont, -11);
    EXPECT_EQ(low.LargeTextHeight, 15); // 31
    EXPECT_EQ(low.LargeFont, -13);
    EXPECT_EQ(low.PopupWidth, 224);
    EXPECT_EQ(low.ValueBoxTop, 15); // 31
    // Every entry, not just the ones above.
#define QX_CHECK_METRIC(name, value, purpose) EXPECT_EQ(low.name, (value) / 2) << #name;
    // Expands to one check per entry of the metrics list, so a new entry is covered without a
    // change here.
    QX_LAYOUT_METRICS(QX_CHECK_METRIC)
#undef QX_CHECK_METRIC
}

TEST(LayoutMetrics, PopupFrameFitsWholeMiddlePieces) {
    const RLayoutMetrics high = ScaledMetrics(1);
    // (800 - 32 - 86 - 32) div 86 = 7 middle pieces.
    EXPECT_EQ(PopupFrameSize(800, high).MiddlePieces, 7);
    // 86 + 7 * 86 + 32 = 720.
    EXPECT_EQ(PopupFrameSize(800, high).Height, 720);
    // 480 - 150 leaves 330, which holds three pieces of 86 with 72 to spare.
    EXPECT_EQ(PopupFrameSize(480, high).MiddlePieces, 3);
    EXPECT_EQ(PopupFrameSize(480, high).Height, 376);
    // Too small for one middle piece: top and bottom only, never a negative count.
    EXPECT_EQ(PopupFrameSize(100, high).MiddlePieces, 0);
    // 86 + 32, which is more than the 100 available.
    EXPECT_EQ(PopupFrameSize(100, high).Height, 118);
    const RLayoutMetrics low = ScaledMetrics(2);
    EXPECT_EQ(PopupFrameSize(320, low).MiddlePieces, 5); // (320 - 16 - 43 - 16) div 43
    EXPECT_EQ(PopupFrameSize(320, low).Height, 5 * 43 + 43 + 16);
}
