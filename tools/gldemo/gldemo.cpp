// The demo GL program: a Common-profile program as a phone runs it, through the EGL
// library and the GL driver beside it. It asks for a low configuration, shows which one
// it got, draws a turning lit scene and reports the frame periods it measured.
//
// gldemo [--frames N | --seconds S] [--size WxH] [--save FRAME.bmp] [--periods PERIODS.csv]
//        [--config chosen|listed] [--swap imported|by-name]
// Without --size the window covers the screen. --config listed picks the configuration from
// eglGetConfigs' list instead of asking eglChooseConfig; --swap by-name swaps through the
// function eglGetProcAddress gives for "eglSwapBuffers".
#include "bmp_file.h"
#include "demo_egl.h"
#include "demo_scene.h"
#include "demo_window.h"
#include "frame_stats.h"

#include <GLES/gl.h>

#include "common/registry_names.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const RConfigSizes kAsked = {4, 4, 4, 16};

struct ROptions {
    int Frames = 120;
    double Seconds = 0; // when set, runs this long instead of a frame count
    int Width = 0;      // 0: the screen's
    int Height = 0;
    std::wstring Save;
    std::wstring Periods;
    RDemoEglWays Ways;
};

// value is one of the two words; sets the flag when it is the second.
bool ParseChoice(const wchar_t* value, const wchar_t* off, const wchar_t* on, bool& flag) {
    flag = std::wcscmp(value, on) == 0;
    return flag || std::wcscmp(value, off) == 0;
}

bool ParseOptions(int argc, wchar_t** argv, ROptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        const wchar_t* value = argv[i + 1];
        if (name == L"--frames") {
            options.Frames = _wtoi(value);
        } else if (name == L"--seconds") {
            options.Seconds = _wtof(value);
        } else if (name == L"--size") {
            if (std::swscanf(value, L"%dx%d", &options.Width, &options.Height) != 2 ||
                options.Width < 16 || options.Height < 16 || options.Width > 4096 ||
                options.Height > 4096) {
                return false;
            }
        } else if (name == L"--save") {
            options.Save = value;
        } else if (name == L"--periods") {
            options.Periods = value;
        } else if (name == L"--config") {
            if (!ParseChoice(value, L"chosen", L"listed", options.Ways.PickFromList)) {
                return false;
            }
        } else if (name == L"--swap") {
            if (!ParseChoice(value, L"imported", L"by-name", options.Ways.SwapByName)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.Frames > 0 && options.Frames <= 100000 &&
           options.Seconds >= 0 && options.Seconds <= 600;
}

// The registry as this program finds it; -1 when the value is missing.
std::int32_t StoredDword(const wchar_t* name, const wchar_t* subkey = qx::kSettingsSubkey) {
    std::int32_t value = -1;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, subkey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
        return -1;
    }
    return value;
}

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void PrintSizes(const char* title, const RConfigSizes& sizes) {
    std::printf("%-7s red %d, green %d, blue %d, depth %d", title, sizes.Red, sizes.Green,
                sizes.Blue, sizes.Depth);
}

// Draws and swaps until the count or time is reached; the periods run from one swap's
// return to the next.
std::vector<double> Run(const TDemoEgl& egl, TDemoWindow& window, const ROptions& options) {
    const TDemoScene scene;
    std::vector<double> periods;
    const double start = NowMs();
    double last = start;
    for (int frame = 0; window.Pump(); ++frame) {
        const bool done = options.Seconds > 0 ? last - start >= options.Seconds * 1000.0
                                              : frame >= options.Frames;
        scene.Draw(frame, window.Width(), window.Height());
        if (done && !options.Save.empty() &&
            !SaveFrameBmp(options.Save, window.Width(), window.Height())) {
            std::printf("gldemo: cannot write %ls\n", options.Save.c_str());
        }
        egl.Swap();
        const double now = NowMs();
        if (frame > 0) {
            periods.push_back(now - last);
        }
        last = now;
        if (done) {
            break;
        }
    }
    return periods;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    ROptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::printf("usage: gldemo [--frames N | --seconds S] [--size WxH] "
                    "[--save FRAME.bmp] [--periods PERIODS.csv] [--config chosen|listed] "
                    "[--swap imported|by-name]\n");
        return 2;
    }
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::int32_t modeBefore = StoredDword(self);
    std::printf("gldemo: %ls\n", self);
    if (modeBefore < 0) {
        std::printf("registry: no mode stored for this program yet (first start)\n");
    } else {
        std::printf("registry: mode %d stored for this program\n", modeBefore);
    }

    TDemoWindow window(options.Width, options.Height);
    TDemoEgl egl;
    if (window.Handle() == nullptr || !egl.Start(window.Handle(), kAsked, options.Ways)) {
        std::printf("gldemo: %s failed, EGL error 0x%04X\n", egl.Failure(), egl.Error());
        return 1;
    }
    const std::int32_t modeAfter = StoredDword(self);
    if (modeBefore < 0 && modeAfter >= 0) {
        std::printf("registry: this program was added with mode %d\n", modeAfter);
    }
    std::printf("mode in effect: %d, FrameTime stored: %d (-1 = absent, 17 ms built in)\n",
                modeAfter, StoredDword(qx::kFrameTimeName));
    std::printf("own frame time stored: %d (-1 = absent; absent, 99, negative or over %d: "
                "\"Default\", FrameTime paces)\n",
                StoredDword(self, qx::kAppFrameTimeSubkey), int(qx::kLongestAppFrameTime));
    std::printf("config: %s; swap: %s\n",
                options.Ways.PickFromList ? "picked from eglGetConfigs' list"
                                          : "chosen by eglChooseConfig",
                options.Ways.SwapByName ? "fetched by name with eglGetProcAddress" : "imported");
    PrintSizes("asked:", kAsked);
    std::printf("\n");
    PrintSizes("got:", egl.Got());
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    std::printf(" (config %d; GL reports %d depth bits)\n", egl.ConfigId(), depthBits);

    const std::vector<double> periods = Run(egl, window, options);
    const RFrameStats stats = Summarise(periods);
    std::printf("frames: %d on %dx%d, scene drawn 1-12 times a frame\n", stats.Frames,
                window.Width(), window.Height());
    std::printf("period: mean %.1f ms, spread %.1f ms (standard deviation; min %.1f, max %.1f)\n",
                stats.Mean, stats.Spread, stats.Min, stats.Max);
    if (!options.Periods.empty() && !WritePeriodsCsv(options.Periods, periods)) {
        std::printf("gldemo: cannot write %ls\n", options.Periods.c_str());
        return 1;
    }
    return 0;
}
