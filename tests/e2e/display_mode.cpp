// Gives the screen of the desktop it is started on a new size, the way the phone turns
// its screen: display_mode WIDTH HEIGHT. Its exit code is ChangeDisplaySettingsExW's
// result (0 when the size was taken), kBadArguments or kSizeNotTaken.
#include <windows.h>

#include <cwchar>

namespace {

constexpr int kBadArguments = 100;
constexpr int kSizeNotTaken = 101;

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: display_mode WIDTH HEIGHT\n");
        return kBadArguments;
    }
    const long width = std::wcstol(argv[1], nullptr, 10);
    const long height = std::wcstol(argv[2], nullptr, 10);
    if (width <= 0 || height <= 0) {
        return kBadArguments;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::fwprintf(stderr, L"display_mode: %ldx%ld refused (%ld)\n", width, height, result);
        return static_cast<int>(result);
    }
    if (GetSystemMetrics(SM_CXSCREEN) != width || GetSystemMetrics(SM_CYSCREEN) != height) {
        return kSizeNotTaken;
    }
    return 0;
}
