// desktop_launcher NAME WIDTHxHEIGHT COMMAND-LINE...: runs the command on a new Wine
// desktop of that name and size, waits for it and ends with its exit code (or 255 when
// it could not start). It draws nothing itself, so it brings up no desktop of its own.
//
// The program and everything it starts belong to the launcher's job (process_start.h).
// What of it is still up a while after the program ended (longer than Wine takes to
// close a desktop) is named on stderr and ended, and the run fails (254 when the program
// itself succeeded). Killed itself, the launcher takes the whole job with it.
//
// A name used once per run keeps Wine's desktops apart: Wine closes a desktop a second
// after its last program ends, and a program that comes to a desktop of the same name in
// that moment cannot create its windows.
#include "process_start.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kCannotStart = 255;
constexpr DWORD kLeftRunning = 254;
// How long what the program started may take to end after it: Wine closes a desktop a
// second after its last program ends.
constexpr DWORD kLeftoverMilliseconds = 5000;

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

// Tells wine-run something: a file at the path in the environment variable, when it is
// set. QX_STARTED_MARK: Wine's process has come this far. QX_DESKTOP_MARK: a desktop was
// up when the program ended (Wine's explorer shows it, and closes it a moment later).
void Mark(const wchar_t* variable) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(variable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
}

// Waits until nothing the program started is up any more; otherwise names what is left,
// ends it and fails.
bool NothingLeftRunning(const wchar_t* program) {
    const DWORD start = GetTickCount();
    std::vector<std::wstring> running = StartedProgramsRunning();
    for (const std::wstring& name : running) {
        if (_wcsicmp(name.c_str(), L"explorer.exe") == 0) {
            Mark(L"QX_DESKTOP_MARK");
        }
    }
    for (; !running.empty(); running = StartedProgramsRunning()) {
        if (GetTickCount() - start > kLeftoverMilliseconds) {
            std::wstring names;
            for (const std::wstring& name : running) {
                names += (names.empty() ? L"" : L", ") + name;
            }
            std::fwprintf(stderr,
                          L"desktop_launcher: %ls left running %lu s after it ended: %ls; "
                          L"ending them\n",
                          program, kLeftoverMilliseconds / 1000, names.c_str());
            if (!EndStartedPrograms(kLeftoverMilliseconds)) {
                std::fwprintf(stderr, L"desktop_launcher: they did not end\n");
            }
            return false;
        }
        Sleep(50);
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    Mark(L"QX_STARTED_MARK");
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
    const wchar_t* name = std::wcsrchr(argv[3], L'\\');
    if (!NothingLeftRunning(name != nullptr ? name + 1 : argv[3]) && exitCode == 0) {
        exitCode = kLeftRunning;
    }
    return static_cast<int>(exitCode);
}
