/*
 * Finds the desktop's ShellExecuteExW at run time and hands it the caller's structure unchanged.
 */
#include "shell_execute.h"

#include <string>

namespace {

using TShellExecuteExW = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);

// The shell library of the system folder, or none.
HMODULE LoadSystemShell() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length excludes the terminator; for a buffer too small it is the size needed,
    // and the folder is then not usable.
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\shell32.dll";
    return LoadLibraryW(path.c_str());
}

} // namespace

BOOL CeShellExecuteEx(SHELLEXECUTEINFOW* info) {
    // Later calls get the same loaded module again.
    const HMODULE shell = LoadSystemShell();
    if (shell == nullptr) {
        return FALSE;
    }
    const auto execute = reinterpret_cast<TShellExecuteExW>(
        reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteExW")));
    return execute != nullptr ? execute(info) : FALSE;
}
