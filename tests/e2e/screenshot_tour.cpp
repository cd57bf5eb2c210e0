// Takes the configurator's pictures for `make run` without a display: the home page,
// the settings page and an open popup, then closes the program.
// Usage: screenshot_tour.exe <output folder> <width> <height> <drvconf.exe>
#include "configurator_layout.h"
#include "screen_harness.h"

#include <cstdio>
#include <string>

namespace {

// Time the configurator gets to come up.
constexpr uint32_t kStartMilliseconds = 30000;

bool Shoot(const std::wstring& folder, const wchar_t* name) {
    const RScreenShot shot = WaitForStillScreen();
    const std::wstring file = folder + L"\\" + name + L".bmp";
    if (!shot.SaveBmp(file)) {
        std::fwprintf(stderr, L"screenshot_tour: cannot write %ls\n", file.c_str());
        return false;
    }
    return true;
}

// What the pictures show: the three screens a user meets first.
bool TakeTour(const std::wstring& folder) {
    HWND window = WaitForWindow(kWindowClass, kWindowTitle, kStartMilliseconds);
    if (window == nullptr) {
        std::fwprintf(stderr, L"screenshot_tour: the configurator did not come up\n");
        return false;
    }
    // The root element fills the client area.
    RECT client{};
    GetClientRect(window, &client);
    const RConfiguratorLayout layout(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                     client.right, client.bottom);
    bool ok = Shoot(folder, L"home");
    POINT tap = RConfiguratorLayout::Centre(layout.SettingsButton());
    Tap(window, tap.x, tap.y);
    ok = Shoot(folder, L"settings") && ok;
    tap = RConfiguratorLayout::Centre(layout.ValueBox(layout.DefaultModeTop()));
    Tap(window, tap.x, tap.y);
    ok = Shoot(folder, L"popup") && ok;
    PostMessageW(window, WM_CLOSE, 0, 0);
    return ok;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fwprintf(stderr, L"usage: screenshot_tour <output folder> <width> <height> "
                              L"<drvconf.exe>\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int32_t width = _wtoi(argv[2]);
    const int32_t height = _wtoi(argv[3]);
    if (width <= 0 || height <= 0) {
        std::fwprintf(stderr, L"screenshot_tour: bad screen size\n");
        return 2;
    }
    const std::wstring name = L"Phone" + std::to_wstring(width) + L"x" + std::to_wstring(height);
    TDesktop desktop(name, width, height);
    TProgram program(argv[4], L"", L"C:\\windows", name);
    if (!program.Started()) {
        std::fwprintf(stderr, L"screenshot_tour: cannot start %ls\n", argv[4]);
        return 1;
    }
    bool ok = false;
    desktop.Run([&] { ok = TakeTour(folder); });
    if (!program.WaitForExit(kStartMilliseconds)) {
        std::fwprintf(stderr, L"screenshot_tour: the configurator did not close\n");
        return 1;
    }
    return ok ? 0 : 1;
}
