#include "renderer/renderer_text.h"

#include "renderer/element_host.h"
#include "renderer/font_cache.h"
#include "support/color_value.h"

#include <typeinfo>

TRendererText::TRendererText(TParent parent, int32_t left, int32_t top, int32_t width,
                             int32_t height, const std::wstring& text, const RTextFormat& format)
    : TRenderer(parent, left, top, width, height, ""), Content(text), Look(format) {}

void TRendererText::SetText(const std::wstring& text) {
    if (text != Content) {
        Content = text;
        Invalidate();
    }
}

void TRendererText::SetFormat(const RTextFormat& format) {
    if (!(format == Look)) {
        Look = format;
        Invalidate();
    }
}

bool TRendererText::DrawsOnlyWhatItInvalidates() const {
    // Its text and format, in fonts that never change; a system colour may change.
    return typeid(*this) == typeid(TRendererText) && (Look.Color & kSystemColorFlag) == 0;
}

void TRendererText::Paint(HDC dc, const RECT&) {
    if (Content.empty()) {
        return;
    }
    TElementHost* host = Host();
    TFontCache* fonts = host != nullptr ? &host->Fonts() : nullptr;
    HFONT font =
        fonts != nullptr ? fonts->Get(Look.FontHeight, Look.Weight == TTextWeight::Bold) : nullptr;
    // It stays selected for the next text: the paint pass puts the DC's own font back.
    if (font != nullptr && GetCurrentObject(dc, OBJ_FONT) != font) {
        SelectObject(dc, font);
    }
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, ResolveColor(Look.Color));
    UINT format =
        DT_WORDBREAK | DT_NOPREFIX | (Look.Align == TTextAlign::Centre ? DT_CENTER : DT_LEFT);
    RECT box = {0, 0, Width(), Height()};
    if (Look.Place == TTextPlace::Middle) {
        RECT measure = box;
        DrawTextW(dc, Content.c_str(), static_cast<int>(Content.size()), &measure,
                  format | DT_CALCRECT);
        int32_t textHeight = measure.bottom - measure.top;
        if (textHeight < Height()) {
            box.top = (Height() - textHeight) / 2;
        }
    }
    DrawTextW(dc, Content.c_str(), static_cast<int>(Content.size()), &box, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}
