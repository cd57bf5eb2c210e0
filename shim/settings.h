// The shim's registry access: reading the driver settings and the running application's
// mode, and writing values under the settings key.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qx::shim {

// Application paths are at most this long, terminator included.
inline constexpr DWORD kModulePathChars = 260;

// HKEY_LOCAL_MACHINE, which holds the settings key.
HKEY SettingsRoot();
// The running application's path, which names its values; false when there is none.
bool ApplicationPath(wchar_t (&path)[kModulePathChars]);

// The stored DWORD, or fallback when the key or a REG_DWORD value is missing.
std::int32_t ReadDword(HKEY root, const wchar_t* subkey, const wchar_t* name,
                       std::int32_t fallback);
// Creates the key when needed; true when the value was set. Makes registry calls only and
// allocates nothing, so that it can run while the process ends (see dll_main.cpp).
bool WriteValue(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data,
                DWORD size);
bool WriteDword(HKEY root, const wchar_t* subkey, const wchar_t* name, std::int32_t value);

// Refreshes DefaultMode and FrameTime, takes this application's own frame time in place of
// FrameTime when it has one, resolves CurrentMode (adding the application when it has no
// value yet) and returns it.
std::int32_t ReadSettings();

} // namespace qx::shim
