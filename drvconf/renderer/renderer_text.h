// A word-wrapped text in its rectangle.
#pragma once

#include "renderer/renderer_base.h"

#include <cstdint>
#include <string>

class TRendererText : public TRenderer {
public:
    // fontHeight as in a logical font (negative: character height); color a colour
    // value. An empty background name leaves the background unfilled.
    TRendererText(TRendererBase* parent, int32_t left, int32_t top, int32_t width, int32_t height,
                  const std::wstring& text, int32_t fontHeight, uint32_t color, bool centered,
                  bool bold, const std::string& backgroundName);

    std::wstring Text;
    int32_t FontHeight = 0;
    uint32_t Color = 0;
    bool Centered = false;
    bool Bold = false;
    // The text option: the wrapped lines sit in the middle of the rectangle's height
    // instead of at its top.
    bool VerticalCenter = false;

    void SetText(const std::wstring& text);
    void SetFontHeight(int32_t height);
    void SetColor(uint32_t color);
    void SetCentered(bool value);
    void SetBold(bool value);
    void SetVerticalCenter(bool value);

    void Paint(HDC dc, const RECT& rect) override;
};
