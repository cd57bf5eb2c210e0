// The installer's view of a file system: whole-file reads and writes, each write flushed
// before it returns, so that the install plan can be driven on a fake one that fails or
// stops at any call. Paths are full paths; errors are Win32 error codes (0 for success).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::install {

enum class EEntryKind {
    Missing,
    File,
    Directory,
    Unknown, // the system could not say (the error is given): treat as neither
};

enum class EWriteMode {
    CreateNew, // fails if anything is there: never overwrites what the plan did not see
    Replace,   // writes over a file, or creates it; on a phone this shadows a ROM file
};

class TFileSystem {
public:
    virtual ~TFileSystem() = default;

    virtual EEntryKind Kind(const std::wstring& path, DWORD& error) = 0;
    // Reads the whole file; a file longer than limit is ERROR_FILE_TOO_LARGE.
    virtual DWORD Read(const std::wstring& path, std::size_t limit,
                       std::vector<std::uint8_t>& bytes) = 0;
    // Creates or replaces the file with the bytes and flushes it to the medium.
    virtual DWORD Write(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                        EWriteMode mode) = 0;
    // Writes one byte of an existing file in place and flushes it: one byte cannot be torn.
    virtual DWORD WriteByteAt(const std::wstring& path, std::uint32_t offset,
                              std::uint8_t byte) = 0;
    virtual DWORD Remove(const std::wstring& path) = 0;
    virtual DWORD MakeFolder(const std::wstring& path) = 0;
    // Removes an empty folder; ERROR_DIR_NOT_EMPTY otherwise.
    virtual DWORD RemoveFolder(const std::wstring& path) = 0;
};

} // namespace qx::install
