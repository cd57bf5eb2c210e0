/*
 * Scores how far a part of a captured screen is from what should be drawn there, by drawing the
 * expected content into a GDI bitmap and comparing pixel by pixel. Text is reduced to two yes/no
 * masks, images to a mean channel difference. Both read their bitmap through Pixels32, whose
 * 0x00RRGGBB values have the same form as a screenshot's. Lower scores are better, and an input
 * that cannot be compared gets the worst one.
 */
#include "screen_checks.h"

#include "renderer/fitted_image.h"

#include <cstdlib>
#include <vector>

namespace {

// The interface face of the configurator's texts.
const wchar_t kFaceName[] = L"Tahoma";
// A screen pixel belongs to the text when every channel is this close to its colour.
constexpr int kInkDistance = 64;

// The bitmap must not be selected into a DC here, as GetDIBits requires; both callers select the
// old one back first. If the read fails, the pixels stay 0, which is black.
std::vector<uint32_t> Pixels32(HDC dc, HBITMAP bitmap, int32_t width, int32_t height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, so row y starts at y * width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    for (uint32_t& p : pixels) {
        p &= 0x00FFFFFF;
    }
    return pixels;
}

int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

bool NearColour(uint32_t pixel, uint32_t color) {
    for (int shift : {0, 8, 16}) {
        // Against 0xFF a channel of 192 is 63 away and passes, 191 is 64 away and fails.
        if (std::abs(Channel(pixel, shift) - Channel(color, shift)) >= kInkDistance) {
            return false;
        }
    }
    return true;
}

// The text drawn white on black in a rectangle of that size, as the text element does.
std::vector<uint32_t> DrawReference(int32_t width, int32_t height, const std::wstring& text,
                                    const RTextStyle& style) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT box{0, 0, width, height};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    LOGFONTW lf{};
    lf.lfHeight = style.FontHeight;
    lf.lfWeight = style.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, kFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const UINT format = DT_WORDBREAK | DT_NOPREFIX | (style.Centred ? DT_CENTER : DT_LEFT);
    // DT_VCENTER works only for single lines, so wrapped text is measured and moved by hand: 16
    // high in a box of 40 starts at 12. Text taller than the box starts at 0.
    if (style.VerticalCentre) {
        RECT measure = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, format | DT_CALCRECT);
        if (measure.bottom - measure.top < height) {
            box.top = (height - (measure.bottom - measure.top)) / 2;
        }
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    std::vector<uint32_t> pixels = Pixels32(dc, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

// The share of pixels in either mask that are in just one of them. With 100 expected, 90 seen and
// 80 in both, either is 110 and differ 30, which gives 0.27.
double TextMismatch(const RScreenShot& shot, const RECT& rect, const std::wstring& text,
                    const RTextStyle& style) {
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return 1.0;
    }
    const std::vector<uint32_t> reference = DrawReference(width, height, text, style);
    int64_t either = 0;
    int64_t differ = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const bool expected = Channel(reference[static_cast<size_t>(y) * width + x], 8) > 128;
            const bool seen = NearColour(shot.At(rect.left + x, rect.top + y), style.Color);
            either += (expected || seen) ? 1 : 0;
            differ += (expected != seen) ? 1 : 0;
        }
    }
    // Two empty masks count as a match, so empty text matches where its colour is absent.
    return either == 0 ? 0.0 : static_cast<double>(differ) / static_cast<double>(either);
}

double ImageDifference(const RScreenShot& shot, const RECT& rect, TKRVXSkinLoader& skin,
                       const std::string& name, double fromX, double toX) {
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    TOwned<TGdiBitmap> image = skin.GetImage(name);
    if (!image || width <= 0 || height <= 0) {
        return 255.0;
    }
    // Set before the fitting, so the stretch works from 16-bit colours.
    image->SetPixelFormat(kPf565);
    TGdiBitmap* source = image.get();
    TOwned<TGdiBitmap> fitted;
    if (source->Width() != width || source->Height() != height) {
        fitted = StretchImage(source, width, height);
        source = fitted.get();
    }
    if (source == nullptr) {
        return 255.0;
    }
    TGdiCanvas* canvas = source->Canvas();
    if (canvas == nullptr) {
        return 255.0;
    }
    HDC screen = GetDC(nullptr);
    HDC copyDC = CreateCompatibleDC(screen);
    HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(copyDC, copy);
    BitBlt(copyDC, 0, 0, width, height, canvas->Handle(), 0, 0, SRCCOPY);
    SelectObject(copyDC, old);
    const std::vector<uint32_t> pixels = Pixels32(copyDC, copy, width, height);
    DeleteObject(copy);
    DeleteDC(copyDC);
    ReleaseDC(nullptr, screen);
    // Fractions must lie in 0..1 to stay within the row. Parts 0 to 0.5 and 0.5 to 1 share no
    // column: at width 101 both cut at 50.
    const int32_t x0 = static_cast<int32_t>(width * fromX);
    const int32_t x1 = static_cast<int32_t>(width * toX);
    int64_t total = 0;
    int64_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint32_t a = pixels[static_cast<size_t>(y) * width + x];
            const uint32_t b = shot.At(rect.left + x, rect.top + y);
            for (int shift : {0, 8, 16}) {
                total += std::abs(Channel(a, shift) - Channel(b, shift));
            }
            count += 3;
        }
    }
    // A part without columns scores as a full mismatch instead of dividing by zero.
    return count == 0 ? 255.0 : static_cast<double>(total) / static_cast<double>(count);
}
