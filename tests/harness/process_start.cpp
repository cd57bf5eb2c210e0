#include "process_start.h"

#include <cwchar>

bool StartProcess(const wchar_t* application, const std::wstring& commandLine, bool inheritHandles,
                  const wchar_t* currentDirectory, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        std::wstring line = commandLine; // CreateProcessW may write into it
        if (CreateProcessW(application, line.data(), nullptr, nullptr,
                           inheritHandles ? TRUE : FALSE, 0, nullptr, currentDirectory, &startup,
                           &process)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 2) {
            SetLastError(error);
            return false;
        }
        std::fwprintf(stderr,
                      L"Wine's process for %ls died before it started (ERROR_INTERNAL_ERROR); "
                      L"starting it once more\n",
                      commandLine.c_str());
        std::fflush(stderr);
    }
}
