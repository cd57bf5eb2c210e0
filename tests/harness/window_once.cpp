// Puts a window on its desktop and ends: the desktop outlives it for a while. With
// QX_RULES_REPORT set it writes the X display and the desktop it ran on into that file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return 1;
    }
    DestroyWindow(window);
    const char* report = std::getenv("QX_RULES_REPORT");
    if (report == nullptr || *report == '\0') {
        return 0;
    }
    char desktop[256] = "";
    DWORD size = 0;
    GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, desktop,
                              sizeof(desktop) - 1, &size);
    const char* display = std::getenv("DISPLAY");
    std::FILE* file = std::fopen(report, "wb");
    if (file == nullptr) {
        return 1;
    }
    std::fprintf(file, "%s %s\n", display != nullptr ? display : "", desktop);
    return std::fclose(file) == 0 ? 0 : 1;
}
