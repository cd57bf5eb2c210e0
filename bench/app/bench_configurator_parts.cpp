// Where the configurator's start-up time and memory go, by part: the application object
// started in this process as drvconf.exe starts it, its phases timed and the working set
// read after each, and the bytes of every buffer and image it holds once it is up.
// Usage: bench_configurator_parts.exe <output folder>
#include "app/my_app.h"
#include "bench_clock.h"
#include "bench_report.h"
#include "renderer/renderer_window.h"
#include "renderer/window_copier.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Starts measured; medians are reported.
constexpr int kRuns = 5;
// Full repaints of the started configurator timed after each start.
constexpr int kRepaints = 20;

// Reads the current working set, not the peak, so the growth between two marks can come out
// negative when pages were given back in between.
double WorkingSetMb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

double Mb(uint64_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// Counts pixels only: 4 bytes each for kPf32, 2 for any other format, and 0 for a null bitmap. A
// 480 by 800 bitmap of 2 bytes a pixel gives 768000 bytes, shown as 0.73 MB. The width is widened
// first so that the product is worked out in 64 bits.
uint64_t BitmapBytes(const TGdiBitmap* bitmap) {
    return bitmap != nullptr ? uint64_t(bitmap->Width()) * uint64_t(bitmap->Height()) *
                                   (bitmap->GetPixelFormat() == kPf32 ? 4 : 2)
                             : 0;
}

uint64_t TileBytes(const TTiledBackground* tiles) {
    return tiles != nullptr ? BitmapBytes(tiles->First()) + BitmapBytes(tiles->Middle()) +
                                  BitmapBytes(tiles->Last())
                            : 0;
}

// A moment of the start: time since it began and the working set then.
struct RMark {
    // Counted from the start time handed to TTimedApp, not from the previous mark.
    double Ms = 0;
    double Mb = 0;
};

// The configurator with its phases marked, and the images it hands to its elements counted.
class TTimedApp : public TMyApp {
public:
    // The start time comes from the caller, who reads the clock before the object is built, so the
    // marks include its construction.
    explicit TTimedApp(double start) : Start(start) {}

    // Marked on entry, before the base class runs: the time the metrics themselves take falls
    // after WindowMade.
    void InitMetrics() override {
        WindowMade = Now();
        TMyApp::InitMetrics();
    }
    // Marked on both sides of the base call, so the difference is the whole build and nothing
    // else.
    void BuildInterface() override {
        BuildStart = Now();
        TMyApp::BuildInterface();
        BuildEnd = Now();
    }
    // Images goes up on each call, even one that yields no image; such a call adds 0 bytes. The
    // size is read while the image is still held here, before ownership passes to the caller.
    TOwned<TGdiBitmap> CreateImage(const std::string& name) override {
        TOwned<TGdiBitmap> image = TMyApp::CreateImage(name);
        ++Images;
        ImageBytes += BitmapBytes(image.get());
        return image;
    }

    // The braces evaluate left to right, so the clock is read before the working set: a mark
    // leaves out the cost of its own memory reading, while later marks include it.
    RMark Now() const { return RMark{BenchNowMs() - Start, WorkingSetMb()}; }

    double Start;
    RMark WindowMade, BuildStart, BuildEnd;
    int Images = 0;
    uint64_t ImageBytes = 0;
};

// Holds plain copies of the figures, because the application they come from is destroyed before
// StartOnce returns.
struct RRun {
    RMark Before, WindowMade, BuildStart, BuildEnd, Shown;
    double RepaintMs = 0;
    int Images = 0;
    uint64_t ImageBytes = 0, BackBufferBytes = 0, BandBytes = 0, TileBytes = 0, KeptBytes = 0;
};

// A phase of the start, from one of its marks to a later one: its time and its growth.
struct RPhase {
    // One entry yields two figures, a time and a growth. The pointers to members name which marks
    // of a run to subtract, so a new phase needs only a new entry in the table.
    const char* Time;
    const char* Growth;
    RMark RRun::*From;
    RMark RRun::*To;
};

// The phases do not cover the whole start: what passes before the Before mark, and between
// WindowMade and BuildStart, belongs to none of them. Their times therefore need not add up to the
// time at Shown.
const RPhase kPhases[] = {
    {"time: window and the shell's menu bar made (ms)",
     "working set: grown while the window and menu bar were made (MB)", &RRun::Before,
     &RRun::WindowMade},
    {"time: interface built: settings, skin, pages, popup, layout (ms)",
     "working set: grown while the interface was built (MB)", &RRun::BuildStart, &RRun::BuildEnd},
    {"time: shown and first paint (ms)", "working set: grown while shown and first painted (MB)",
     &RRun::BuildEnd, &RRun::Shown},
};

// Empties the queue without waiting for more. A WM_QUIT found there is removed like any other
// message and does not end the loop.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
}

// Runs one start from construction to teardown. Marks taken inside the overridden methods are
// copied out afterwards, then the held bytes are read, and only then are repaints timed, so the
// repaints affect none of the start's figures. Without a window it returns false and the run must
// not be used.
bool StartOnce(RRun& run) {
    const double start = BenchNowMs();
    TOwnedApp<TTimedApp> app(new TTimedApp(start));
    run.Before = app->Now();
    app->Create(ConfiguratorWindow());
    if (app->Window().Handle() == nullptr) {
        return false;
    }
    // Read straight after Create, so that neither the bookkeeping below nor messages still in the
    // queue count towards the last phase.
    run.Shown = app->Now(); // shown and painted once
    run.WindowMade = app->WindowMade;
    run.BuildStart = app->BuildStart;
    run.BuildEnd = app->BuildEnd;
    run.Images = app->Images;
    run.ImageBytes = app->ImageBytes;
    const TRenderer* root = app->Window().Root();
    run.BackBufferBytes = uint64_t(root->Width()) * uint64_t(root->Height()) * 2;
    HDC screen = GetDC(app->Window().Handle());
    // Bits per plane times planes gives the screen's colour depth. At 16 it matches the back
    // buffer and no band is counted; otherwise the band takes 4 bytes a pixel, 1920 bytes a row
    // for a root 480 wide.
    const bool sameDepth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) == 16;
    ReleaseDC(app->Window().Handle(), screen);
    run.BandBytes = sameDepth ? 0 : uint64_t(root->Width()) * TWindowCopier::kBandRows * 4;
    run.TileBytes = TileBytes(app->BackgroundTiles.get()) + TileBytes(app->Popup.ListTiles()) +
                    TileBytes(app->Popup.FrameTiles());
    // Read before the pump and the repaints, so it shows what the start alone left behind.
    run.KeptBytes = app->Window().KeptDrawingBytes();
    // Handles what the start left queued, so that it is done before the repaints are timed.
    Pump();
    std::vector<double> repaints;
    for (int i = 0; i < kRepaints; ++i) {
        const double before = BenchNowMs();
        // The null rectangle marks the whole client area. UpdateWindow then sends WM_PAINT
        // directly and returns when it is handled, so the clock spans exactly one paint; with
        // nothing invalid it would send none.
        InvalidateRect(app->Window().Handle(), nullptr, FALSE);
        UpdateWindow(app->Window().Handle());
        repaints.push_back(BenchNowMs() - before);
    }
    run.RepaintMs = Median(repaints);
    // Destroyed before the last pump, so that messages posted by the teardown are cleared here and
    // do not reach the next start.
    app.reset();
    Pump();
    return true;
}

// Takes the figure from each run first and the median afterwards. For a phase this is the median
// of the differences, which can differ from the difference of two medians.
template <class F> double MedianOf(const std::vector<RRun>& runs, F value) {
    std::vector<double> values;
    for (const RRun& run : runs) {
        values.push_back(value(run));
    }
    return Median(values);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: bench_configurator_parts <output folder>\n");
        return 2;
    }
    // FALSE lets the copy replace a file already there.
    CopyFileW(QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx", L"C:\\windows\\qx3dconfhires.gfx", FALSE);
    // The same folder the other start-up benchmarks pass when they start drvconf.exe.
    SetCurrentDirectoryW(L"C:\\windows");
    std::vector<RRun> runs;
    for (int i = 0; i < kRuns; ++i) {
        RRun run;
        // One failed start ends the program before a report exists, so no partial figures are
        // written.
        if (!StartOnce(run)) {
            std::fwprintf(stderr, L"bench_configurator_parts: no window\n");
            return 1;
        }
        runs.push_back(run);
    }
    TBenchReport report("configurator_parts", NarrowPath(argv[1]));
    report.Note(Format("the configurator's application object started in this process, %d "
                       "starts, medians; the first start also brings up the process's first "
                       "window, which the minimal window pays as well",
                       kRuns));
    // Milliseconds and megabytes alike, to two places.
    const auto figure = [&](const char* name, double value) {
        report.Info(name, Format("%.2f", value));
    };
    // With BuildStart at 12.0 ms and BuildEnd at 30.5 ms, a run adds 18.5 to the build phase's
    // values.
    for (const RPhase& phase : kPhases) {
        figure(phase.Time, MedianOf(runs, [&phase](const RRun& r) {
                   return (r.*phase.To).Ms - (r.*phase.From).Ms;
               }));
    }
    figure("time: a full repaint once up (ms)",
           MedianOf(runs, [](const RRun& r) { return r.RepaintMs; }));
    for (const RPhase& phase : kPhases) {
        figure(phase.Growth, MedianOf(runs, [&phase](const RRun& r) {
                   return (r.*phase.To).Mb - (r.*phase.From).Mb;
               }));
    }
    // The sizes held come from the last run alone and are not medians. kRuns is above zero, so
    // there is a last run.
    const RRun& last = runs.back();
    figure("held: back buffer, 16 bits (MB)", Mb(last.BackBufferBytes));
    figure("held: band widened for the window (MB)", Mb(last.BandBytes));
    figure("held: background tiles of the page; the popup draws its own when it first opens (MB)",
           Mb(last.TileBytes));
    figure("held: drawings the paint keeps of the first page's boxes (MB)", Mb(last.KeptBytes));
    report.Info("held: element images (count, MB)",
                Format("%d, %.2f", last.Images, Mb(last.ImageBytes)));
    // Every row here is without a target, so the exit code tells only whether the report was
    // written.
    return report.Publish() ? 0 : 1;
}
