// Draws the default skin's images as BMP files into the folder given as the
// first argument; the build packs them into the skin file with skintool.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_image.h"
#include "art_shapes.h"
#include "stroke_font.h"

namespace {

// Palette of the dark theme.
const RColor kPage = Rgb(0x121722);     // page background
const RColor kPageDot = Rgb(0x1e2535);  // background dot grid
const RColor kPageGlow = Rgb(0x1b2a45); // light falling from the menu bar
const RColor kBarTop = Rgb(0x262e3d);   // menu bar gradient
const RColor kBarBottom = Rgb(0x191f2a);
const RColor kBarEdge = Rgb(0x0a0d13);   // line under the menu bar
const RColor kBarShine = Rgb(0x323b4d);  // top highlight of the menu bar
const RColor kIdle = Rgb(0x8592a8);      // icons and labels not selected
const RColor kAccentTop = Rgb(0x4a90ff); // selected button
const RColor kAccentBottom = Rgb(0x2558c8);
const RColor kAccentRim = Rgb(0x7fb2ff);
const RColor kWhite = Rgb(0xffffff);
const RColor kPanel = Rgb(0x1f2736); // popup frame
const RColor kPanelTop = Rgb(0x2b364a);
const RColor kPanelRim = Rgb(0x3a4963);
const RColor kInset = Rgb(0x0c1018);    // edge round the popup's option list
const RColor kBoxOnTop = Rgb(0x2b5296); // value box, chosen
const RColor kBoxOnBottom = Rgb(0x1d3a6e);
const RColor kBoxOnRim = Rgb(0x5b9cff);
const RColor kBoxOff = Rgb(0x1a202b); // value box, not chosen
const RColor kBoxOffRim = Rgb(0x364052);

// Sizes of the high-resolution skin.
constexpr int kButtonWidth = 160, kButtonHeight = 80;
constexpr int kFillLength = 16; // length of the menu fill pieces along their repeat
constexpr int kTile = 160;
constexpr int kDotSpacing = 20; // divides kTile, so the tiles join
constexpr int kPopupWidth = 448, kPopupTop = 86, kPopupMiddle = 86, kPopupBottom = 32;
constexpr int kPopupInset = 16; // the option list's left and right inset
constexpr float kPopupRadius = 16;
constexpr int kBoxWidth = 380, kBoxHeight = 40;

const TStrokeFont& Font() {
    static TStrokeFont font;
    return font;
}

TPaint VerticalGradient(const RColor& top, const RColor& bottom, float y0, float y1) {
    return [=](float, float y) {
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f));
    };
}

// The menu bar's own surface; identical rows in buttons and the horizontal fill.
void PaintMenuBar(TArtImage& image) {
    image.FillAll(VerticalGradient(kBarTop, kBarBottom, 0, kButtonHeight - 2));
    image.FillShape([](float, float y) { return std::fabs(y - 0.5f) - 0.5f; }, kBarShine);
    image.FillShape([](float, float y) { return std::fabs(y - (kButtonHeight - 1)) - 1.0f; },
                    kBarEdge);
}

TDistance HouseIcon(float cx, float top) {
    TDistance roof = Polygon({{cx - 25, top + 20}, {cx, top}, {cx + 25, top + 20}});
    TDistance roofBand =
        Subtract(roof, Polygon({{cx - 25, top + 28}, {cx, top + 8}, {cx + 25, top + 28}}));
    TDistance body = RoundRect(cx - 16, top + 19, cx + 16, top + 37, 2.5f);
    TDistance door = RoundRect(cx - 5, top + 25, cx + 5, top + 40, 2);
    TDistance chimney = RoundRect(cx + 10, top + 3, cx + 16, top + 14, 1);
    return Union(Union(roofBand, chimney), Subtract(body, door));
}

TDistance GearIcon(float cx, float cy) {
    TDistance gear = Circle(cx, cy, 12.5f);
    for (int k = 0; k < 8; ++k) {
        float a = float(k) * 3.14159265f / 4.0f;
        float ca = std::cos(a), sa = std::sin(a);
        TDistance tooth = [=](float x, float y) {
            float u = (x - cx) * ca + (y - cy) * sa - 15.0f; // along the spoke
            float v = -(x - cx) * sa + (y - cy) * ca;        // across it
            float qx = std::fabs(u) - 3.5f, qy = std::fabs(v) - 3.6f;
            return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                   std::min(std::max(qx, qy), 0.f) - 1.2f;
        };
        gear = Union(gear, tooth);
    }
    return Subtract(gear, Circle(cx, cy, 5.5f));
}

TArtImage MenuButton(const TDistance& icon, const std::string& label, bool selected) {
    TArtImage image(kButtonWidth, kButtonHeight, kBarBottom);
    PaintMenuBar(image);
    RColor ink = kIdle;
    if (selected) {
        TDistance pill = RoundRect(7, 6, kButtonWidth - 7, kButtonHeight - 7, 13);
        image.Glow(pill, kAccentTop, 7, 0.35f);
        image.FillShape(pill, VerticalGradient(kAccentTop, kAccentBottom, 6, kButtonHeight - 7));
        // A thin bright rim on the pill's upper edge.
        TDistance rim = Subtract(pill, RoundRect(7, 7.5f, kButtonWidth - 7, kButtonHeight - 7, 13));
        image.FillShape(rim, kAccentRim, 0.8f);
        ink = kWhite;
    }
    image.FillShape(icon, ink);
    const float cap = 13, weight = 2.6f;
    float width = Font().MeasureText(label, cap, weight);
    image.FillShape(Font().TextShape(label, (kButtonWidth - width) / 2, 66, cap, weight), ink);
    return image;
}

TPaint PageBackground(bool lit) {
    return [lit](float x, float y) {
        RColor c = kPage;
        if (lit) {
            float t = 1.0f - y / kTile;
            c = Mix(c, kPageGlow, t * t);
        }
        // Dots centred in each cell of the grid, soft edged.
        float dx = std::fmod(x, float(kDotSpacing)) - kDotSpacing / 2.0f;
        float dy = std::fmod(y, float(kDotSpacing)) - kDotSpacing / 2.0f;
        float coverage = std::clamp(1.6f - std::hypot(dx, dy), 0.f, 1.f);
        return Mix(c, kPageDot, coverage);
    };
}

TArtImage Background(bool top) {
    TArtImage image(kTile, kTile, kPage);
    image.FillAll(PageBackground(top));
    return image;
}

// One piece of the popup frame: the frame's rounded outline is cut at the
// piece's own top and bottom unless the piece ends the frame there.
TArtImage PopupPiece(int height, bool roundTop, bool roundBottom) {
    TArtImage image(kPopupWidth, height, kPage);
    image.FillAll(PageBackground(false));
    float top = roundTop ? 1 : -kPopupRadius * 2,
          bottom = roundBottom ? height - 1 : height + kPopupRadius * 2;
    TDistance outline = RoundRect(1, top, kPopupWidth - 1, bottom, kPopupRadius);
    TDistance inner = RoundRect(3, top + 2, kPopupWidth - 3, bottom - 2, kPopupRadius - 2);
    image.FillShape(outline, kPanelRim);
    if (roundTop)
        image.FillShape(inner, VerticalGradient(kPanelTop, kPanel, 0, float(height)));
    else
        image.FillShape(inner, kPanel);
    // The option list covers the middle; a dark edge round it makes it look sunk in.
    float listTop = roundTop ? kPopupTop - 2.0f : -10.0f;
    float listBottom = roundBottom ? 2.0f : height + 10.0f;
    TDistance listEdge =
        RoundRect(kPopupInset - 2, listTop, kPopupWidth - kPopupInset + 2, listBottom, 3);
    image.FillShape(listEdge, kInset);
    if (roundTop) {
        // A grip bar above the caption.
        image.FillShape(RoundRect(kPopupWidth / 2 - 28, 10, kPopupWidth / 2 + 28, 15, 2.5f),
                        kBoxOnRim);
    }
    return image;
}

TArtImage ValueBox(bool chosen) {
    TArtImage image(kBoxWidth, kBoxHeight, kPage);
    image.FillAll(PageBackground(false));
    TDistance outline = RoundRect(0.5f, 0.5f, kBoxWidth - 0.5f, kBoxHeight - 0.5f, 9);
    TDistance inner = RoundRect(2.5f, 2.5f, kBoxWidth - 2.5f, kBoxHeight - 2.5f, 7);
    image.FillShape(outline, chosen ? kBoxOnRim : kBoxOffRim);
    if (chosen) {
        image.FillShape(inner, VerticalGradient(kBoxOnTop, kBoxOnBottom, 2, kBoxHeight - 2));
        float cx = kBoxWidth - 24, cy = kBoxHeight / 2.0f;
        image.FillShape(Stroke({{cx - 6, cy - 3}, {cx, cy + 3}, {cx + 6, cy - 3}}, 2.8f), kWhite);
    } else {
        image.FillShape(inner, kBoxOff);
    }
    return image;
}

bool Save(const std::string& folder, const char* name, const TArtImage& image) {
    std::string path = folder + "\\" + name + ".bmp";
    if (image.SaveBmp(path))
        return true;
    std::fprintf(stderr, "skin_art: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_art OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    TDistance house = HouseIcon(kButtonWidth / 2.0f, 9);
    TDistance gear = GearIcon(kButtonWidth / 2.0f, 29);

    TArtImage fillHorizontal(kFillLength, kButtonHeight, kBarBottom);
    PaintMenuBar(fillHorizontal);
    TArtImage fillVertical(kButtonWidth, kFillLength, kBarBottom);

    bool ok = Save(out, "button-home", MenuButton(house, "Home", false)) &&
              Save(out, "button-home-selected", MenuButton(house, "Home", true)) &&
              Save(out, "button-settings", MenuButton(gear, "Settings", false)) &&
              Save(out, "button-settings-selected", MenuButton(gear, "Settings", true)) &&
              Save(out, "menu-fillout-horizontal", fillHorizontal) &&
              Save(out, "menu-fillout-vertical", fillVertical) &&
              Save(out, "background-top", Background(true)) &&
              Save(out, "background-middle", Background(false)) &&
              Save(out, "selectbox-top", PopupPiece(kPopupTop, true, false)) &&
              Save(out, "selectbox-middle", PopupPiece(kPopupMiddle, false, false)) &&
              Save(out, "selectbox-bottom", PopupPiece(kPopupBottom, false, true)) &&
              Save(out, "selbox-settings-enabled", ValueBox(true)) &&
              Save(out, "selbox-disabled", ValueBox(false));
    return ok ? 0 : 1;
}
