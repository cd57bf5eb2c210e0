// The text, repeat-image and check-button elements, painted onto real bitmaps.
#include "renderer/font_cache.h"
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_repeat_image.h"
#include "renderer/renderer_text.h"
#include "support/gdi_scope.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Rows of the surface that hold a pixel of the given colour inside the box.
struct InkRows {
    int first = -1;
    int last = -1;
    int count = 0;
};

InkRows FindInk(TSurface& s, RECT box, uint16_t colour) {
    InkRows rows;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (s.Pixel(x, y) == colour) {
                if (rows.first < 0) {
                    rows.first = y;
                }
                rows.last = y;
                ++rows.count;
                break;
            }
        }
    }
    return rows;
}

class RendererElements : public ::testing::Test {
protected:
    RendererElements() : Root(Window.CreateRoot(0, 0, 200, 120, "")), Surface(200, 120) {}
    void Paint() { PaintOnto(Root, Surface); }
    // A window object without a window: the tree's fonts, and no invalidation to send.
    TRendererWindow Window;
    TRenderer* Root;
    TSurface Surface;
};

TEST_F(RendererElements, TextDrawsInItsColourInsideItsRectangle) {
    Root->Add<TRendererText>(10, 10, 150, 40, L"Quessor",
                             RTextFormat{-22, 0x00FFFFFF, TTextAlign::Left, TTextWeight::Bold});
    Paint();
    InkRows inside = FindInk(Surface, RECT{10, 10, 160, 50}, kWhite565);
    EXPECT_GT(inside.count, 5);
    InkRows outside = FindInk(Surface, RECT{0, 60, 200, 120}, kWhite565);
    EXPECT_EQ(outside.count, 0);
}

TEST_F(RendererElements, LongTextWrapsOntoMoreRows) {
    auto* oneLine = Root->Add<TRendererText>(0, 0, 200, 60, L"short", RTextFormat{-16, 0x00FFFFFF});
    Paint();
    InkRows single = FindInk(Surface, RECT{0, 0, 200, 60}, kWhite565);
    oneLine->SetText(L"a text that is far too long to fit on one line of this box");
    Surface.Fill(RGB(0, 0, 0));
    Paint();
    InkRows wrapped = FindInk(Surface, RECT{0, 0, 200, 60}, kWhite565);
    EXPECT_GT(wrapped.last - wrapped.first, (single.last - single.first) + 8);
}

TEST_F(RendererElements, VerticalCentreMovesTheLinesToTheMiddle) {
    auto* text = Root->Add<TRendererText>(
        0, 0, 200, 100, L"Donate!",
        RTextFormat{-20, 0x00FFFFFF, TTextAlign::Centre, TTextWeight::Bold});
    Paint();
    InkRows top = FindInk(Surface, RECT{0, 0, 200, 100}, kWhite565);
    RTextFormat centred = text->Format();
    centred.Place = TTextPlace::Middle;
    text->SetFormat(centred);
    Surface.Fill(RGB(0, 0, 0));
    Paint();
    InkRows middle = FindInk(Surface, RECT{0, 0, 200, 100}, kWhite565);
    ASSERT_GE(top.first, 0);
    EXPECT_LT(top.last, 30);
    int centre = (middle.first + middle.last) / 2;
    EXPECT_NEAR(centre, 50, 8);
}

TEST_F(RendererElements, TextWithAWhiteFillShowsDarkLetters) {
    auto* text = Root->Add<TRendererText>(
        0, 0, 120, 40, L"Donate",
        RTextFormat{-20, 0x00000000, TTextAlign::Centre, TTextWeight::Bold});
    text->SetBackground(TBackground::Fill(kRopWhiteness));
    Paint();
    EXPECT_EQ(Surface.Pixel(1, 1), kWhite565);
    EXPECT_GT(FindInk(Surface, RECT{0, 0, 120, 40}, kBlack565).count, 3);
}

// A text drawn after texts of other fonts is drawn in its own, and the pass gives the
// surface its own font back, also after texts drawn through a blended list's cache.
TEST_F(RendererElements, EachTextInItsOwnFontAndTheSurfaceKeepsItsOwn) {
    const RECT lastBox = {0, 60, 200, 120};
    TSurface expected(200, 120);
    expected.Fill(RGB(0, 0, 0));
    {
        const TSelection font(expected.DC(), Window.Fonts().Get(-16, false));
        SetBkMode(expected.DC(), TRANSPARENT);
        SetTextColor(expected.DC(), 0x00FFFFFF);
        RECT box = lastBox;
        DrawTextW(expected.DC(), L"Frame time", -1, &box, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    }
    auto* list = Root->Add<TRenderer>(0, 0, 200, 60, 0, 0, 200, 120, "");
    list->SetOpacity(128);
    list->Add<TRendererText>(0, 0, 200, 30, L"Smooth",
                             RTextFormat{-22, 0x00FFFFFF, TTextAlign::Left, TTextWeight::Bold});
    Root->Add<TRendererText>(0, 30, 200, 30, L"Fast", RTextFormat{-26, 0x00FFFFFF});
    Root->Add<TRendererText>(0, 60, 200, 60, L"Frame time", RTextFormat{-16, 0x00FFFFFF});
    const HGDIOBJ own = GetCurrentObject(Surface.DC(), OBJ_FONT);
    Paint();
    EXPECT_EQ(Surface.Pixels(lastBox), expected.Pixels(lastBox));
    EXPECT_EQ(GetCurrentObject(Surface.DC(), OBJ_FONT), own);
}

// A text drawn as TRendererText draws, of a class of its own: no drawing of it is kept,
// so a tree of these shows what painting draws directly.
class TDirectText : public TRendererText {
public:
    using TRendererText::TRendererText;
};

// The same tree twice: a scrolled list of boxes with texts, over stripes that do not
// scroll. In one the boxes are kept as drawings, in the other they are drawn each time.
class RendererKeptDrawings : public ::testing::Test {
protected:
    RendererKeptDrawings()
        : Stripes(TwoColourImage(200, 120, RGB(20, 30, 50), RGB(60, 20, 20))),
          BoxImage(TwoColourImage(180, 40, RGB(90, 90, 90), RGB(0, 60, 160))), Kept(200, 120),
          Direct(200, 120) {
        Build<TRendererText>(KeptWindow, KeptList, KeptTexts);
        Build<TDirectText>(DirectWindow, DirectList, DirectTexts);
    }
    template <class T>
    void Build(TRendererWindow& window, TRenderer*& list, std::vector<TRendererText*>& texts) {
        TRenderer* root = window.CreateRoot(0, 0, 200, 120, "");
        list = root->Add<TRenderer>(0, 10, 200, 100, 0, 0, 200, 300, "");
        list->SetBackground(TBackground::Image(Stripes.get()));
        for (int i = 0; i < 6; ++i) {
            auto* row = list->Add<TRenderer>(0, i * 50, 200, 50, "");
            row->Add<T>(4, 0, 190, 12, L"Application", RTextFormat{-11, 0x00FFFFFF});
            auto* box = row->Add<TRenderer>(10, 12, 180, 36, "");
            box->SetBackground(TBackground::Image(BoxImage.get()));
            texts.push_back(box->Add<T>(8, 4, 160, 28, L"Fast " + std::to_wstring(i),
                                        RTextFormat{-20, 0x00FFFFFF}));
        }
    }
    // Both trees painted, each by a pass that lives as long as the test.
    void Paint() {
        KeptPass.Paint(*KeptWindow.Root(), Kept.DC(), KeptWindow.Root()->LocalBounds(),
                       Kept.Bitmap.get());
        DirectPass.Paint(*DirectWindow.Root(), Direct.DC(), DirectWindow.Root()->LocalBounds(),
                         Direct.Bitmap.get());
    }
    template <class F> void Change(F change) {
        change(KeptList, KeptTexts);
        change(DirectList, DirectTexts);
    }

    const RECT All = {0, 0, 200, 120};
    TOwned<TGdiBitmap> Stripes;
    TOwned<TGdiBitmap> BoxImage;
    TRendererWindow KeptWindow;
    TRendererWindow DirectWindow;
    TRenderer* KeptList = nullptr;
    TRenderer* DirectList = nullptr;
    std::vector<TRendererText*> KeptTexts;
    std::vector<TRendererText*> DirectTexts;
    TPaintPass KeptPass;
    TPaintPass DirectPass;
    TSurface Kept;
    TSurface Direct;
};

// A box's drawing is kept and shows what drawing it would, at every scroll position,
// partly hidden at the list's edges, and after each change inside it (boxes 1 and 2 are
// shown from the second step on).
TEST_F(RendererKeptDrawings, ShowWhatDrawingShowsAndFollowTheirChanges) {
    using TTexts = std::vector<TRendererText*>;
    const std::vector<std::pair<const char*, std::function<void(TRenderer*, TTexts&)>>> steps = {
        {"first paint", [](TRenderer*, TTexts&) {}},
        {"scrolled", [](TRenderer* list, TTexts&) { list->Scroller()->ScrollTo(0, 37); }},
        {"text changed",
         [](TRenderer*, TTexts& texts) {
             texts[1]->SetText(L"Smooth");
             texts[2]->SetFormat(RTextFormat{-16, 0x000000FF});
         }},
        {"text hidden", [](TRenderer*, TTexts& texts) { texts[1]->SetVisible(false); }},
        {"children added",
         [](TRenderer*, TTexts& texts) {
             texts[2]
                 ->Parent()
                 ->Add<TRenderer>(150, 4, 20, 20, "")
                 ->SetBackground(TBackground::Fill(kRopWhiteness));
             texts[1]->Parent()->Add<TRenderer>(); // made without bounds: it invalidates nothing
         }},
        {"box moved",
         [](TRenderer*, TTexts& texts) { texts[2]->Parent()->SetBounds(0, 14, 190, 34); }},
        {"box narrowed under its text",
         [](TRenderer*, TTexts& texts) { texts[2]->Parent()->SetBounds(10, 12, 30, 36); }},
        {"scrolled on", [](TRenderer* list, TTexts&) { list->Scroller()->ScrollTo(0, 131); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        Change(step);
        Paint();
        EXPECT_EQ(Kept.Pixels(All), Direct.Pixels(All));
        EXPECT_GT(KeptPass.KeptBytes(), 0u);
        EXPECT_EQ(DirectPass.KeptBytes(), 0u);
    }
}

// A box beyond the budget is drawn each time; one that leaves the tree gives its bytes back.
TEST_F(RendererKeptDrawings, StayWithinTheirBudgetAndGoWithTheirElements) {
    Paint();
    const size_t held = KeptPass.KeptBytes();
    EXPECT_LE(held, TPaintPass::kKeptBytes);
    KeptPass.Forget(*KeptList);
    EXPECT_EQ(KeptPass.KeptBytes(), 0u);
    auto* huge = KeptWindow.Root()->Add<TRenderer>(0, 0, 1000, 600, "");
    huge->SetBackground(TBackground::Fill(kRopWhiteness));
    huge->Add<TRendererText>(0, 0, 100, 30, L"Fast", RTextFormat{-20, 0x00000000});
    Paint();
    EXPECT_EQ(KeptPass.KeptBytes(), held); // the list's boxes again, not the huge one
}

TEST(RendererFontCache, OneFontPerHeightAndWeight) {
    TFontCache fonts;
    HFONT a = fonts.Get(-22, false);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(fonts.Get(-22, false), a);
    EXPECT_NE(fonts.Get(-22, true), a);
    EXPECT_NE(fonts.Get(-26, false), a);
    EXPECT_EQ(fonts.Count(), 3u);
}

TEST_F(RendererElements, TextsShareTheFontsOfTheirTree) {
    Root->Add<TRendererText>(0, 0, 100, 30, L"a", RTextFormat{-22, 0xFFFFFF});
    Root->Add<TRendererText>(0, 30, 100, 30, L"b", RTextFormat{-22, 0xFFFFFF});
    Root->Add<TRendererText>(0, 60, 100, 30, L"c",
                             RTextFormat{-22, 0xFFFFFF, TTextAlign::Left, TTextWeight::Bold});
    Paint();
    EXPECT_EQ(Window.Fonts().Count(), 2u);
}

TEST_F(RendererElements, CheckButtonFitsItsImageToItsRectangle) {
    // An image twice the element's size, as the skin is on a low-resolution screen.
    auto* button = Root->Add<TRendererCheckButton>(10, 10, 40, 20, false, "", "");
    button->SetImages(
        TOwned<TGdiBitmap>(TwoColourImage(80, 40, RGB(255, 0, 0), RGB(0, 255, 0))),
        TOwned<TGdiBitmap>(TwoColourImage(80, 40, RGB(0, 0, 255), RGB(255, 255, 255))));
    Paint();
    EXPECT_EQ(Surface.Pixel(12, 20), kRed565);
    EXPECT_EQ(Surface.Pixel(47, 20), kGreen565);
    EXPECT_EQ(Surface.Pixel(52, 20), kBlack565); // nothing beyond the element
    button->SetChecked(true);
    Paint();
    EXPECT_EQ(Surface.Pixel(12, 20), kBlue565);
    EXPECT_EQ(Surface.Pixel(47, 20), kWhite565);
}

TEST_F(RendererElements, CheckButtonReportsATapWithoutToggling) {
    auto* button = Root->Add<TRendererCheckButton>(0, 0, 40, 20, true, "", "");
    int clicks = 0;
    button->OnClick = [&](TRendererBase*) { ++clicks; };
    Window.Router().Deliver(*button, kPointerDown, 5, 5);
    Window.Router().Deliver(*button, kPointerUp, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->Checked());
}

TEST_F(RendererElements, BackgroundCheckButtonTogglesAndShowsItsImageBehindChildren) {
    auto* button = Root->Add<TRendererBackgroundCheckButton>(0, 0, 40, 20, false, "", "");
    button->SetImages(TOwned<TGdiBitmap>(TwoColourImage(40, 20, RGB(255, 0, 0), RGB(255, 0, 0))),
                      TOwned<TGdiBitmap>(TwoColourImage(40, 20, RGB(0, 255, 0), RGB(0, 255, 0))));
    button->SetChecked(false);
    button->Add<TFillElement>(30, 0, 10, 20, RGB(255, 255, 255));
    bool seen = true;
    button->OnClick = [&](TRendererBase* b) {
        seen = static_cast<TRendererCheckButton*>(b)->Checked();
    };
    Paint();
    EXPECT_EQ(Surface.Pixel(5, 5), kRed565);
    EXPECT_EQ(Surface.Pixel(35, 5), kWhite565);
    Window.Router().Deliver(*button, kPointerDown, 5, 5);
    Window.Router().Deliver(*button, kPointerUp, 5, 5);
    EXPECT_TRUE(button->Checked());
    EXPECT_TRUE(seen); // toggled before the handler ran
    Paint();
    EXPECT_EQ(Surface.Pixel(5, 5), kGreen565);
}

TEST_F(RendererElements, RepeatImageTilesAlongItsDirection) {
    // A 20x40 tile, shown 10 high: each tile becomes 5 wide.
    auto* strip = Root->Add<TRendererRepeatImage>(0, 100, 200, 10, "", kRepeatHorizontal);
    strip->SetImage(TOwned<TGdiBitmap>(TwoColourImage(20, 40, RGB(255, 0, 0), RGB(0, 255, 0))));
    Paint();
    EXPECT_EQ(Surface.Pixel(1, 105), kRed565);
    EXPECT_EQ(Surface.Pixel(3, 105), kGreen565);
    EXPECT_EQ(Surface.Pixel(196, 105), kRed565);
    EXPECT_EQ(Surface.Pixel(198, 105), kGreen565);
    EXPECT_EQ(Surface.Pixel(5, 99), kBlack565);
}

TEST_F(RendererElements, RepeatImageVertically) {
    auto* column = Root->Add<TRendererRepeatImage>(0, 0, 20, 120, "", kRepeatVertical);
    column->SetImage(TOwned<TGdiBitmap>(TwoColourImage(20, 30, RGB(255, 0, 0), RGB(0, 255, 0))));
    Paint();
    for (int y = 5; y < 120; y += 30) {
        EXPECT_EQ(Surface.Pixel(2, y), kRed565) << y;
        EXPECT_EQ(Surface.Pixel(17, y), kGreen565) << y;
    }
    EXPECT_EQ(Surface.Pixel(25, 5), kBlack565);
}

TEST_F(RendererElements, ElementsWithoutImagesPaintNothing) {
    Root->Add<TRendererRepeatImage>(0, 0, 50, 50, "", kRepeatBoth);
    Root->Add<TRendererCheckButton>(50, 0, 50, 50, false, "", "");
    Paint();
    EXPECT_EQ(Surface.Pixel(10, 10), kBlack565);
    EXPECT_EQ(Surface.Pixel(60, 10), kBlack565);
}

} // namespace
