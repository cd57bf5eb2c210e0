// Reading the driver settings and the running application's mode from the registry.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qx::shim {

// The stored DWORD, or fallback when the key or a REG_DWORD value is missing.
std::int32_t ReadDword(HKEY root, const wchar_t* subkey, const wchar_t* name,
                       std::int32_t fallback);
// Creates the key when needed; true when the value was set.
bool WriteDword(HKEY root, const wchar_t* subkey, const wchar_t* name, std::int32_t value);

// Refreshes DefaultMode and FrameTime, takes this application's own frame time in place of
// FrameTime when it has one, resolves CurrentMode (adding the application when it has no
// value yet) and returns it.
std::int32_t ReadSettings();

} // namespace qx::shim
