// Takes the configurator's pictures for `make run` without a display: the home page, the
// settings page, the default-mode popup, the settings page pulled to its end and the last
// application's frame-time popup; then closes the program. Given a picture's name, takes
// only the settings page pulled to its end, under that name.
// Usage: screenshot_tour.exe <output folder> <width> <height> <drvconf.exe> [<name>]
#include "configurator_layout.h"
#include "screen_harness.h"
#include "settings/driver_settings.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Time the configurator gets to come up.
constexpr uint32_t kStartMilliseconds = 30000;
// A drag this slow moves the page by its travel (no flick).
constexpr int32_t kSlowDragSteps = 20;
constexpr uint32_t kSlowDragStepMilliseconds = 30;

bool Shoot(const std::wstring& folder, const wchar_t* name) {
    const RScreenShot shot = WaitForStillScreen();
    const std::wstring file = folder + L"\\" + name + L".bmp";
    if (!shot.SaveBmp(file)) {
        std::fwprintf(stderr, L"screenshot_tour: cannot write %ls\n", file.c_str());
        return false;
    }
    return true;
}

void TapCentre(HWND window, const RECT& r) {
    const POINT tap = RConfiguratorLayout::Centre(r);
    Tap(window, tap.x, tap.y);
}

// The settings as the configurator shows them: which option the default-mode popup marks,
// and the applications, each with a line of its last run or not.
struct RTourSettings {
    int32_t MarkedMode = 1;
    std::vector<bool> LastRunLines;
};

RTourSettings ShownSettings() {
    const TDriverSettings settings = LoadSettings();
    RTourSettings shown;
    shown.MarkedMode = settings.DefaultMode;
    for (const TAppEntry& entry : settings.Apps) {
        shown.LastRunLines.push_back(entry.LastRun.has_value());
    }
    return shown;
}

// Slow drags up the settings page, each moving it by its travel; past the end it settles
// there. How far it scrolled.
int32_t PullToTheEnd(HWND window, const RConfiguratorLayout& layout) {
    const int32_t end = layout.SettingsScrollEnd(static_cast<int32_t>(layout.LastRunLines.size()));
    const POINT from{layout.ClientWidth / 2, layout.ClientHeight - 40};
    const POINT to{from.x, layout.PageOrigin().y + 10};
    for (int32_t pulled = 0; pulled < end; pulled += from.y - to.y) {
        Drag(window, from, to, kSlowDragSteps, kSlowDragStepMilliseconds);
        WaitForStillScreen();
    }
    return end;
}

// With the default-mode popup open: closes it with the choice already made (nothing
// changes), pulls the settings page to its end and opens the last application's
// frame-time popup, a picture of each. Nothing to take without an application.
bool ShootApplications(HWND window, const RConfiguratorLayout& layout, int32_t marked,
                       const std::wstring& folder) {
    const int32_t applications = static_cast<int32_t>(layout.LastRunLines.size());
    if (applications == 0 || layout.OptionBox(marked).bottom > layout.PopupList().bottom) {
        return true;
    }
    TapCentre(window, layout.OptionBox(marked));
    WaitForStillScreen();
    const int32_t end = PullToTheEnd(window, layout);
    bool ok = Shoot(folder, L"applications");
    const int32_t last = layout.AppFrameTimeTop(applications - 1);
    TapCentre(window, RConfiguratorLayout::Scrolled(layout.ValueBox(last), end));
    return Shoot(folder, L"frametime") && ok;
}

// What the pictures show: the screens a user meets first; or only the settings page at its
// end, under the name given.
bool TakeTour(const std::wstring& folder, const RTourSettings& shown, const wchar_t* only) {
    HWND window = WaitForWindow(kWindowClass, kWindowTitle, kStartMilliseconds);
    if (window == nullptr) {
        std::fwprintf(stderr, L"screenshot_tour: the configurator did not come up\n");
        return false;
    }
    // The root element fills the client area.
    RECT client{};
    GetClientRect(window, &client);
    RConfiguratorLayout layout(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                               client.right, client.bottom);
    layout.LastRunLines = shown.LastRunLines;
    if (only != nullptr) {
        TapCentre(window, layout.SettingsButton());
        WaitForStillScreen();
        PullToTheEnd(window, layout);
        const bool ok = Shoot(folder, only);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return ok;
    }
    bool ok = Shoot(folder, L"home");
    TapCentre(window, layout.SettingsButton());
    ok = Shoot(folder, L"settings") && ok;
    TapCentre(window, layout.ValueBox(layout.DefaultModeTop()));
    ok = Shoot(folder, L"popup") && ok;
    ok = ShootApplications(window, layout, shown.MarkedMode, folder) && ok;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return ok;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fwprintf(stderr, L"usage: screenshot_tour <output folder> <width> <height> "
                              L"<drvconf.exe> [<name>]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int32_t width = _wtoi(argv[2]);
    const int32_t height = _wtoi(argv[3]);
    if (width <= 0 || height <= 0) {
        std::fwprintf(stderr, L"screenshot_tour: bad screen size\n");
        return 2;
    }
    const wchar_t* only = argc > 5 ? argv[5] : nullptr;
    // Read before the configurator starts, which then finds what it read.
    const RTourSettings shown = ShownSettings();
    const std::wstring name = L"Phone" + std::to_wstring(width) + L"x" + std::to_wstring(height);
    TDesktop desktop(name, width, height);
    TProgram program(argv[4], L"", L"C:\\windows", name);
    if (!program.Started()) {
        std::fwprintf(stderr, L"screenshot_tour: cannot start %ls\n", argv[4]);
        return 1;
    }
    bool ok = false;
    desktop.Run([&] { ok = TakeTour(folder, shown, only); });
    if (!program.WaitForExit(kStartMilliseconds)) {
        std::fwprintf(stderr, L"screenshot_tour: the configurator did not close\n");
        return 1;
    }
    return ok ? 0 : 1;
}
