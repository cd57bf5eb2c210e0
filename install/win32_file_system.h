// The installer's file system seam over the Win32 file calls that Windows CE has too.
#pragma once

#include "file_system.h"

namespace qx::install {

class TWin32FileSystem : public TFileSystem {
public:
    EEntryKind Kind(const std::wstring& path, DWORD& error) override;
    DWORD Read(const std::wstring& path, std::size_t limit,
               std::vector<std::uint8_t>& bytes) override;
    DWORD Write(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                EWriteMode mode) override;
    DWORD WriteByteAt(const std::wstring& path, std::uint32_t offset, std::uint8_t byte) override;
    DWORD Remove(const std::wstring& path) override;
    DWORD MakeFolder(const std::wstring& path) override;
    DWORD RemoveFolder(const std::wstring& path) override;
};

} // namespace qx::install
