// ShellExecuteEx as both builds reach it.
#pragma once

#include <windows.h>

#include <shellapi.h>

#if defined(_WIN32_WCE)
// The phone's core library exports it.
inline BOOL CeShellExecuteEx(SHELLEXECUTEINFO* info) {
    return ShellExecuteEx(info);
}
#else
// The desktop's lives in the shell library, which only rare roads need: it is loaded on the
// first call, by its full path in the system folder (a bare name is looked for in the
// program's folder first), and stays loaded, since the shell may still be busy with the
// request when the call returns. FALSE when the library or the function is missing.
BOOL CeShellExecuteEx(SHELLEXECUTEINFOW* info);
#endif
