// The skin's own label font: each glyph is a few round-capped strokes on a
// grid with the baseline at 0, cap height 10 and x-height 7 (y grows down).
// It holds the letters the skin's labels use.
#pragma once

#include <string>
#include <vector>

#include "art_shapes.h"

class TStrokeFont {
public:
    TStrokeFont();

    // Width in pixels of text drawn with the given cap height.
    float MeasureText(const std::string& text, float capHeight, float weight) const;
    // The text as one shape, its baseline starting at (x, baseline).
    TDistance TextShape(const std::string& text, float x, float baseline, float capHeight,
                        float weight) const;

private:
    struct RGlyph {
        char Code;
        float Advance;
        std::vector<std::vector<RPoint>> Strokes;
    };
    const RGlyph* Find(char code) const;

    std::vector<RGlyph> FGlyphs;
};
