// What a user would see, checked on a screen picture: a skin image at its place, a text
// at its place. Texts are compared as masks: the pixels of the text's colour on the
// screen against the same text drawn here with the same font in the same rectangle.
#pragma once

#include "screen_harness.h"
#include "skin/skin_loader.h"

#include <cstdint>
#include <string>

struct RTextStyle {
    int32_t FontHeight = 0;
    bool Bold = false;
    bool Centred = false;
    bool VerticalCentre = false;
    uint32_t Color = 0xFFFFFF; // 0xRRGGBB
};

// 0 for a perfect match, 1 when nothing agrees.
double TextMismatch(const RScreenShot& shot, const RECT& rect, const std::wstring& text,
                    const RTextStyle& style);
// Mean difference per colour channel (0..255) between the screen and the skin's image
// fitted to the rectangle, over the given part of the image (fractions of its width).
double ImageDifference(const RScreenShot& shot, const RECT& rect, TKRVXSkinLoader& skin,
                       const std::string& name, double fromX = 0.0, double toX = 1.0);

// Text matches this well or better when it is the text drawn there.
inline constexpr double kTextMatches = 0.35;
// An image matches when its mean channel difference is below this.
inline constexpr double kImageMatches = 8.0;
