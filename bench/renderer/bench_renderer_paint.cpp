// Time of one full paint of a 480x800 tree (menu buttons, a scrolled list of text
// rows over a tiled background) while the list animates, against a bare
// full-screen BitBlt to the same window.
#include "bench_report.h"
#include "renderer/renderer_app.h"
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_text.h"
#include "renderer/scroll_tuning.h"
#include "renderer/tick_clock.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Frames measured in each run.
constexpr int kFrames = 300;
// Time that passes between two frames of the animation, ms.
constexpr uint32_t kFrameStepMs = 10;
// A paint is fast enough when the screen can follow the stylus at this rate.
constexpr double kTargetFps = 30.0;
constexpr int kRows = 40;
constexpr int kRowHeight = 100;

uint32_t BenchNow = 0;
uint32_t BenchTicks() {
    return BenchNow;
}

TGdiBitmap* SolidImage(int32_t w, int32_t h, COLORREF a, COLORREF b) {
    TGdiBitmap* image = NewBitmap(w, h);
    image->SetPixelFormat(kPf565);
    HDC dc = image->Canvas()->Handle();
    HBRUSH first = CreateSolidBrush(a);
    HBRUSH second = CreateSolidBrush(b);
    for (int32_t y = 0; y < h; y += 20) {
        RECT band = {0, y, w, y + 20};
        FillRect(dc, &band, (y / 20) % 2 ? first : second);
    }
    DeleteObject(first);
    DeleteObject(second);
    return image;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

struct TTree {
    TRenderer* List = nullptr;
    TOwned<TGdiBitmap> PageBackground;
    TOwned<TGdiBitmap> BoxImage;
};

void BuildTree(TRendererApp& app, TTree& tree) {
    TRenderer* root = app.Root();
    for (int i = 0; i < 3; ++i) {
        auto* button = root->Add<TRendererCheckButton>(i * 160, 0, 160, 80, i == 0, "", "");
        button->SetImages(
            TOwned<TGdiBitmap>(SolidImage(160, 80, RGB(40, 40, 40), RGB(60, 60, 60))),
            TOwned<TGdiBitmap>(SolidImage(160, 80, RGB(0, 90, 200), RGB(0, 60, 160))));
    }
    tree.PageBackground.reset(SolidImage(480, 800, RGB(20, 30, 50), RGB(25, 35, 60)));
    tree.BoxImage.reset(SolidImage(380, 40, RGB(90, 90, 90), RGB(110, 110, 110)));
    tree.List =
        root->Add<TRenderer>(0, 80, 480, root->Height() - 80, 0, 0, 480, kRows * kRowHeight, "");
    tree.List->SetFillBackground(true);
    tree.List->SetBackground(tree.PageBackground.get());
    for (int i = 0; i < kRows; ++i) {
        auto* row = tree.List->Add<TRenderer>(0, i * kRowHeight, 480, kRowHeight, "");
        auto* box = row->Add<TRenderer>(48, 40, 380, 40, "");
        box->SetFillBackground(true);
        box->SetBackground(tree.BoxImage.get());
        row->Add<TRendererText>(60, 2, 400, 30, L"Application " + std::to_wstring(i + 1),
                                RTextFormat{-22, 0x00FFFFFF});
        box->Add<TRendererText>(12, 6, 356, 27, L"Fast", RTextFormat{-22, 0x00FFFFFF});
    }
}

// Keeps an animation running: a new one starts whenever the last has ended.
void KeepAnimating(TRenderer* list) {
    if (list->Scroller()->Animating()) {
        return;
    }
    int32_t end = list->ContentHeight() - list->Height();
    list->AnimateScrollTo(0, list->ScrollY() < end / 2 ? end : 0);
}

double MeasurePaints(HWND window, TRenderer* list) {
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kFrames; ++i) {
        BenchNow += kFrameStepMs;
        KeepAnimating(list);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    return Seconds(start, stop) * 1000.0 / kFrames;
}

double MeasureBareBlit(HWND window, int32_t width, int32_t height) {
    TOwned<TGdiBitmap> frame(SolidImage(width, height, RGB(10, 20, 30), RGB(30, 20, 10)));
    HDC source = frame->Canvas()->Handle();
    HDC screen = GetDC(window);
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kFrames; ++i) {
        BitBlt(screen, 0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    ReleaseDC(window, screen);
    ValidateRect(window, nullptr);
    return Seconds(start, stop) * 1000.0 / kFrames;
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : ".";
    SetTickSource(BenchTicks);
    TOwnedApp<TRendererApp> app(new TRendererApp());
    RAppWindow options;
    options.Title = L"RendererBench";
    options.ClassName = L"QX_RENDERER_BENCH";
    options.Style = WS_POPUP;
    options.FullScreen = true;
    app->Create(options);
    if (app->Handle() == nullptr) {
        std::fprintf(stderr, "bench_renderer_paint: no window\n");
        return 1;
    }
    TTree tree;
    BuildTree(*app, tree);
    MeasurePaints(app->Handle(), tree.List); // warm up: caches, fonts
    double paintMs = MeasurePaints(app->Handle(), tree.List);
    double blitMs = MeasureBareBlit(app->Handle(), app->Root()->Width(), app->Root()->Height());
    double ratio = blitMs > 0 ? paintMs / blitMs : 0;
    double fps = paintMs > 0 ? 1000.0 / paintMs : 0;

    TBenchReport report("renderer_paint", outDir);
    report.Note(Format("renderer paint: %dx%d, %d rows scrolled while animating, %d frames",
                       app->Root()->Width(), app->Root()->Height(), kRows, kFrames));
    report.Info("full paint (ms/frame)", Format("%.3f", paintMs));
    report.Info("bare BitBlt (ms/frame)", Format("%.3f", blitMs));
    report.Info("ratio paint / BitBlt", Format("%.2f", ratio));
    report.AtLeast("frames per second", fps, kTargetFps, "%.1f");
    const bool published = report.Publish();
    tree.List = nullptr;
    app.reset(); // the tree goes before the images it shows
    return published ? 0 : 1;
}
