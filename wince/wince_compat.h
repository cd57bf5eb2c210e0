// Desktop stand-ins for Windows CE calls. Windows CE names entry points in wide
// characters; desktop Win32 only takes 8-bit names.
#pragma once

#include <windows.h>

// Entry point names are ASCII, so narrowing loses nothing; a name that is not
// ASCII or too long cannot name an export and finds nothing.
inline FARPROC GetProcAddressW(HMODULE module, const wchar_t* name) {
    char narrow[256];
    int i = 0;
    for (; name[i] != L'\0'; ++i) {
        if (i == sizeof(narrow) - 1 || name[i] > 0x7F) {
            return nullptr;
        }
        narrow[i] = static_cast<char>(name[i]);
    }
    narrow[i] = '\0';
    return GetProcAddress(module, narrow);
}
