// Touch input with driven time, on a full-screen application (480x800: high
// resolution, so the drag threshold is 32 and flick travel is halved).
#include "renderer/scroll_tuning.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

struct Counts {
    int down = 0;
    int move = 0;
    int up = 0;
    int click = 0;
};

class RendererInput : public ::testing::Test {
protected:
    static constexpr int kRows = 10;
    static constexpr int kRowHeight = 120;

    void SetUp() override {
        TDrivenTime::Set(10000);
        AppObject = MakeFullScreenApp();
        ASSERT_NE(AppObject->Window().Handle(), nullptr);
        ASSERT_TRUE(AppObject->Window().HiRes());
        Root = AppObject->Window().Root();
        // A list 400 high over 1200 of content, 100 below the window's top.
        List = Root->Add<TRenderer>(0, 100, 480, 400, 0, 0, 480, kRows * kRowHeight, "");
        Rows.resize(kRows);
        for (int i = 0; i < kRows; ++i) {
            auto* row = List->Add<TRenderer>(0, i * kRowHeight, 480, kRowHeight, "");
            Counts* c = &Rows[i];
            row->OnMouseDown = [c](TRendererBase*, int32_t, int32_t) { ++c->down; };
            row->OnMouseMove = [c](TRendererBase*, int32_t, int32_t) { ++c->move; };
            row->OnMouseUp = [c](TRendererBase*, int32_t, int32_t) { ++c->up; };
            row->OnClick = [c](TRendererBase*) { ++c->click; };
        }
    }
    // As the window procedure does.
    void Send(int kind, int32_t x, int32_t y) { AppObject->Window().Pointer(kind, x, y); }
    void SettleAt(uint32_t ms) {
        TDrivenTime::Advance(ms);
        AppObject->Window().Tick(TickCount());
    }

    TDrivenTime Time;
    TOwnedApp<TRendererApp> AppObject;
    TRendererBase* Root = nullptr;
    TRenderer* List = nullptr;
    std::vector<Counts> Rows;
};

TEST_F(RendererInput, ShortPressGivesDownUpAndClick) {
    Send(kPointerDown, 100, 160); // row 0
    TDrivenTime::Advance(100);
    Send(kPointerMove, 110, 180); // 20: below the threshold
    Send(kPointerUp, 110, 180);
    EXPECT_EQ(Rows[0].down, 1);
    EXPECT_EQ(Rows[0].up, 1);
    EXPECT_EQ(Rows[0].click, 1);
    EXPECT_EQ(List->Scroller()->Offset().y, 0);
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
}

TEST_F(RendererInput, DragPastTheThresholdScrollsAndCancelsTheRowsPress) {
    Send(kPointerDown, 100, 400); // content y 300: row 2
    ASSERT_EQ(Rows[2].down, 1);
    EXPECT_EQ(AppObject->Window().Router().Captured(), List);
    TDrivenTime::Advance(100);
    Send(kPointerMove, 100, 390); // 10: nothing yet
    EXPECT_EQ(List->Scroller()->Offset().y, 0);
    Send(kPointerMove, 100, 360); // 40 > 32: the drag starts
    EXPECT_EQ(List->Scroller()->Offset().y, 40);
    EXPECT_EQ(Rows[2].up, 1); // its press was cancelled
    EXPECT_EQ(AppObject->Window().Router().PressOwner(), List);
    Send(kPointerMove, 100, 460); // past the top: over-scroll follows the stylus
    EXPECT_EQ(List->Scroller()->Offset().y, -60);
    TDrivenTime::Advance(1000); // slow: no flick
    Send(kPointerUp, 100, 460);
    EXPECT_EQ(Rows[2].click, 0);
    EXPECT_EQ(Rows[2].up, 1);
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    ASSERT_TRUE(List->Scroller()->Animating());
    SettleAt(125);
    EXPECT_EQ(List->Scroller()->Offset().y, -30);
    SettleAt(125);
    EXPECT_EQ(List->Scroller()->Offset().y, 0);
    EXPECT_FALSE(List->Scroller()->Animating());
}

// The list's flick and settle are its scroller's (scroller_test.cpp has every case); here
// the list hands it the press, the stylus, the time and the screen's resolution.
TEST_F(RendererInput, QuickFlickPagesTheListAndTapsNoRow) {
    Send(kPointerDown, 100, 450);
    Send(kPointerMove, 100, 250);
    TDrivenTime::Advance(100);
    Send(kPointerUp, 100, 250);
    EXPECT_TRUE(List->Scroller()->Animating());
    SettleAt(ScrollAnimationTime);
    EXPECT_EQ(List->Scroller()->Offset().y, 360); // 0.9 x 400 from the press position
    for (const Counts& row : Rows) {
        EXPECT_EQ(row.click, 0);
    }
    // Halved on high resolution: 120 travel is 60 < 64, so it only drags.
    List->Scroller()->ScrollTo(0, 0);
    Send(kPointerDown, 100, 450);
    Send(kPointerMove, 100, 330);
    TDrivenTime::Advance(100);
    Send(kPointerUp, 100, 330);
    SettleAt(ScrollAnimationTime);
    EXPECT_EQ(List->Scroller()->Offset().y, 120);
}

TEST_F(RendererInput, ContentThatFitsPassesPressesStraightToTheChildren) {
    List->Scroller()->SetContentSize(480, 400);
    for (int i = 4; i < kRows; ++i) {
        List->Child(i)->SetVisible(false);
    }
    Send(kPointerDown, 100, 160);
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    Send(kPointerMove, 100, 300);
    Send(kPointerUp, 100, 300);
    EXPECT_EQ(List->Scroller()->Offset().y, 0);
    EXPECT_EQ(Rows[0].down, 1);
    EXPECT_EQ(Rows[0].move, 0); // the move landed on row 1, which took the press
    EXPECT_EQ(Rows[0].up, 1);
    EXPECT_EQ(Rows[0].click, 0);
    EXPECT_EQ(Rows[1].move, 1);
    EXPECT_EQ(Rows[1].up, 1);
    EXPECT_EQ(Rows[1].click, 0);
}

TEST_F(RendererInput, CaptureConvertsCoordinatesIntoTheCapturedElement) {
    List->SetBounds(20, List->Top(), List->Width(), List->Height());
    Send(kPointerDown, 120, 150);
    ASSERT_EQ(AppObject->Window().Router().Captured(), List);
    EXPECT_EQ(List->LastPoint().x, 100);
    EXPECT_EQ(List->LastPoint().y, 50);
    // Outside the list (left of it) the captured list still gets the move.
    Send(kPointerMove, 10, 170);
    EXPECT_EQ(List->LastPoint().x, -10);
    EXPECT_EQ(List->LastPoint().y, 70);
    EXPECT_FALSE(List->Scroller()->Dragging()); // a forced point outside is an up
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
}

struct WrapCase {
    const char* name;
    int32_t x;
    int32_t y;
    POINT expected;
};

// Readable case names in the test list.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererWrappedCoordinates : public RendererInput,
                                   public ::testing::WithParamInterface<WrapCase> {};

TEST_P(RendererWrappedCoordinates, LargeValuesMeanLeftOfOrAboveTheWindow) {
    const WrapCase& c = GetParam();
    Send(kPointerDown, 100, 150);
    ASSERT_EQ(AppObject->Window().Router().Captured(), List);
    Send(kPointerMove, c.x, c.y);
    EXPECT_EQ(List->LastPoint().x, c.expected.x);
    EXPECT_EQ(List->LastPoint().y, c.expected.y);
    EXPECT_FALSE(List->Scroller()->Dragging()); // outside: the move became the release
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Renderer, RendererWrappedCoordinates,
                         ::testing::Values(WrapCase{"LeftOfTheWindow", 65530, 200, {-1, 100}},
                                           WrapCase{"AboveTheWindow", 100, 65530, {100, -1}},
                                           // x is looked at first; y keeps its value.
                                           WrapCase{"Both", 65530, 65530, {-1, 65430}}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             return info.param.name;
                         });

TEST_F(RendererInput, ChildOfAScrolledListIsHitAtItsContentPosition) {
    List->Scroller()->ScrollTo(0, 300);
    Send(kPointerDown, 100, 110); // content y 310: row 2
    Send(kPointerUp, 100, 110);
    EXPECT_EQ(Rows[2].click, 1);
    EXPECT_EQ(Rows[0].down, 0);
}

TEST_F(RendererInput, FixedChildIsHitWhereItIsShown) {
    List->Scroller()->ScrollTo(0, 300);
    auto* badge = List->Add<TRenderer>(40, 10, 100, 50, "");
    badge->SetFixedInScroll(true);
    badge->SetInputMode(TInputMode::Tap);
    int badgeClicks = 0;
    badge->OnClick = [&](TRendererBase*) { ++badgeClicks; };
    // List y 20: content y 320, where row 2 lies, but the badge is shown there.
    Send(kPointerDown, 60, 120);
    Send(kPointerUp, 60, 120);
    EXPECT_EQ(badgeClicks, 1);
    EXPECT_EQ(Rows[2].down, 0);
    // The badge's unscrolled place (content y 10..60) is not on the screen.
    EXPECT_EQ(badge->LastPoint().x, 20);
    EXPECT_EQ(badge->LastPoint().y, 10);
}

TEST_F(RendererInput, CaptureInsideAScrolledParentCountsTheParentsScroll) {
    // A second list inside the first one's content, at content y 600.
    auto* inner = List->Add<TRenderer>(20, 600, 200, 100, 0, 0, 200, 400, "");
    List->Scroller()->ScrollTo(0, 550);
    Send(kPointerDown, 50, 170); // list y 70: content y 620, inner y 20
    ASSERT_EQ(AppObject->Window().Router().Captured(), inner);
    EXPECT_EQ(inner->LastPoint().x, 30);
    EXPECT_EQ(inner->LastPoint().y, 20);
    Send(kPointerMove, 60, 175); // routed through the capture
    EXPECT_EQ(inner->LastPoint().x, 40);
    EXPECT_EQ(inner->LastPoint().y, 25);
    EXPECT_TRUE(inner->Scroller()->Dragging());
}

TEST_F(RendererInput, IgnoredAndHiddenChildrenAreSkipped) {
    auto* overlay = Root->Add<TRenderer>(0, 100, 480, 400, "");
    overlay->SetInputMode(TInputMode::Ignore);
    auto* hidden = Root->Add<TRenderer>(0, 100, 480, 400, "");
    hidden->SetVisible(false);
    int hits = 0;
    overlay->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) { ++hits; };
    hidden->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) { ++hits; };
    Send(kPointerDown, 100, 160);
    Send(kPointerUp, 100, 160);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Rows[0].click, 1);
}

TEST_F(RendererInput, PointOutsideEveryChildReachesTheElementOnlyInsideIt) {
    Counts root;
    Root->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) { ++root.down; };
    Send(kPointerDown, 100, 700); // below the list, inside the root
    Send(kPointerUp, 100, 700);
    EXPECT_EQ(root.down, 1);
    Send(kPointerDown, 100, 900); // outside the root
    EXPECT_EQ(root.down, 1);
}

TEST_F(RendererInput, TappableElementKeepsInputFromItsChildren) {
    auto* button = Root->Add<TRenderer>(0, 600, 200, 100, "");
    button->SetInputMode(TInputMode::Tap);
    auto* label = button->Add<TRenderer>(0, 0, 200, 100, "");
    int buttonClicks = 0;
    int labelDowns = 0;
    button->OnClick = [&](TRendererBase*) { ++buttonClicks; };
    label->OnMouseDown = [&](TRendererBase*, int32_t, int32_t) { ++labelDowns; };
    Send(kPointerDown, 50, 650);
    Send(kPointerUp, 50, 650);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(labelDowns, 0);
}

TEST_F(RendererInput, CaptureLostInThePressClicksNothing) {
    Send(kPointerDown, 100, 160); // row 0, the list holds the capture
    ASSERT_EQ(AppObject->Window().Router().Captured(), List);
    ASSERT_EQ(Rows[0].down, 1);
    SendMessageW(AppObject->Window().Handle(), WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    EXPECT_FALSE(List->Scroller()->Dragging());
    EXPECT_EQ(Rows[0].up, 1); // the press ends
    EXPECT_EQ(Rows[0].click, 0);
    // The release that follows finds no press either.
    Send(kPointerUp, 100, 160);
    EXPECT_EQ(Rows[0].click, 0);
}

// A row whose MouseUp removes it, as a list that rebuilds its rows does: it lives until
// the event has been delivered. Its memory is kept after the delete, filled with a
// pattern but for its class, so that a use after the free shows: any write changes the
// pattern, a Click is counted.
class TSelfFreeingRow : public TRenderer {
public:
    TSelfFreeingRow(TParent parent, int32_t y) : TRenderer(parent, 0, y, 480, 120, "") {
        std::memcpy(&ClassWord, static_cast<const void*>(this), sizeof(ClassWord));
    }
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        std::memset(p, kPattern, size);
        std::memcpy(p, &ClassWord, sizeof(ClassWord));
        Kept = p;
        KeptSize = size;
    }
    void MouseUp(int32_t, int32_t) override {
        Parent()->RemoveChildren();
        FreedInItsHandler = Kept != nullptr;
    }
    void Click() override { ++Clicks; } // touches nothing of the object

    static bool KeptUntouched() {
        const auto* bytes = static_cast<const unsigned char*>(Kept);
        for (std::size_t i = sizeof(ClassWord); i < KeptSize; ++i) {
            if (bytes[i] != kPattern) {
                return false;
            }
        }
        return true;
    }
    static void FreeKept() {
        ::operator delete(Kept);
        Kept = nullptr;
    }

    static inline void* Kept = nullptr;
    static inline int Clicks = 0;
    static inline bool FreedInItsHandler = false;

private:
    static constexpr unsigned char kPattern = 0xA5;
    static inline void* ClassWord = nullptr;
    static inline std::size_t KeptSize = 0;
};

TEST_F(RendererInput, MouseUpThatFreesItsElementEndsTheEvent) {
    List->Add<TSelfFreeingRow>(0); // over row 0
    TSelfFreeingRow::Clicks = 0;
    Send(kPointerDown, 100, 160);
    Send(kPointerUp, 100, 160);
    ASSERT_NE(TSelfFreeingRow::Kept, nullptr);        // freed by the end of the event
    EXPECT_FALSE(TSelfFreeingRow::FreedInItsHandler); // and not before it
    EXPECT_EQ(List->ChildCount(), 0);
    EXPECT_EQ(TSelfFreeingRow::Clicks, 0);
    EXPECT_TRUE(TSelfFreeingRow::KeptUntouched()); // nothing written after the free
    EXPECT_EQ(AppObject->Window().Router().PressOwner(), nullptr);
    TSelfFreeingRow::FreeKept();
}

// A tree that loses the element holding the capture (a page rebuilt under the stylus)
// leaves the window pointing at nothing of it: the next event goes down the tree.
TEST_F(RendererInput, RemovedCapturedListLeavesNoCaptureBehind) {
    Send(kPointerDown, 100, 160);
    ASSERT_EQ(AppObject->Window().Router().Captured(), List);
    ASSERT_EQ(AppObject->Window().Router().PressOwner(), List->Child(0));
    Root->RemoveChildren();
    List = nullptr;
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    EXPECT_EQ(AppObject->Window().Router().PressOwner(), nullptr);
    int rootMoves = 0;
    Root->OnMouseMove = [&](TRendererBase*, int32_t, int32_t) { ++rootMoves; };
    Send(kPointerMove, 100, 200);
    EXPECT_EQ(rootMoves, 1);
}

TEST_F(RendererInput, CaptureLossEndsTheDrag) {
    Send(kPointerDown, 100, 400);
    Send(kPointerMove, 100, 300);
    ASSERT_EQ(AppObject->Window().Router().Captured(), List);
    SendMessageW(AppObject->Window().Handle(), WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    EXPECT_FALSE(List->Scroller()->Dragging());
}

} // namespace

// A popup as the configurator has one: a clipping frame away from the window's corner,
// a list inside it whose rows take their taps themselves. Driven by posted messages,
// moves without MK_LBUTTON as well, as a test driver sends them.
TEST_F(RendererInput, PostedDragScrollsAListOfTappableRowsInAClippingPopup) {
    auto* popup = Root->Add<TRenderer>(40, 200, 400, 300, "");
    popup->SetClipChildren(true);
    auto* list = popup->Add<TRenderer>(16, 40, 368, 240, 0, 0, 368, 7 * 80, "");
    int clicks = 0;
    for (int i = 0; i < 7; ++i) {
        auto* row = list->Add<TRenderer>(0, i * 80, 368, 80, "");
        row->SetInputMode(TInputMode::Tap);
        row->OnClick = [&clicks](TRendererBase*) { ++clicks; };
    }
    HWND window = AppObject->Window().Handle();
    const int32_t x = 40 + 16 + 100;
    const int32_t y = 200 + 40 + 200;
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PumpMessages();
    EXPECT_EQ(AppObject->Window().Router().Captured(), list);
    for (int32_t travel = 20; travel <= 120; travel += 20) {
        TDrivenTime::Advance(100); // slow: no flick
        PostMessageW(window, WM_MOUSEMOVE, travel % 40 == 0 ? MK_LBUTTON : 0,
                     MAKELPARAM(x, y - travel));
    }
    PumpMessages();
    EXPECT_EQ(list->Scroller()->Offset().y, 120);
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y - 120));
    PumpMessages();
    EXPECT_EQ(clicks, 0); // a drag is no tap of a row
    EXPECT_EQ(AppObject->Window().Router().Captured(), nullptr);
    EXPECT_EQ(list->Scroller()->Offset().y, 120); // within range: it stays
}
