// Invalidation reaching a real window.
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

class RendererInvalidation : public ::testing::Test {
protected:
    void SetUp() override {
        AppObject = MakeFullScreenApp();
        ASSERT_NE(AppObject->Window().Handle(), nullptr);
        Window = AppObject->Window().Handle();
        PumpMessages();
        UpdateWindow(Window);
        ValidateRect(Window, nullptr);
    }
    bool HasUpdate() {
        RECT r{};
        return GetUpdateRect(Window, &r, FALSE) != FALSE;
    }
    // The window's update region equals the given rectangles' union.
    bool UpdateIs(std::initializer_list<RECT> rects) {
        HRGN expected = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : rects) {
            HRGN part = CreateRectRgnIndirect(&r);
            CombineRgn(expected, expected, part, RGN_OR);
            DeleteObject(part);
        }
        HRGN actual = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(Window, actual, FALSE);
        bool same = EqualRgn(expected, actual) != FALSE;
        DeleteObject(expected);
        DeleteObject(actual);
        return same;
    }

    TOwnedApp<TRendererApp> AppObject;
    HWND Window = nullptr;
};

TEST_F(RendererInvalidation, TwoInsideAnUpdateBecomeOneRegionAtTheEnd) {
    TRendererBase* root = AppObject->Window().Root();
    auto* a = root->Add<TRenderer>(10, 10, 20, 20, "");
    auto* b = root->Add<TRenderer>(100, 200, 30, 40, "");
    ValidateRect(Window, nullptr);
    {
        const TUpdateBatch batch(root->Host());
        a->Invalidate();
        b->Invalidate();
        EXPECT_FALSE(HasUpdate()); // nothing reached the window yet
    }
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}, RECT{100, 200, 130, 240}}));
}

TEST_F(RendererInvalidation, NestedUpdatesWaitForTheOutermost) {
    TRendererBase* root = AppObject->Window().Root();
    auto* a = root->Add<TRenderer>(10, 10, 20, 20, "");
    ValidateRect(Window, nullptr);
    {
        const TUpdateBatch outer(root->Host());
        {
            const TUpdateBatch inner(a->Host()); // the batch of a's window, the root's
            a->Invalidate();
        }
        EXPECT_FALSE(HasUpdate());
        EXPECT_TRUE(AppObject->Window().Collecting());
    }
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}}));
    EXPECT_FALSE(AppObject->Window().Collecting()); // every batch is over
    ValidateRect(Window, nullptr);
    a->Invalidate();
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}}));
}

TEST_F(RendererInvalidation, NestedUpdateKeepsWhatTheOuterOneCollected) {
    TRendererBase* root = AppObject->Window().Root();
    auto* a = root->Add<TRenderer>(10, 10, 20, 20, "");
    auto* b = root->Add<TRenderer>(100, 200, 30, 40, "");
    ValidateRect(Window, nullptr);
    {
        const TUpdateBatch outer(root->Host());
        a->Invalidate();
        {
            const TUpdateBatch inner(root->Host());
            b->Invalidate();
        }
        EXPECT_FALSE(HasUpdate());
    }
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}, RECT{100, 200, 130, 240}}));
}

TEST_F(RendererInvalidation, OutsideAnUpdateEachReachesTheWindowAtOnce) {
    TRendererBase* root = AppObject->Window().Root();
    auto* a = root->Add<TRenderer>(10, 10, 20, 20, "");
    ValidateRect(Window, nullptr);
    a->Invalidate();
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}}));
}

struct MoveCase {
    const char* name;
    void (*change)(TRendererBase* e);
    RECT newPlace;
};

// Readable case names in the test list.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererMoveInvalidation : public RendererInvalidation,
                                 public ::testing::WithParamInterface<MoveCase> {};

// Both the place the element leaves and the one it takes are redrawn.
TEST_P(RendererMoveInvalidation, OldAndNewRectangles) {
    auto* box = AppObject->Window().Root()->Add<TRenderer>(10, 10, 20, 20, "");
    ValidateRect(Window, nullptr);
    GetParam().change(box);
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 30, 30}, GetParam().newPlace}));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererMoveInvalidation,
    ::testing::Values(MoveCase{"Left", [](TRendererBase* e) { e->SetBounds(100, 10, 20, 20); },
                               RECT{100, 10, 120, 30}},
                      MoveCase{"Top", [](TRendererBase* e) { e->SetBounds(10, 200, 20, 20); },
                               RECT{10, 200, 30, 220}},
                      MoveCase{"Narrower", [](TRendererBase* e) { e->SetBounds(10, 10, 5, 20); },
                               RECT{10, 10, 15, 30}},
                      MoveCase{"Lower", [](TRendererBase* e) { e->SetBounds(10, 10, 20, 5); },
                               RECT{10, 10, 30, 15}},
                      MoveCase{"Bounds", [](TRendererBase* e) { e->SetBounds(300, 400, 10, 10); },
                               RECT{300, 400, 310, 410}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

struct SameValueCase {
    const char* name;
    void (*apply)(TRendererBase* e);
};

// Readable case names in the test list.
void PrintTo(const SameValueCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererSameValue : public RendererInvalidation,
                          public ::testing::WithParamInterface<SameValueCase> {};

// A verb given what the element has already redraws nothing.
TEST_P(RendererSameValue, InvalidatesNothing) {
    auto* box = AppObject->Window().Root()->Add<TRenderer>(10, 10, 20, 20, "");
    box->SetBackground(TBackground::Fill(kRopWhiteness));
    ValidateRect(Window, nullptr);
    GetParam().apply(box);
    EXPECT_FALSE(HasUpdate());
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererSameValue,
    ::testing::Values(
        SameValueCase{"Visible", [](TRendererBase* e) { e->SetVisible(true); }},
        SameValueCase{"Opacity", [](TRendererBase* e) { e->SetOpacity(255); }},
        SameValueCase{"Clip", [](TRendererBase* e) { e->SetClipChildren(false); }},
        SameValueCase{"Fixed", [](TRendererBase* e) { e->SetFixedInScroll(false); }},
        SameValueCase{"Background",
                      [](TRendererBase* e) { e->SetBackground(TBackground::Fill(kRopWhiteness)); }},
        SameValueCase{"Bounds", [](TRendererBase* e) { e->SetBounds(10, 10, 20, 20); }},
        SameValueCase{"Relayout", [](TRendererBase* e) { e->Relayout(); }}),
    [](const ::testing::TestParamInfo<SameValueCase>& info) { return info.param.name; });

// The text and check-button elements redraw when their state changes, and only then.
TEST_F(RendererInvalidation, TextAndButtonRedrawOnlyForANewState) {
    TRendererBase* root = AppObject->Window().Root();
    auto* text = root->Add<TRendererText>(10, 10, 100, 30, L"Fast", RTextFormat{-22, 0xFFFFFF});
    auto* button = root->Add<TRendererCheckButton>(10, 100, 50, 50, true, "", "");
    ValidateRect(Window, nullptr);
    text->SetText(L"Fast");
    text->SetFormat(RTextFormat{-22, 0xFFFFFF});
    button->SetChecked(true);
    EXPECT_FALSE(HasUpdate());
    text->SetText(L"Slow");
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 110, 40}}));
    ValidateRect(Window, nullptr);
    text->SetFormat(RTextFormat{-22, 0x000000FF});
    EXPECT_TRUE(UpdateIs({RECT{10, 10, 110, 40}}));
    ValidateRect(Window, nullptr);
    button->SetChecked(false);
    EXPECT_TRUE(UpdateIs({RECT{10, 100, 60, 150}}));
}

TEST_F(RendererInvalidation, ChildOfAScrolledParentLandsAtItsPositionMinusTheScroll) {
    TRendererBase* root = AppObject->Window().Root();
    auto* list = root->Add<TRenderer>(0, 100, 200, 200, 0, 150, 200, 600, "");
    auto* row = list->Add<TRenderer>(0, 200, 200, 50, "");
    ValidateRect(Window, nullptr);
    row->Invalidate();
    EXPECT_TRUE(UpdateIs({RECT{0, 150, 200, 200}}));
}

TEST_F(RendererInvalidation, ChildFixedInAScrolledParentDoesNotScroll) {
    TRendererBase* root = AppObject->Window().Root();
    auto* list = root->Add<TRenderer>(0, 100, 200, 200, 0, 150, 200, 600, "");
    auto* badge = list->Add<TRenderer>(10, 10, 20, 20, "");
    badge->SetFixedInScroll(true);
    ValidateRect(Window, nullptr);
    badge->Invalidate();
    EXPECT_TRUE(UpdateIs({RECT{10, 110, 30, 130}}));
}

TEST_F(RendererInvalidation, PaintingAnAnimationSchedulesTheNextPaint) {
    TDrivenTime time;
    TDrivenTime::Set(5000);
    TRendererBase* root = AppObject->Window().Root();
    auto* list = root->Add<TRenderer>(0, 0, 200, 200, 0, 0, 200, 600, "");
    // Pulled 100 past its top and let go slowly: it settles back.
    AppObject->Window().Pointer(kPointerDown, 100, 50);
    AppObject->Window().Pointer(kPointerMove, 100, 150);
    UpdateWindow(Window);
    ASSERT_FALSE(HasUpdate());
    TDrivenTime::Advance(1000);
    AppObject->Window().Pointer(kPointerUp, 100, 150);
    ASSERT_TRUE(list->Scroller()->Animating());
    EXPECT_TRUE(HasUpdate()) << "the animation asks for the paint that moves it";
    UpdateWindow(Window); // one paint: the animation moves and asks for another
    EXPECT_TRUE(HasUpdate());
    EXPECT_EQ(list->Scroller()->Offset().y, -100);
    TDrivenTime::Advance(125);
    UpdateWindow(Window);
    EXPECT_EQ(list->Scroller()->Offset().y, -50);
    TDrivenTime::Advance(200);
    UpdateWindow(Window); // ended: at its target
    EXPECT_EQ(list->Scroller()->Offset().y, 0);
    EXPECT_FALSE(list->Scroller()->Animating());
    EXPECT_FALSE(HasUpdate()); // and then painting stops
}

TEST_F(RendererInvalidation, WindowShowsTheRootsPaintingAfterAPaint) {
    TRendererBase* root = AppObject->Window().Root();
    auto* box = root->Add<TRenderer>(0, 0, 50, 50, "");
    box->SetBackground(TBackground::Fill(kRopWhiteness));
    UpdateWindow(Window);
    HDC dc = GetDC(Window);
    COLORREF inside = GetPixel(dc, 10, 10);
    COLORREF outside = GetPixel(dc, 100, 100);
    ReleaseDC(Window, dc);
    EXPECT_EQ(inside, RGB(255, 255, 255));
    EXPECT_EQ(outside, RGB(0, 0, 0));
}

} // namespace
