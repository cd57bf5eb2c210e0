// Puts a stand-in into one slot of this program's import table, so that a test can see
// the calls the program's own code makes to a system function (the system's libraries
// keep calling the real one). The real function stays reachable through Original().
#pragma once

#include <windows.h>

class TImportHook {
public:
    // library as the import table names it ("kernel32.dll", any case), function by name.
    TImportHook(const char* library, const char* function, void* standIn);
    ~TImportHook();
    TImportHook(const TImportHook&) = delete;
    TImportHook& operator=(const TImportHook&) = delete;

    // False when this program does not import the function by that name.
    bool Installed() const { return FSlot != nullptr; }
    void* Original() const { return FOriginal; }

private:
    void** FSlot = nullptr;
    void* FOriginal = nullptr;
};
