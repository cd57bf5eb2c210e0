// A word-wrapped text in its rectangle.
#pragma once

#include "renderer/renderer_base.h"

#include <cstdint>
#include <string>

enum class TTextAlign { Left, Centre };
enum class TTextWeight { Regular, Bold };
// Where the wrapped lines sit in the rectangle's height.
enum class TTextPlace { Top, Middle };

// How a text is drawn.
struct RTextFormat {
    // As in a logical font (negative: character height).
    int32_t FontHeight = 0;
    // A colour value.
    uint32_t Color = 0;
    TTextAlign Align = TTextAlign::Left;
    TTextWeight Weight = TTextWeight::Regular;
    TTextPlace Place = TTextPlace::Top;

    bool operator==(const RTextFormat& other) const {
        return FontHeight == other.FontHeight && Color == other.Color && Align == other.Align &&
               Weight == other.Weight && Place == other.Place;
    }
};

class TRendererText : public TRenderer {
public:
    // The background is left unfilled.
    TRendererText(TParent parent, int32_t left, int32_t top, int32_t width, int32_t height,
                  const std::wstring& text, const RTextFormat& format);

    const std::wstring& Text() const { return Content; }
    const RTextFormat& Format() const { return Look; }
    void SetText(const std::wstring& text);
    void SetFormat(const RTextFormat& format);

    // Leaves its font selected in dc (the paint pass gives dc its own back at the end).
    void Paint(HDC dc, const RECT& rect) override;
    bool DrawsOnlyWhatItInvalidates() const override;

private:
    std::wstring Content;
    RTextFormat Look;
};
