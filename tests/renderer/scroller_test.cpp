// The scroller alone: a stylus and a clock of the test's own, no window and no GDI. The
// view is a 480x400 list over 1200 of content on a high-resolution screen (the drag
// threshold is 32 and flick travel counts half).
#include "renderer/scroll_tuning.h"
#include "renderer/scroller.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr uint32_t kStart = 10000;

TScroller MakeList(int32_t offsetY) {
    return TScroller({0, offsetY}, {480, 400}, {480, 1200});
}

TEST(RendererScroller, AnimationRoundsHalvesToEven) {
    TScroller s = MakeList(0);
    uint32_t now = kStart;
    s.GlideTo({0, 5}, now);
    ASSERT_TRUE(s.Animating());
    EXPECT_TRUE(s.Step(now += 50)); // 5 * 50 / 250 = 1
    EXPECT_EQ(s.Offset().y, 1);
    s.ScrollTo(0, 0);
    s.GlideTo({0, 1}, now);
    s.Step(now += 125); // 0.5: to 0
    EXPECT_EQ(s.Offset().y, 0);
    s.GlideTo({0, 3}, now);
    s.Step(now += 125); // 1.5: to 2
    EXPECT_EQ(s.Offset().y, 2);
    s.Step(now += ScrollAnimationTime); // ended: at its target, and no more steps
    EXPECT_EQ(s.Offset().y, 3);
    EXPECT_FALSE(s.Animating());
    EXPECT_FALSE(s.Step(now += 10));
}

struct FlickCase {
    const char* name;
    int32_t startScroll;
    int32_t travel;   // stylus travel upwards, pixels
    uint32_t elapsed; // press to release
    int32_t target;
};

// Readable case names in the test list.
void PrintTo(const FlickCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererFlick : public ::testing::TestWithParam<FlickCase> {};

TEST_P(RendererFlick, PagesFromThePressPosition) {
    const FlickCase& c = GetParam();
    TScroller s = MakeList(c.startScroll);
    const int32_t pressY = c.travel > 0 ? 350 : 50; // the stylus stays on the list
    s.Press({100, pressY}, kStart, true);
    s.Drag({100, pressY - c.travel});
    s.Release({100, pressY - c.travel}, kStart + c.elapsed);
    EXPECT_FALSE(s.Dragging());
    s.Step(kStart + c.elapsed + ScrollAnimationTime);
    EXPECT_EQ(s.Offset().y, c.target);
    EXPECT_FALSE(s.Animating());
}

INSTANTIATE_TEST_SUITE_P(Renderer, RendererFlick,
                         ::testing::Values(
                             // 0.9 x 400 = 360 from the press position.
                             FlickCase{"QuickUpPagesForward", 0, 200, 100, 360},
                             FlickCase{"QuickDownPagesBack", 500, -200, 100, 140},
                             FlickCase{"ClampedAtTheEnd", 700, 200, 100, 800},
                             FlickCase{"ClampedAtTheStart", 200, -200, 100, 0},
                             // Halved on high resolution: 120 travel is 60 < 64.
                             FlickCase{"TooShortJustDrags", 0, 120, 100, 120},
                             FlickCase{"TooSlowJustDrags", 0, 200, 250, 200},
                             // 140 / 2 = 70 in 200 ms: 350 pixels per second.
                             FlickCase{"BelowTheSpeedJustDrags", 0, 140, 200, 140},
                             // A release in the tick of the press counts as the fastest flick.
                             FlickCase{"ElapsedZeroIsAFlick", 0, 200, 0, 360}),
                         [](const ::testing::TestParamInfo<FlickCase>& info) {
                             return info.param.name;
                         });

// Gliding to a place is how a program scrolls with the animation: the place is one the
// content has.
TEST(RendererScroller, GlideToAReachablePlace) {
    TScroller s = MakeList(100);
    const POINT beyond = s.Reachable({-20, 5000});
    EXPECT_EQ(beyond.x, 0);
    EXPECT_EQ(beyond.y, 800);
    s.GlideTo({0, 100}, kStart); // already there
    EXPECT_FALSE(s.Animating());
    s.GlideTo(beyond, kStart);
    s.Step(kStart + ScrollAnimationTime / 2);
    EXPECT_EQ(s.Offset().y, 450);
    s.Step(kStart + ScrollAnimationTime);
    EXPECT_EQ(s.Offset().y, 800);
}

// Counts what the scroller tells its element.
struct TCountingListener : TScrollListener {
    void ScrollMoved() override { ++Moves; }
    void GlideStarted() override { ++Glides; }
    int Moves = 0;
    int Glides = 0;
};

// The element hears of every change of what it shows, and of nothing else.
TEST(RendererScroller, TellsItsListenerWhatMoved) {
    TCountingListener heard;
    TScroller s({0, 100}, {480, 400}, {480, 1200}, &heard);
    s.ScrollTo(0, 100);
    s.SetContentSize(480, 1200);
    s.Clamp();
    EXPECT_EQ(heard.Moves, 0) << "nothing changed";
    s.ScrollTo(0, 5000); // brought back to 800: one change
    EXPECT_EQ(s.Offset().y, 800);
    EXPECT_EQ(heard.Moves, 1);
    s.SetContentSize(480, 1000);
    EXPECT_EQ(heard.Moves, 2);
    s.Press({100, 300}, kStart, true);
    s.Drag({100, 280}); // 20: below the threshold
    EXPECT_EQ(heard.Moves, 2);
    s.Drag({100, 200});
    EXPECT_EQ(heard.Moves, 3);
    EXPECT_EQ(heard.Glides, 0);
    s.Release({100, 200}, kStart + 1000); // beyond the end: it settles back
    EXPECT_EQ(heard.Glides, 1);
    const int moves = heard.Moves;
    EXPECT_TRUE(s.Step(kStart + 1000 + ScrollAnimationTime / 2));
    EXPECT_EQ(heard.Moves, moves + 1);
    EXPECT_FALSE(s.Step(kStart + 1000 + ScrollAnimationTime));
    EXPECT_EQ(s.Offset().y, 600);
    EXPECT_EQ(heard.Moves, moves + 2);
}

} // namespace
