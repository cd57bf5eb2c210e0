// Thin wrappers of the Windows file calls.
#pragma once

#include <windows.h>

#include <cstdint>

// Open-mode word: bits 28-31 access mask as is, bits 0-3 share mode, bits 8-11
// creation disposition, bits 16-27 attributes (0 = FILE_ATTRIBUTE_NORMAL).
inline constexpr uint32_t kOpenReadShared = 0x80000301; // read, share read, OPEN_EXISTING

// CreateFileW with the fields of the open-mode word; nullptr name = "".
// INVALID_HANDLE_VALUE when it fails.
HANDLE OpenFile(const wchar_t* fileName, uint32_t mode);
// False when it fails or names a directory.
bool FileExists(const wchar_t* fileName);
