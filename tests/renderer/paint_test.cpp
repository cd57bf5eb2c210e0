// The paint pass against real GDI pixels: a root without a window paints onto an
// RGB565 bitmap that the test reads back.
#include "renderer/renderer_base.h"
#include "renderer/rgb565_blend.h"
#include "../support/bitmap_helpers.h"
#include "../support/bmp_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

class RendererPainting : public ::testing::Test {
protected:
    RendererPainting()
        : Root(std::make_unique<TRenderer>(nullptr, 0, 0, 100, 100, "")), Surface(100, 100) {
        Surface.Fill(RGB(0, 0, 255)); // anything the pass leaves alone stays blue
    }
    void Paint() { PaintOnto(Root.get(), Surface); }

    std::unique_ptr<TRenderer> Root;
    TSurface Surface;
};

TEST_F(RendererPainting, RootFillsItsBackgroundBlack) {
    Paint();
    EXPECT_EQ(Surface.Pixel(0, 0), kBlack565);
    EXPECT_EQ(Surface.Pixel(99, 99), kBlack565);
}

TEST_F(RendererPainting, WhitenessFillsWhite) {
    auto* box = Root->Add<TRenderer>(10, 10, 20, 20, "");
    box->SetBackground(TBackground::Fill(kRopWhiteness));
    Paint();
    EXPECT_EQ(Surface.Pixel(10, 10), kWhite565);
    EXPECT_EQ(Surface.Pixel(29, 29), kWhite565);
    EXPECT_EQ(Surface.Pixel(30, 30), kBlack565);
    EXPECT_EQ(Surface.Pixel(9, 10), kBlack565);
}

// A bitmap that tells when it is freed.
class TNotedBitmap : public TGdiBitmap {
public:
    explicit TNotedBitmap(bool& freed) : Freed(freed) {}
    ~TNotedBitmap() override { Freed = true; }

private:
    bool& Freed;
};

// An element given the background it owns once more, to fit it otherwise, keeps it.
TEST_F(RendererPainting, OwnedBackgroundGivenAgainWithAnotherFitStaysHeld) {
    auto* box = Root->Add<TRenderer>(0, 0, 40, 40, "");
    bool freed = false;
    TOwned<TGdiBitmap> image(new TNotedBitmap(freed));
    TBmpFixture red;
    red.Width = 20;
    red.Height = 20;
    red.Pixel = [](int32_t, int32_t) { return 0xFF0000u; };
    ASSERT_TRUE(image->LoadFromStream(StreamOf(EncodeBmp(red)).get()));
    image->SetPixelFormat(kPf565);
    TGdiBitmap* held = image.get();
    box->SetBackground(TBackground::Image(std::move(image), TBackgroundFit::AsIs));
    box->SetBackground(TBackground::Image(held, TBackgroundFit::Fitted));
    EXPECT_FALSE(freed);
    EXPECT_EQ(box->Background().Decoded(), held);
    Paint();
    EXPECT_EQ(Surface.Pixel(39, 39), kRed565); // stretched over the whole box
    Root.reset();
    EXPECT_TRUE(freed);
}

TEST_F(RendererPainting, ChildDrawingStaysInsideItsParent) {
    auto* frame = Root->Add<TRenderer>(10, 10, 40, 40, "");
    // Starts inside the frame and reaches beyond it.
    auto* inner = frame->Add<TFillElement>(20, 20, 60, 60, RGB(255, 0, 0));
    inner->SetClipChildren(true);
    Paint();
    EXPECT_EQ(Surface.Pixel(30, 30), kRed565);
    EXPECT_EQ(Surface.Pixel(49, 49), kRed565);
    EXPECT_EQ(Surface.Pixel(50, 50), kBlack565); // outside the frame
    EXPECT_EQ(Surface.Pixel(60, 40), kBlack565);
}

struct ClipCase {
    bool clip;
    uint16_t outside; // pixel just outside the element
};

// Readable case names in the test list.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << (c.clip ? "Clipped" : "Unclipped");
}

class RendererClipChildrenPainting : public RendererPainting,
                                     public ::testing::WithParamInterface<ClipCase> {};

TEST_P(RendererClipChildrenPainting, OwnDrawingBeyondTheRectangle) {
    auto* spill = Root->Add<TFillElement>(40, 40, 20, 20, RGB(255, 0, 0), 10);
    spill->SetClipChildren(GetParam().clip);
    Paint();
    EXPECT_EQ(Surface.Pixel(45, 45), kRed565);
    EXPECT_EQ(Surface.Pixel(35, 35), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(Renderer, RendererClipChildrenPainting,
                         ::testing::Values(ClipCase{true, kBlack565}, ClipCase{false, kRed565}));

TEST_F(RendererPainting, NestedClipKeepsTheOuterOne) {
    auto* outer = Root->Add<TFillElement>(20, 20, 40, 40, RGB(0, 255, 0), 10);
    outer->SetClipChildren(true);
    auto* inner = outer->Add<TFillElement>(5, 5, 10, 10, RGB(255, 0, 0), 2);
    inner->SetClipChildren(true);
    // A later sibling inside the outer element, whose drawing spills out of it.
    auto* later = outer->Add<TFillElement>(30, 30, 10, 10, RGB(255, 0, 0), 8);
    later->SetClipChildren(false);
    Paint();
    EXPECT_EQ(Surface.Pixel(26, 26), kRed565);
    EXPECT_EQ(Surface.Pixel(24, 24), kGreen565); // the inner clip held
    EXPECT_EQ(Surface.Pixel(65, 65), kBlack565); // the outer clip still held afterwards
}

struct HiddenCase {
    const char* name;
    bool visible;
    uint8_t opacity;
    uint16_t expected;
};

// Readable case names in the test list.
void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererHiddenPainting : public RendererPainting,
                               public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(RendererHiddenPainting, OnlyVisibleOpaqueElementsPaint) {
    auto* box = Root->Add<TFillElement>(10, 10, 20, 20, RGB(255, 0, 0));
    box->SetVisible(GetParam().visible);
    box->SetOpacity(GetParam().opacity);
    Paint();
    EXPECT_EQ(Surface.Pixel(15, 15), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererHiddenPainting,
    ::testing::Values(HiddenCase{"Shown", true, 255, kRed565},
                      HiddenCase{"OpacityZero", true, 0, kBlack565},
                      HiddenCase{"Hidden", false, 255, kBlack565},
                      // Only scrollable elements blend; others paint as they are.
                      HiddenCase{"HalfOpaquePlain", true, 128, kRed565}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return info.param.name; });

// A list of three 100-high bands: red, green, blue.
TRenderer* AddBandList(TRendererBase* parent, int32_t scrollY) {
    auto* list = parent->Add<TRenderer>(0, 0, 100, 100, 0, scrollY, 100, 300, "");
    list->Add<TFillElement>(0, 0, 100, 100, RGB(255, 0, 0));
    list->Add<TFillElement>(0, 100, 100, 100, RGB(0, 255, 0));
    list->Add<TFillElement>(0, 200, 100, 100, RGB(0, 0, 255));
    return list;
}

TEST_F(RendererPainting, ScrolledListShowsItsContentAtTheScrollPosition) {
    AddBandList(Root.get(), 150);
    Paint();
    EXPECT_EQ(Surface.Pixel(10, 10), kGreen565); // content y 160
    EXPECT_EQ(Surface.Pixel(10, 49), kGreen565);
    EXPECT_EQ(Surface.Pixel(10, 50), kBlue565); // content y 200
    EXPECT_EQ(Surface.Pixel(10, 99), kBlue565);
}

// An opaque list draws straight onto its parent's surface: what its content draws
// beyond the list stays inside it, and what is painted after the list is not clipped.
TEST_F(RendererPainting, OpaqueListContentStaysInsideTheListAndLaterSiblingsPaint) {
    auto* list = Root->Add<TRenderer>(20, 20, 40, 40, 0, 10, 40, 80, "");
    list->Add<TFillElement>(0, 0, 40, 80, RGB(255, 0, 0), 30); // spills far beyond the list
    Root->Add<TFillElement>(70, 70, 10, 10, RGB(0, 255, 0));
    Paint();
    EXPECT_EQ(Surface.Pixel(30, 30), kRed565);
    EXPECT_EQ(Surface.Pixel(20, 20), kRed565);
    for (POINT outside : {POINT{19, 30}, POINT{30, 19}, POINT{60, 30}, POINT{30, 60}}) {
        EXPECT_EQ(Surface.Pixel(outside.x, outside.y), kBlack565) << outside.x << "," << outside.y;
    }
    EXPECT_EQ(Surface.Pixel(75, 75), kGreen565);
}

TEST_F(RendererPainting, FixedChildStaysPutWhileTheContentScrolls) {
    auto* list = AddBandList(Root.get(), 150);
    auto* badge = list->Add<TRenderer>(40, 0, 10, 10, "");
    badge->SetFixedInScroll(true);
    badge->SetBackground(TBackground::Fill(kRopWhiteness));
    Paint();
    EXPECT_EQ(Surface.Pixel(45, 5), kWhite565);
    EXPECT_EQ(badge->Left(), 40); // put back after painting
    EXPECT_EQ(badge->Top(), 0);
}

struct ScrolledBackgroundCase {
    const char* name;
    bool image;
};

// Readable case names in the test list.
void PrintTo(const ScrolledBackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererScrolledBackground : public RendererPainting,
                                   public ::testing::WithParamInterface<ScrolledBackgroundCase> {};

// The background stays fixed to the list's frame while its content scrolls.
TEST_P(RendererScrolledBackground, StaysInTheFrame) {
    auto* list = Root->Add<TRenderer>(0, 0, 100, 100, 0, 60, 100, 300, "");
    TOwned<TGdiBitmap> image;
    if (GetParam().image) {
        // Red above, green below: the image turned on its side.
        image = NewDibBitmap(100, 100, kPf565);
        HDC dc = image->Canvas()->Handle();
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        const RECT top = {0, 0, 100, 50};
        const RECT bottom = {0, 50, 100, 100};
        FillRect(dc, &top, red);
        FillRect(dc, &bottom, green);
        DeleteObject(red);
        DeleteObject(green);
        list->SetBackground(TBackground::Image(image.get()));
    } else {
        list->SetBackground(TBackground::Fill(kRopWhiteness));
    }
    Paint();
    const uint16_t upper = GetParam().image ? kRed565 : kWhite565;
    const uint16_t lower = GetParam().image ? kGreen565 : kWhite565;
    EXPECT_EQ(Surface.Pixel(10, 0), upper);
    EXPECT_EQ(Surface.Pixel(10, 49), upper);
    EXPECT_EQ(Surface.Pixel(10, 50), lower);
    EXPECT_EQ(Surface.Pixel(10, 99), lower);
    list->SetBackground(TBackground());
}

INSTANTIATE_TEST_SUITE_P(Renderer, RendererScrolledBackground,
                         ::testing::Values(ScrolledBackgroundCase{"Image", true},
                                           ScrolledBackgroundCase{"Fill", false}),
                         [](const ::testing::TestParamInfo<ScrolledBackgroundCase>& info) {
                             return info.param.name;
                         });

TEST_F(RendererPainting, ListTwiceItsHeightShowsAnIndicatorHalfItsHeight) {
    auto* list = Root->Add<TRenderer>(0, 0, 100, 100, 0, 0, 100, 200, "");
    list->Add<TFillElement>(0, 0, 100, 200, RGB(255, 0, 0));
    Paint();
    // Vertical indicator: x 96..98, y 1 .. 49 (half of 100, from max(1, 0)).
    EXPECT_EQ(Surface.Pixel(97, 1), kWhite565);
    EXPECT_EQ(Surface.Pixel(97, 49), kWhite565);
    EXPECT_EQ(Surface.Pixel(97, 50), kRed565);
    EXPECT_EQ(Surface.Pixel(95, 20), kRed565);
    EXPECT_EQ(Surface.Pixel(99, 20), kRed565);
    EXPECT_EQ(Surface.Pixel(97, 0), kRed565);
}

TEST_F(RendererPainting, IndicatorFollowsTheScrollAndTurnsBlackOnWhite) {
    auto* list = Root->Add<TRenderer>(0, 0, 100, 100, 0, 100, 100, 200, "");
    list->SetBackground(TBackground::Fill(kRopWhiteness));
    Paint();
    // pos 50, length 50, limited to height - 2.
    EXPECT_EQ(Surface.Pixel(97, 49), kWhite565);
    EXPECT_EQ(Surface.Pixel(97, 50), kBlack565);
    EXPECT_EQ(Surface.Pixel(97, 97), kBlack565);
    EXPECT_EQ(Surface.Pixel(97, 98), kWhite565);
}

TEST_F(RendererPainting, NoIndicatorWhenTheContentFits) {
    auto* list = Root->Add<TRenderer>(0, 0, 100, 100, 0, 0, 100, 100, "");
    list->Add<TFillElement>(0, 0, 100, 100, RGB(255, 0, 0));
    Paint();
    for (int y = 0; y < 100; y += 7) {
        EXPECT_EQ(Surface.Pixel(97, y), kRed565) << "y " << y;
    }
}

TEST_F(RendererPainting, HalfOpaqueListBlendsOntoWhatLiesBehind) {
    Root->SetBackground(TBackground());
    auto* back = Root->Add<TFillElement>(0, 0, 100, 100, RGB(255, 0, 0));
    (void)back;
    // An odd width: the last column is blended as well.
    auto* list = Root->Add<TRenderer>(10, 10, 33, 20, 0, 0, 33, 20, "");
    list->Add<TFillElement>(0, 0, 33, 20, RGB(0, 0, 255));
    list->SetOpacity(128);
    Paint();
    // a = 32, b = 31: ((0x001F * 32 + 0xF800 * 31) >> 6) & 0xF81F = 0x780F.
    EXPECT_EQ(Surface.Pixel(10, 10), 0x780F);
    EXPECT_EQ(Surface.Pixel(42, 29), 0x780F);
    EXPECT_EQ(Surface.Pixel(43, 29), kRed565);
    EXPECT_EQ(Surface.Pixel(9, 10), kRed565);
}

TEST_F(RendererPainting, BlendedListInsideAPaintedParentLandsAtItsPlace) {
    auto* panel = Root->Add<TFillElement>(20, 30, 60, 60, RGB(0, 255, 0));
    auto* list = panel->Add<TRenderer>(10, 10, 20, 20, 0, 0, 20, 20, "");
    list->Add<TFillElement>(0, 0, 20, 20, RGB(255, 255, 255));
    list->SetOpacity(200);
    Paint();
    uint16_t expected = BlendPixel565(kWhite565, kGreen565, BlendWeight(200));
    EXPECT_EQ(Surface.Pixel(30, 40), expected);
    EXPECT_EQ(Surface.Pixel(49, 59), expected);
    EXPECT_EQ(Surface.Pixel(50, 60), kGreen565);
}

struct BlendCase {
    uint16_t src;
    uint16_t dst;
    uint8_t opacity;
    uint16_t expected;
};

// Readable case names in the test list.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << std::hex << std::showbase << "src " << c.src << " dst " << c.dst << std::dec
        << " opacity " << int(c.opacity);
}

class RendererBlendFormula : public ::testing::TestWithParam<BlendCase> {};

TEST_P(RendererBlendFormula, PixelPairsAndOddTail) {
    const BlendCase& c = GetParam();
    uint16_t src[3] = {c.src, c.src, c.src};
    uint16_t dst[3] = {c.dst, c.dst, c.dst};
    BlendRow565(src, dst, 3, c.opacity);
    for (uint16_t d : dst) {
        EXPECT_EQ(d, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererBlendFormula,
    ::testing::Values(BlendCase{0x001F, 0xF800, 128, 0x780F},
                      // Opacity 255: a = 63, b = 0; 0xFFFF becomes 0xF7DE (>> 6 of × 63).
                      BlendCase{0xFFFF, 0x0000, 255, 0xF7DE},
                      // Opacity 3: a = 0, only the destination, scaled by 63/64.
                      BlendCase{0x0000, 0xFFFF, 3, 0xF7DE},
                      BlendCase{0x07E0, 0x0000, 128, 0x03E0}));

TEST(RendererBlendWeights, FromOpacity) {
    EXPECT_EQ(BlendWeight(0), 0u);
    EXPECT_EQ(BlendWeight(128), 32u);
    EXPECT_EQ(BlendWeight(255), 63u);
}

// A scrolled list keeps its drawing in a cache of its own: a change inside it shows at the
// next paint, not the drawing of the one before.
TEST_F(RendererPainting, ChangeInsideAListShowsAtTheNextPaint) {
    auto* list = AddBandList(Root.get(), 0);
    auto* box = list->Add<TRenderer>(0, 0, 10, 10, "");
    box->SetBackground(TBackground::Fill());
    Paint();
    EXPECT_EQ(Surface.Pixel(5, 5), kBlack565);
    box->SetBackground(TBackground::Fill(kRopWhiteness));
    Paint();
    EXPECT_EQ(Surface.Pixel(5, 5), kWhite565);
}

// The root's background is left out only under a child that sets every pixel of a band
// across it; under any other it shows. Each band that must not count is taller than the
// last: the tallest that counts is left out.
TEST_F(RendererPainting, BackgroundShowsUnderEveryChildThatDoesNotCoverIt) {
    Root->SetBackground(TBackground::Fill(kRopWhiteness));
    Root->Add<TRenderer>(0, 0, 100, 10, ""); // nothing of its own
    Root->Add<TRenderer>(0, 10, 100, 10, "")->SetBackground(TBackground::Fill());
    Root->Add<TRenderer>(10, 20, 80, 20, "")->SetBackground(TBackground::Fill());
    auto* hidden = Root->Add<TRenderer>(0, 40, 100, 25, "");
    hidden->SetBackground(TBackground::Fill());
    hidden->SetVisible(false);
    auto* blended = Root->Add<TRenderer>(0, 65, 100, 35, 0, 0, 100, 35, "");
    blended->SetBackground(TBackground::Fill());
    blended->SetOpacity(128);
    Paint();
    EXPECT_EQ(Surface.Pixel(50, 5), kWhite565);
    EXPECT_EQ(Surface.Pixel(50, 15), kBlack565);
    EXPECT_EQ(Surface.Pixel(5, 30), kWhite565);
    EXPECT_EQ(Surface.Pixel(50, 30), kBlack565);
    EXPECT_EQ(Surface.Pixel(50, 50), kWhite565);
    // a = 32, b = 31: ((0 * 32 + 0xF81F * 31) >> 6) & 0xF81F | (0x07E0 * 31 >> 6) & 0x07E0.
    EXPECT_EQ(Surface.Pixel(50, 80), 0x7BCF);
}

TEST_F(RendererPainting, OnlyTheGivenRectangleIsDrawn) {
    auto* box = Root->Add<TRenderer>(0, 0, 100, 100, "");
    box->SetBackground(TBackground::Fill(kRopWhiteness));
    HDC dc = Surface.DC();
    TPaintPass().Paint(*Root, dc, RECT{0, 0, 50, 50}, Surface.Bitmap.get());
    EXPECT_EQ(Surface.Pixel(10, 10), kWhite565);
    EXPECT_EQ(Surface.Pixel(60, 60), kBlue565); // the surface's own fill
}

} // namespace
