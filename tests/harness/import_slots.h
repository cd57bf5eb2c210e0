// What a test program that imports every name of a library sees: one record per
// import table slot (its __imp_ symbol holds what the loader resolved), and the
// address GetProcAddress gives for a name.
#pragma once

#include <windows.h>

struct TImported {
    const char* Name;
    unsigned Place; // the name's ordinal in the export list
    void* Address;
};

inline void* Proc(HMODULE module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}
