// Takes the configurator's pictures for `make run` without a display: the home page, the
// settings page, the default-mode popup, the settings page pulled to its end and the last
// application's frame-time popup; then closes the program.
// Usage: screenshot_tour.exe <output folder> <width> <height> <drvconf.exe>
#include "common/registry_names.h"
#include "configurator_layout.h"
#include "screen_harness.h"

#include <cstdio>
#include <cwchar>
#include <string>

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

// The option the default-mode popup marks, as the configurator loads it; -1 for none.
int32_t MarkedDefaultMode() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, qx::kDefaultModeName,
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
        return 1;
    }
    const int32_t mode = static_cast<int32_t>(value);
    return mode >= 0 && mode <= 2 ? mode : -1;
}

// The applications the configurator lists: values of the key named by a path whose file
// is there.
int32_t ListedApplications() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return 0;
    }
    int32_t count = 0;
    for (DWORD i = 0;; ++i) {
        wchar_t name[MAX_PATH + 1] = {};
        DWORD length = MAX_PATH + 1;
        const LONG result =
            RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) {
            continue; // longer than any module path: not an application
        }
        if (result != ERROR_SUCCESS) {
            break;
        }
        const DWORD attributes = GetFileAttributesW(name);
        if (wcschr(name, L'\\') != nullptr && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ++count;
        }
    }
    RegCloseKey(key);
    return count;
}

// With the default-mode popup open: closes it with the choice already made (nothing
// changes), pulls the settings page to its end and opens the last application's
// frame-time popup, a picture of each. Nothing to take without an application.
bool ShootApplications(HWND window, const RConfiguratorLayout& layout, const std::wstring& folder) {
    const int32_t marked = MarkedDefaultMode();
    const int32_t applications = ListedApplications();
    if (marked < 0 || applications == 0 ||
        layout.OptionBox(marked).bottom > layout.PopupList().bottom) {
        return true;
    }
    TapCentre(window, layout.OptionBox(marked));
    WaitForStillScreen();
    // Slow drags up the page, each moving it by its travel; past the end it settles there.
    const int32_t end = layout.SettingsScrollEnd(applications);
    const POINT from{layout.ClientWidth / 2, layout.ClientHeight - 40};
    const POINT to{from.x, layout.PageOrigin().y + 10};
    for (int32_t pulled = 0; pulled < end; pulled += from.y - to.y) {
        Drag(window, from, to, kSlowDragSteps, kSlowDragStepMilliseconds);
        WaitForStillScreen();
    }
    bool ok = Shoot(folder, L"applications");
    const int32_t last = layout.AppFrameTimeTop(applications - 1);
    TapCentre(window, RConfiguratorLayout::Scrolled(layout.ValueBox(last), end));
    return Shoot(folder, L"frametime") && ok;
}

// What the pictures show: the screens a user meets first.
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
    TapCentre(window, layout.SettingsButton());
    ok = Shoot(folder, L"settings") && ok;
    TapCentre(window, layout.ValueBox(layout.DefaultModeTop()));
    ok = Shoot(folder, L"popup") && ok;
    ok = ShootApplications(window, layout, folder) && ok;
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
