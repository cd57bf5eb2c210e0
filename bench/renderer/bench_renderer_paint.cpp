// Time of one full paint of a 480x800 tree (menu buttons, a scrolled list of text
// rows over a tiled background) while the list animates, against a bare paint of the
// same window: one BitBlt of a full-window bitmap of the same pixels (5-6-5, as the
// configurator's pixels are) between BeginPaint and EndPaint, so that both pay what the
// window system costs a frame. Then where a paint's time goes: the tree is drawn into a
// back buffer alone (the rest of a paint is the copy to the window), and again with its
// parts added one by one. bench.sh runs it on an X screen of 16 bits (the phone's) and on
// one of 24: the report is named after the depth GDI gives.
#include "bench_report.h"
#include "renderer/paint_pass.h"
#include "renderer/renderer_app.h"
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_text.h"
#include "renderer/scroll_tuning.h"
#include "renderer/tick_clock.h"
#include "renderer/window_copier.h"
#include "support/gdi_bitmap.h"
#include "support/gdi_scope.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Frames measured in each run.
constexpr int kFrames = 300;
// Pairs of rounds (paints, bare blits) in alternating order, and frames in a round: a
// change in the machine's load falls on both alike. Medians are reported.
constexpr int kPairs = 15;
constexpr int kRoundFrames = 40;
// Time that passes between two frames of the animation, ms.
constexpr uint32_t kFrameStepMs = 10;
// A paint is fast enough when the screen can follow the stylus at this rate.
constexpr double kTargetFps = 30.0;
// A full paint may take this many times a bare paint of the whole window.
constexpr double kTargetRatio = 1.5;
// The copy may cost no more than the bare BitBlt of the same pixels; on a screen of the
// back buffer's depth it is that very BitBlt, so only the noise of two measurements
// separates them.
constexpr double kTargetCopyRatio = 1.1;
constexpr int kRows = 40;
constexpr int kRowHeight = 100;

uint32_t BenchNow = 0;
uint32_t BenchTicks() {
    return BenchNow;
}

TOwned<TGdiBitmap> SolidImage(int32_t w, int32_t h, COLORREF a, COLORREF b) {
    TOwned<TGdiBitmap> image = NewDibBitmap(w, h, kPf565);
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

// What of the tree is built; each level adds to the one before.
enum class TParts { Buttons, List, Rows, Texts };

struct TTree {
    TRenderer* List = nullptr;
    TOwned<TGdiBitmap> PageBackground;
    TOwned<TGdiBitmap> BoxImage;
};

void BuildTree(TRendererApp& app, TTree& tree, TParts parts) {
    TRenderer* root = app.Window().Root();
    root->RemoveChildren();
    tree.List = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* button = root->Add<TRendererCheckButton>(i * 160, 0, 160, 80, i == 0, "", "");
        button->SetImages(SolidImage(160, 80, RGB(40, 40, 40), RGB(60, 60, 60)),
                          SolidImage(160, 80, RGB(0, 90, 200), RGB(0, 60, 160)));
    }
    if (parts == TParts::Buttons) {
        return;
    }
    tree.PageBackground = SolidImage(480, 800, RGB(20, 30, 50), RGB(25, 35, 60));
    tree.BoxImage = SolidImage(380, 40, RGB(90, 90, 90), RGB(110, 110, 110));
    tree.List =
        root->Add<TRenderer>(0, 80, 480, root->Height() - 80, 0, 0, 480, kRows * kRowHeight, "");
    tree.List->SetBackground(TBackground::Image(tree.PageBackground.get()));
    if (parts == TParts::List) {
        tree.List->Scroller()->SetContentSize(480,
                                              kRows * kRowHeight); // it scrolls as with its rows
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        auto* row = tree.List->Add<TRenderer>(0, i * kRowHeight, 480, kRowHeight, "");
        auto* box = row->Add<TRenderer>(48, 40, 380, 40, "");
        box->SetBackground(TBackground::Image(tree.BoxImage.get()));
        if (parts == TParts::Rows) {
            continue;
        }
        row->Add<TRendererText>(60, 2, 400, 30, L"Application " + std::to_wstring(i + 1),
                                RTextFormat{-22, 0x00FFFFFF});
        box->Add<TRendererText>(12, 6, 356, 27, L"Fast", RTextFormat{-22, 0x00FFFFFF});
    }
}

// Keeps an animation running: a new one starts whenever the last has ended.
void KeepAnimating(TRenderer* list) {
    if (list == nullptr || list->Scroller()->Animating()) {
        return;
    }
    int32_t end = list->Scroller()->ContentHeight() - list->Height();
    TScroller* scroll = list->Scroller();
    scroll->GlideTo(scroll->Reachable({0, scroll->Offset().y < end / 2 ? end : 0}), TickCount());
}

double MeasurePaints(HWND window, TRenderer* list, int frames = kFrames) {
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < frames; ++i) {
        BenchNow += kFrameStepMs;
        KeepAnimating(list);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    return Seconds(start, stop) * 1000.0 / frames;
}

// The tree drawn into a back buffer of the window's size and format, as a paint draws
// it (its animation ticked first), without the copy to the window.
double MeasureTreeOnly(TRendererWindow& window, TRenderer* list) {
    TRenderer* root = window.Root();
    TOwned<TGdiBitmap> buffer(NewDibBitmap(root->Width(), root->Height(), kPf565));
    HDC dc = buffer->Canvas() != nullptr ? buffer->Canvas()->Handle() : nullptr;
    if (dc == nullptr) {
        return -1;
    }
    const RECT all = root->LocalBounds();
    TPaintPass pass;
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kFrames; ++i) {
        BenchNow += kFrameStepMs;
        KeepAnimating(list);
        window.Tick(BenchNow);
        pass.Paint(*root, dc, all, buffer.get());
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    return Seconds(start, stop) * 1000.0 / kFrames;
}

// The tree with these parts, drawn into a back buffer (warmed up first).
double MeasureParts(TRendererApp& app, TTree& tree, TParts parts) {
    BuildTree(app, tree, parts);
    MeasureTreeOnly(app.Window(), tree.List);
    const double ms = MeasureTreeOnly(app.Window(), tree.List);
    // Nothing of this tree may be painted once its images are gone.
    ValidateRect(app.Window().Handle(), nullptr);
    return ms;
}

// The whole window copied from a 5-6-5 bitmap, nothing else.
double MeasureBareBlit(HWND window, HDC source, int32_t width, int32_t height) {
    HDC screen = GetDC(window);
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kRoundFrames; ++i) {
        BitBlt(screen, 0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    ReleaseDC(window, screen);
    ValidateRect(window, nullptr);
    return Seconds(start, stop) * 1000.0 / kRoundFrames;
}

int ScreenBits() {
    const TScreenDC screen;
    return GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
}

// The window's own procedure, what a bare paint copies, and with what: a BitBlt, or the
// copy the window makes of its back buffer.
WNDPROC WindowProcedure = nullptr;
TGdiBitmap* BareSource = nullptr;
TWindowCopier* BareCopier = nullptr;
int32_t BareBits = 0;

LRESULT CALLBACK BarePaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
        return CallWindowProcW(WindowProcedure, window, message, wParam, lParam);
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    if (BareCopier != nullptr) {
        BareCopier->Copy(dc, BareBits, BareSource, ps.rcPaint);
    } else {
        BitBlt(dc, 0, 0, BareSource->Width(), BareSource->Height(), BareSource->Canvas()->Handle(),
               0, 0, SRCCOPY);
    }
    EndPaint(window, &ps);
    return 0;
}

// Frames of the window painted as one BitBlt of the source each (or with the copier's copy
// of it), through the same window system calls a paint of the tree makes.
double MeasureBarePaints(HWND window, TGdiBitmap* source, TWindowCopier* copier = nullptr) {
    BareSource = source;
    BareCopier = copier;
    BareBits = ScreenBits();
    WindowProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarePaint)));
    LARGE_INTEGER start;
    LARGE_INTEGER stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kRoundFrames; ++i) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    GdiFlush();
    QueryPerformanceCounter(&stop);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcedure));
    return Seconds(start, stop) * 1000.0 / kRoundFrames;
}

// Every figure on the screen as it is now; false when the report could not be written.
bool Measure(TRendererApp& app, TTree& tree, const std::string& outDir) {
    BuildTree(app, tree, TParts::Texts);
    const int32_t width = app.Window().Root()->Width();
    const int32_t height = app.Window().Root()->Height();
    const TOwned<TGdiBitmap> frame = SolidImage(width, height, RGB(10, 20, 30), RGB(30, 20, 10));
    HDC frameDC = frame->Canvas()->Handle();
    const HWND window = app.Window().Handle();
    TWindowCopier copier;
    MeasurePaints(window, tree.List); // warm up: caches, fonts
    MeasureBarePaints(window, frame.get());
    MeasureBarePaints(window, frame.get(), &copier);
    MeasureBareBlit(window, frameDC, width, height);
    std::vector<double> paints, bares, blits, ratios, copyRatios;
    for (int pair = 0; pair < kPairs; ++pair) {
        double paint = 0, bare = 0, copy = 0;
        if (pair % 2 == 0) {
            paint = MeasurePaints(window, tree.List, kRoundFrames);
            bare = MeasureBarePaints(window, frame.get());
            copy = MeasureBarePaints(window, frame.get(), &copier);
        } else {
            copy = MeasureBarePaints(window, frame.get(), &copier);
            bare = MeasureBarePaints(window, frame.get());
            paint = MeasurePaints(window, tree.List, kRoundFrames);
        }
        blits.push_back(MeasureBareBlit(window, frameDC, width, height));
        paints.push_back(paint);
        bares.push_back(bare);
        ratios.push_back(bare > 0 ? paint / bare : 0);
        copyRatios.push_back(bare > 0 ? copy / bare : 0);
    }
    const double paintMs = Median(paints);
    const double bareMs = Median(bares);
    const double ratio = Median(ratios);
    const double fps = paintMs > 0 ? 1000.0 / paintMs : 0;
    // By part: each level of the tree against the one before.
    const double treeMs = MeasureTreeOnly(app.Window(), tree.List);
    const double buttonsMs = MeasureParts(app, tree, TParts::Buttons);
    const double listMs = MeasureParts(app, tree, TParts::List);
    const double rowsMs = MeasureParts(app, tree, TParts::Rows);
    const double textsMs = MeasureParts(app, tree, TParts::Texts);

    // A 24-bit X screen is 32 bits a pixel to GDI.
    const int bits = ScreenBits();
    const int depth = bits == 32 ? 24 : bits;
    TBenchReport report(Format("renderer_paint_%dbit", depth), outDir);
    report.Note(
        Format("renderer paint on a %d-bit X screen (%d bits a pixel to GDI): %dx%d, %d "
               "rows scrolled while animating; %d alternating pairs of rounds of %d frames, "
               "medians; parts from %d frames each",
               depth, bits, width, height, kRows, kPairs, kRoundFrames, kFrames));
    report.Info("full paint (ms/frame)", Format("%.3f", paintMs));
    report.Info("bare BitBlt, painted (ms/frame)", Format("%.3f", bareMs));
    report.Info("bare BitBlt alone, outside a paint (ms/frame)", Format("%.3f", Median(blits)));
    report.AtMost("full paint / bare BitBlt (median of pairs)", ratio, kTargetRatio, "%.2f");
    report.AtLeast("frames per second", fps, kTargetFps, "%.1f");
    // The window's copy of a 5-6-5 buffer against a BitBlt of it, each the whole of a paint.
    report.AtMost("copy of the back buffer / bare BitBlt, painted (median of pairs)",
                  Median(copyRatios), kTargetCopyRatio, "%.2f");
    report.Info("part: the copy to the window with the window system's calls (ms/frame)",
                Format("%.3f", paintMs - treeMs));
    report.Info("part: the tree into the back buffer (ms/frame)", Format("%.3f", treeMs));
    report.Info("part: of which root fill and 3 buttons (ms/frame)", Format("%.3f", buttonsMs));
    report.Info("part: of which the list's background and scrolling (ms/frame)",
                Format("%.3f", listMs - buttonsMs));
    report.Info("part: of which the rows' boxes (ms/frame)", Format("%.3f", rowsMs - listMs));
    report.Info("part: of which the rows' texts (ms/frame)", Format("%.3f", textsMs - rowsMs));
    return report.Publish();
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
    if (app->Window().Handle() == nullptr) {
        std::fprintf(stderr, "bench_renderer_paint: no window\n");
        return 1;
    }
    TTree tree;
    const bool published = Measure(*app, tree, outDir);
    tree.List = nullptr;
    app.reset(); // the tree goes before the images it shows
    return published ? 0 : 1;
}
