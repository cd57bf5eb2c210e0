#include "renderer/renderer_text.h"

#include "renderer/font_cache.h"
#include "support/gdi_tool.h"

TRendererText::TRendererText(TRendererBase* parent, int32_t left, int32_t top, int32_t width,
                             int32_t height, const std::wstring& text, int32_t fontHeight,
                             uint32_t color, bool centered, bool bold,
                             const std::string& backgroundName)
    : TRenderer(parent, left, top, width, height, backgroundName), Text(text),
      FontHeight(fontHeight), Color(color), Centered(centered), Bold(bold) {}

void TRendererText::SetText(const std::wstring& text) {
    Text = text;
    Invalidate();
}

void TRendererText::SetFontHeight(int32_t height) {
    FontHeight = height;
    Invalidate();
}

void TRendererText::SetColor(uint32_t color) {
    Color = color;
    Invalidate();
}

void TRendererText::SetCentered(bool value) {
    Centered = value;
    Invalidate();
}

void TRendererText::SetBold(bool value) {
    Bold = value;
    Invalidate();
}

void TRendererText::SetVerticalCenter(bool value) {
    VerticalCenter = value;
    Invalidate();
}

void TRendererText::Paint(HDC dc, const RECT&) {
    if (Text.empty()) {
        return;
    }
    HFONT font = Fonts().Get(FontHeight, Bold);
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, ResolveColor(Color));
    UINT format = DT_WORDBREAK | DT_NOPREFIX | (Centered ? DT_CENTER : DT_LEFT);
    RECT box = {0, 0, Width, Height};
    if (VerticalCenter) {
        RECT measure = box;
        DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &measure, format | DT_CALCRECT);
        int32_t textHeight = measure.bottom - measure.top;
        if (textHeight < Height) {
            box.top = (Height - textHeight) / 2;
        }
    }
    DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &box, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
}
