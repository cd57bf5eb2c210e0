// desktop_launcher NAME WIDTHxHEIGHT COMMAND-LINE...: runs the command on a new Wine
// desktop of that name and size, waits for it and ends with its exit code (or 255 when
// it could not start). It draws nothing itself, so it brings up no desktop of its own.
//
// A name used once per run keeps Wine's desktops apart: Wine closes a desktop a second
// after its last program ends, and a program that comes to a desktop of the same name in
// that moment cannot create its windows.
#include "process_start.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr DWORD kCannotStart = 255;

// The rest of the command line after `skip` arguments, as the program received it.
const wchar_t* AfterArguments(const wchar_t* line, int skip) {
    for (int i = 0; i < skip; ++i) {
        bool quoted = false;
        while (*line == L' ' || *line == L'\t') {
            ++line;
        }
        for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
            if (*line == L'"') {
                quoted = !quoted;
            }
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

// The registry value that gives a desktop of this name its size; removed again at the end.
class TDesktopSize {
public:
    TDesktopSize(const std::wstring& name, const std::wstring& size) : Name(name) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &Key, nullptr) != ERROR_SUCCESS) {
            Key = nullptr;
            return;
        }
        RegSetValueExW(Key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                       static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    }
    ~TDesktopSize() {
        if (Key != nullptr) {
            RegDeleteValueW(Key, Name.c_str());
            RegCloseKey(Key);
        }
    }
    TDesktopSize(const TDesktopSize&) = delete;
    TDesktopSize& operator=(const TDesktopSize&) = delete;
    bool Set() const { return Key != nullptr; }

private:
    std::wstring Name;
    HKEY Key = nullptr;
};

// Tells wine-run that Wine's process has come this far: a file at the path in
// QX_STARTED_MARK, when it is set.
void MarkStarted() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QX_STARTED_MARK", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    MarkStarted();
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: desktop_launcher NAME WIDTHxHEIGHT COMMAND-LINE...\n");
        return kCannotStart;
    }
    std::wstring desktop = argv[1];
    const TDesktopSize size(desktop, argv[2]);
    if (!size.Set()) {
        std::fwprintf(stderr, L"desktop_launcher: cannot set the size of desktop %ls\n",
                      desktop.c_str());
        return kCannotStart;
    }
    std::wstring commandLine = AfterArguments(GetCommandLineW(), 3);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process{};
    if (!StartProcess(nullptr, commandLine, true, nullptr, startup, process)) {
        std::fwprintf(stderr, L"desktop_launcher: cannot start %ls: error %lu\n",
                      commandLine.c_str(), GetLastError());
        return kCannotStart;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = kCannotStart;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
