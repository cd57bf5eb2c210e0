// The shared settings key as the tests see it: each test starts from its own state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace settings_key {

// Removes the key with everything in it.
void Delete();
bool Exists();
void SetDword(const std::wstring& name, std::int32_t value);
// False when the value is missing.
bool GetDword(const std::wstring& name, std::int32_t& value);
std::wstring ThisProgramPath();

// The applications' own frame times, in the settings key's subkey for them.
void SetAppFrameTime(const std::wstring& application, std::int32_t value);
// Any type and bytes, as a hand-edited registry may hold them.
bool SetAppFrameTimeRaw(const std::wstring& application, DWORD type, const void* data, DWORD size);
// False when the value is missing.
bool GetAppFrameTime(const std::wstring& application, std::int32_t& value);
bool AppFrameTimeKeyExists();

// The applications' frame figures, in the settings key's subkey for them, as raw values.
bool SetFrameStatsRaw(const std::wstring& application, DWORD type, const void* data, DWORD size);
// False when the value is missing; else its type and bytes.
bool GetFrameStatsRaw(const std::wstring& application, DWORD& type,
                      std::vector<std::uint8_t>& bytes);
bool FrameStatsKeyExists();

} // namespace settings_key
