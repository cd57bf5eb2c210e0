// Helpers of the renderer tests: driven time, pixel reading and small elements.
#pragma once

#include "renderer/renderer_app.h"
#include "renderer/paint_pass.h"
#include "renderer/renderer_base.h"
#include "renderer/tick_clock.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

// Time as the test says.
class TDrivenTime {
public:
    TDrivenTime() { Previous = SetTickSource(&TDrivenTime::Now); }
    ~TDrivenTime() { SetTickSource(Previous); }
    static void Set(uint32_t ms) { Current = ms; }
    static void Advance(uint32_t ms) { Current += ms; }

private:
    static uint32_t Now() { return Current; }
    static inline uint32_t Current = 1000;
    TTickSource Previous = nullptr;
};

// An RGB565 drawing surface.
struct TSurface {
    TSurface(int32_t width, int32_t height) : Bitmap(NewDibBitmap(width, height, kPf565)) {}
    HDC DC() { return Bitmap->Canvas()->Handle(); }
    uint16_t Pixel(int32_t x, int32_t y) {
        GdiFlush();
        return static_cast<const uint16_t*>(Bitmap->ScanLine(y))[x];
    }
    std::vector<uint16_t> Pixels(const RECT& box) {
        std::vector<uint16_t> pixels;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }
    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all = {0, 0, Bitmap->Width(), Bitmap->Height()};
        FillRect(DC(), &all, brush);
        DeleteObject(brush);
    }
    TOwned<TGdiBitmap> Bitmap;
};

inline constexpr uint16_t kRed565 = 0xF800;
inline constexpr uint16_t kGreen565 = 0x07E0;
inline constexpr uint16_t kBlue565 = 0x001F;
inline constexpr uint16_t kWhite565 = 0xFFFF;
inline constexpr uint16_t kBlack565 = 0x0000;

// Paints its whole rectangle (or more, to show clipping) in one colour.
class TFillElement : public TRenderer {
public:
    TFillElement(TParent parent, int32_t x, int32_t y, int32_t w, int32_t h, COLORREF color,
                 int32_t overflow = 0)
        : TRenderer(parent, x, y, w, h, ""), Color(color), Overflow(overflow) {}
    void Paint(HDC dc, const RECT&) override {
        HBRUSH brush = CreateSolidBrush(Color);
        RECT area = {-Overflow, -Overflow, Width() + Overflow, Height() + Overflow};
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    COLORREF Color;
    int32_t Overflow;
};

// Paints a root without a window onto a surface of its size, as its window would.
inline void PaintOnto(TRendererBase* root, TSurface& surface) {
    TPaintPass pass;
    pass.Paint(*root, surface.DC(), root->LocalBounds(), surface.Bitmap.get());
}

// A 5-6-5 image, left half `left`, right half `right`.
inline TOwned<TGdiBitmap> TwoColourImage(int32_t width, int32_t height, COLORREF left,
                                         COLORREF right) {
    TOwned<TGdiBitmap> image = NewDibBitmap(width, height, kPf565);
    HDC dc = image->Canvas()->Handle();
    HBRUSH a = CreateSolidBrush(left);
    HBRUSH b = CreateSolidBrush(right);
    RECT l = {0, 0, width / 2, height};
    RECT r = {width / 2, 0, width, height};
    FillRect(dc, &l, a);
    FillRect(dc, &r, b);
    DeleteObject(a);
    DeleteObject(b);
    return image;
}

// A window of the given names at the default place, with the OK button.
inline RAppWindow TestWindow(const wchar_t* title, const wchar_t* className, uint32_t style) {
    RAppWindow options;
    options.Title = title;
    options.ClassName = className;
    options.Style = style;
    options.OkButton = true;
    return options;
}

// Messages waiting for the window are handled (not the quit message). A window that
// keeps asking for paints (an animation on time that the test does not advance) is a
// failure, not a hang.
inline void PumpMessages() {
    constexpr int kMostMessages = 10000;
    MSG msg;
    for (int handled = 0; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++handled) {
        if (handled == kMostMessages) {
            ADD_FAILURE() << "messages keep coming: message " << msg.message;
            return;
        }
        if (msg.message == WM_QUIT) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A full-screen application on the virtual desktop. Input left in this thread's queue
// by an earlier window (Wine moves the mouse when a capture ends) goes to it at once,
// before the test's own messages.
inline TOwnedApp<TRendererApp> MakeFullScreenApp() {
    TOwnedApp<TRendererApp> app(new TRendererApp());
    RAppWindow options = TestWindow(L"RendererTest", L"QX_RENDERER_TEST", WS_SYSMENU | WS_GROUP);
    options.FullScreen = true;
    app->Create(options);
    PumpMessages();
    return app;
}
