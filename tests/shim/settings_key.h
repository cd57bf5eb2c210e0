// The shared settings key as the tests see it: each test starts from its own state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace settings_key {

// Removes the key with everything in it.
void Delete();
bool Exists();
void SetDword(const std::wstring& name, std::int32_t value);
// False when the value is missing.
bool GetDword(const std::wstring& name, std::int32_t& value);
std::wstring ThisProgramPath();

} // namespace settings_key
