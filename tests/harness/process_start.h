// Starting programs from tests, the launcher and the benchmarks.
#pragma once

#include <windows.h>

#include <string>

// Starts a program as CreateProcessW does with these arguments (no security attributes,
// no creation flags, this environment). Now and then Wine's new process dies before any
// of its code has run: it cannot map the shared user data at its fixed address, which the
// host's randomised address-space layout has taken, and CreateProcessW fails with
// ERROR_INTERNAL_ERROR. Such a start is made once more, and said so on stderr. On failure
// GetLastError tells why.
bool StartProcess(const wchar_t* application, const std::wstring& commandLine, bool inheritHandles,
                  const wchar_t* currentDirectory, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process);
