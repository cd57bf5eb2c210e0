#include "desktop_proc.h"

#include <windows.h>

#include <cstdint>

namespace qx_gl {

namespace {

// wglGetProcAddress answers some drivers' misses with small numbers or -1.
bool IsUsable(PROC proc) {
    const auto value = reinterpret_cast<std::intptr_t>(proc);
    return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

} // namespace

void* DesktopProc(const char* name) {
    const PROC proc = wglGetProcAddress(name);
    if (IsUsable(proc)) {
        return reinterpret_cast<void*>(proc);
    }
    // Names of GL 1.1 are exported by opengl32 only.
    const HMODULE opengl = GetModuleHandleW(L"opengl32.dll");
    return opengl != nullptr ? reinterpret_cast<void*>(GetProcAddress(opengl, name)) : nullptr;
}

} // namespace qx_gl
