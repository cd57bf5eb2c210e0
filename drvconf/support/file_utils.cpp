/*
 * Opens files from a packed mode word and tells whether a name is an existing file.
 */
#include "support/file_utils.h"

HANDLE OpenFile(const wchar_t* fileName, uint32_t mode) {
    // For kOpenReadShared, 0x80000301, the fields are access 0x80000000, share 1, disposition 3
    // and attributes 0, which becomes FILE_ATTRIBUTE_NORMAL.
    const DWORD access = mode & 0xF0000000u;
    const DWORD share = mode & 0xFu;
    const DWORD disposition = (mode >> 8) & 0xFu;
    DWORD attributes = (mode >> 16) & 0xFFFu;
    if (attributes == 0) {
        attributes = FILE_ATTRIBUTE_NORMAL;
    }
    return CreateFileW(fileName != nullptr ? fileName : L"", access, share, nullptr, disposition,
                       attributes, nullptr);
}

bool FileExists(const wchar_t* fileName) {
    const DWORD attributes = GetFileAttributesW(fileName != nullptr ? fileName : L"");
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
