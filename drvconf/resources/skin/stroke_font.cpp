#include "stroke_font.h"

namespace {

// Space between letters, in grid units.
constexpr float kLetterGap = 1.7f;

std::vector<RPoint> Line(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

std::vector<RPoint> Join(std::vector<RPoint> a, const std::vector<RPoint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TStrokeFont::TStrokeFont() {
    FGlyphs = {
        {'H', 6, {Line(0, -10, 0, 0), Line(6, -10, 6, 0), Line(0, -5, 6, -5)}},
        {'S', 6, {Join(Arc(3, -7.5f, 3, 2.5f, -25, -270), Arc(3, -2.5f, 3, 2.5f, -90, 155))}},
        {'o', 6, {Arc(3, -3.5f, 3, 3.5f, 0, 360, 40)}},
        {'m',
         9,
         {Line(0, -7, 0, 0),
          Join(Arc(2.25f, -4.75f, 2.25f, 2.25f, 180, 360), Line(4.5f, -4.75f, 4.5f, 0)),
          Join(Arc(6.75f, -4.75f, 2.25f, 2.25f, 180, 360), Line(9, -4.75f, 9, 0))}},
        {'e', 6, {Join(Line(0.2f, -3.5f, 6, -3.5f), Arc(3, -3.5f, 3, 3.5f, 0, -315, 36))}},
        {'t',
         4.5f,
         {Join(Line(1.6f, -9.5f, 1.6f, -1.6f), Arc(3.2f, -1.6f, 1.6f, 1.6f, 180, 90)),
          Line(0, -7, 4.2f, -7)}},
        {'i', 0, {Line(0, -7, 0, 0), {{0, -9.7f}}}},
        {'n', 6, {Line(0, -7, 0, 0), Join(Arc(3, -4, 3, 3, 180, 360), Line(6, -4, 6, 0))}},
        {'g',
         6,
         {Arc(3, -3.5f, 3, 3.5f, 0, 360, 40),
          Join(Line(6, -7, 6, 1.2f), Arc(3, 1.2f, 3, 2.3f, 0, 150))}},
        {'s',
         5,
         {Join(Arc(2.5f, -5.25f, 2.5f, 1.75f, -25, -270),
               Arc(2.5f, -1.75f, 2.5f, 1.75f, -90, 155))}},
    };
}

const TStrokeFont::RGlyph* TStrokeFont::Find(char code) const {
    for (const RGlyph& g : FGlyphs)
        if (g.Code == code)
            return &g;
    return nullptr;
}

float TStrokeFont::MeasureText(const std::string& text, float capHeight, float weight) const {
    float scale = capHeight / 10.0f, width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const RGlyph* g = Find(text[i]);
        width += (g ? g->Advance : 4.0f) * scale;
        if (i + 1 < text.size())
            width += kLetterGap * scale + weight;
    }
    return width + weight;
}

TDistance TStrokeFont::TextShape(const std::string& text, float x, float baseline, float capHeight,
                                 float weight) const {
    float scale = capHeight / 10.0f;
    std::vector<std::vector<RPoint>> strokes;
    float pen = x + weight / 2;
    for (char c : text) {
        const RGlyph* g = Find(c);
        if (g)
            for (const auto& stroke : g->Strokes) {
                std::vector<RPoint> placed;
                for (const RPoint& p : stroke)
                    placed.push_back({pen + p.X * scale, baseline + p.Y * scale});
                strokes.push_back(std::move(placed));
            }
        pen += (g ? g->Advance : 4.0f) * scale + kLetterGap * scale + weight;
    }
    return [strokes, weight](float px, float py) {
        float d = 1e9f;
        for (const auto& s : strokes) {
            if (s.size() == 1)
                d = std::min(d, std::hypot(px - s[0].X, py - s[0].Y));
            for (size_t i = 0; i + 1 < s.size(); ++i)
                d = std::min(d, SegmentDistance(px, py, s[i], s[i + 1]));
        }
        return d - weight / 2;
    };
}
