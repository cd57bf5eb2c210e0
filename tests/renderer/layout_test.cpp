// Layout of children when an element's size changes, and the tree's basics.
#include "renderer/renderer_base.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

struct AnchorCase {
    const char* name;
    uint32_t anchors;
    RECT parentChange; // new parent bounds (left, top, width, height) from 200x100
    RECT expected;     // child's new (left, top, width, height) from (20, 10, 40, 30)
};

// Readable case names in the test list.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererAnchorLayout : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RendererAnchorLayout, ChildFollowsItsAnchors) {
    const AnchorCase& c = GetParam();
    auto parent = std::make_unique<TRenderer>(nullptr, 0, 0, 200, 100, "");
    auto* child = parent->Add<TRenderer>(20, 10, 40, 30, "");
    child->SetAnchors(c.anchors);
    parent->SetBounds(c.parentChange.left, c.parentChange.top, c.parentChange.right,
                      c.parentChange.bottom);
    EXPECT_EQ(child->Left(), c.expected.left);
    EXPECT_EQ(child->Top(), c.expected.top);
    EXPECT_EQ(child->Width(), c.expected.right);
    EXPECT_EQ(child->Height(), c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererAnchorLayout,
    ::testing::Values(
        AnchorCase{"LeftTopKeepsPlace", 0x0C, {0, 0, 260, 140}, {20, 10, 40, 30}},
        AnchorCase{"LeftTopRightGrowsWithWidth", 0x1C, {0, 0, 260, 140}, {20, 10, 100, 30}},
        AnchorCase{"AllSidesGrowsBothWays", 0x3C, {0, 0, 260, 140}, {20, 10, 100, 70}},
        AnchorCase{"RightOnlyMovesWithRightEdge", 0x18, {0, 0, 260, 140}, {80, 10, 40, 30}},
        AnchorCase{"BottomOnlyMovesWithBottomEdge", 0x24, {0, 0, 260, 140}, {20, 50, 40, 30}},
        AnchorCase{"CentreXAndTopStaysCentred", 0x09, {0, 0, 260, 140}, {110, 10, 40, 30}},
        AnchorCase{"CentreBoth", 0x03, {0, 0, 261, 141}, {110, 55, 40, 30}},
        AnchorCase{"NoBitsMovesByHalf", 0x00, {0, 0, 205, 105}, {22, 12, 40, 30}},
        AnchorCase{"NoBitsShrinkTruncatesTowardZero", 0x00, {0, 0, 195, 95}, {18, 8, 40, 30}},
        AnchorCase{"ParentMoveAloneMovesNothing", 0x00, {50, 60, 200, 100}, {20, 10, 40, 30}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(RendererLayout, ParentTakesTheNewBoundsAndTellsOnResize) {
    auto parent = std::make_unique<TRenderer>(nullptr, 0, 0, 200, 100, "");
    WINDOWPOS seenOld{};
    WINDOWPOS seenNew{};
    int calls = 0;
    parent->OnResize = [&](TRendererBase*, const WINDOWPOS& o, const WINDOWPOS& n) {
        seenOld = o;
        seenNew = n;
        ++calls;
    };
    parent->SetBounds(5, 6, 70, 80);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenOld.cx, 200);
    EXPECT_EQ(seenNew.x, 5);
    EXPECT_EQ(parent->Left(), 5);
    EXPECT_EQ(parent->Top(), 6);
    EXPECT_EQ(parent->Width(), 70);
    EXPECT_EQ(parent->Height(), 80);
}

TEST(RendererLayout, GrandchildrenFollowTheirParentsChange) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 200, 100, "");
    auto* row = root->Add<TRenderer>(0, 0, 200, 50, "");
    row->SetAnchors(0x1C);
    auto* tail = row->Add<TRenderer>(150, 0, 50, 50, "");
    tail->SetAnchors(0x18); // right, top
    root->SetBounds(0, 0, 300, 100);
    EXPECT_EQ(row->Width(), 300);
    EXPECT_EQ(tail->Left(), 250);
}

TEST(RendererLayout, AutoContentSizeNeverBelowOwnSize) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 300, 300, "");
    auto* list = root->Add<TRenderer>(0, 0, 100, 100, 0, 0, 100, 100, "");
    list->Scroller()->SetFitsChildren(true);
    auto* small = list->Add<TRenderer>(0, 0, 30, 20, "");
    list->Relayout();
    EXPECT_EQ(list->Scroller()->ContentWidth(), 100);
    EXPECT_EQ(list->Scroller()->ContentHeight(), 100);

    auto* tall = list->Add<TRenderer>(10, 90, 30, 150, "");
    list->Relayout();
    EXPECT_EQ(list->Scroller()->ContentWidth(), 100);
    EXPECT_EQ(list->Scroller()->ContentHeight(), 240);

    tall->SetVisible(false); // hidden children do not count
    list->Relayout();
    EXPECT_EQ(list->Scroller()->ContentHeight(), 100);
    (void)small;
}

TEST(RendererLayout, ShrinkingAScrolledElementClampsItsScroll) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 300, 300, "");
    auto* list = root->Add<TRenderer>(0, 0, 100, 100, 0, 250, 100, 400, "");
    list->SetBounds(0, 0, 100, 200);
    EXPECT_EQ(list->Scroller()->Offset().y, 200);
}

TEST(RendererTree, BoundsWithoutANameFillOnlyTheRoot) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 100, 100, "");
    auto* child = root->Add<TRenderer>(0, 0, 10, 10, "");
    EXPECT_TRUE(root->Background().Painted());
    EXPECT_FALSE(child->Background().Painted());
    EXPECT_EQ(child->Background().Decoded(), nullptr);
}

TEST(RendererTree, ScrollableElementStoresTheScrollValues) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 100, 100, "");
    auto* list = root->Add<TRenderer>(1, 2, 50, 60, 3, 4, 70, 80, "");
    ASSERT_NE(list->Scroller(), nullptr);
    EXPECT_EQ(list->Scroller()->Offset().x, 3);
    EXPECT_EQ(list->Scroller()->Offset().y, 4);
    EXPECT_EQ(list->Scroller()->ContentWidth(), 70);
    EXPECT_EQ(list->Scroller()->ContentHeight(), 80);
    EXPECT_EQ(list->Left(), 1);
    EXPECT_EQ(list->Height(), 60);
}

TEST(RendererTree, ChildOutOfRangeIsNone) {
    auto root = std::make_unique<TRenderer>(nullptr, 0, 0, 100, 100, "");
    auto* a = root->Add<TRenderer>();
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(1), nullptr);
    EXPECT_EQ(root->Child(-1), nullptr);
    EXPECT_EQ(a->Parent(), root.get());
}

TEST(RendererTree, DefaultsOfANewElement) {
    TRenderer e(nullptr);
    EXPECT_EQ(e.Width(), 64);
    EXPECT_EQ(e.Height(), 64);
    EXPECT_EQ(e.Scroller(), nullptr); // its content is its own size
    EXPECT_EQ(e.Anchors(), 12u);
    EXPECT_EQ(e.Opacity(), 255);
    EXPECT_EQ(e.Background().Rop(), 0x42u);
    EXPECT_TRUE(e.Background().Painted());
    EXPECT_TRUE(e.Visible());
}

TEST(RendererTree, ScrollSettersClampIntoTheContent) {
    TRenderer list(nullptr, 0, 0, 100, 100, 0, 0, 100, 300, "");
    list.Scroller()->ScrollTo(0, 500);
    EXPECT_EQ(list.Scroller()->Offset().y, 200);
    list.Scroller()->ScrollTo(0, -5);
    EXPECT_EQ(list.Scroller()->Offset().y, 0);
    list.Scroller()->ScrollTo(0, 150);
    list.Scroller()->SetContentSize(100, 50); // never below the element
    EXPECT_EQ(list.Scroller()->ContentHeight(), 100);
    EXPECT_EQ(list.Scroller()->Offset().y, 0);
}

TEST(RendererTree, RemoveChildrenEmptiesTheList) {
    TRenderer root(nullptr, 0, 0, 100, 100, "");
    root.Add<TRenderer>();
    root.Add<TRenderer>();
    root.RemoveChildren();
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(RendererTree, BoundsHelpers) {
    TRenderer e(nullptr, 5, 6, 7, 8, "");
    RECT local = e.LocalBounds();
    RECT inParent = e.BoundsInParent();
    EXPECT_EQ(local.right, 7);
    EXPECT_EQ(inParent.left, 5);
    EXPECT_EQ(inParent.bottom, 14);
}

TEST(RendererTree, SetBoundsFromTheDefaultPlaceDoesNotOverflow) {
    TRenderer root(nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, "");
    auto* child = root.Add<TRenderer>(0, 0, 10, 10, "");
    child->SetAnchors(0);
    root.SetBounds(0, 0, 480, 800);
    EXPECT_EQ(root.Width(), 480);
}

} // namespace
