#include "win32_file_system.h"

namespace qx::install {

namespace {

// Owns one file handle.
class TFileHandle {
public:
    explicit TFileHandle(HANDLE handle) : Handle(handle) {}
    ~TFileHandle() {
        if (Valid()) {
            CloseHandle(Handle);
        }
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    bool Valid() const { return Handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return Handle; }

    // Closes now, so that a failing close is seen.
    DWORD Close() {
        HANDLE handle = Handle;
        Handle = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? ERROR_SUCCESS : GetLastError();
    }

private:
    HANDLE Handle;
};

DWORD LastErrorOr(DWORD fallback) {
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : fallback;
}

// Writes all bytes in pieces that a DWORD count holds.
DWORD WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        DWORD piece = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, piece, &written, nullptr)) {
            return LastErrorOr(ERROR_WRITE_FAULT);
        }
        if (written != piece) {
            return ERROR_DISK_FULL;
        }
        data += piece;
        size -= piece;
    }
    return ERROR_SUCCESS;
}

} // namespace

EEntryKind TWin32FileSystem::Kind(const std::wstring& path, DWORD& error) {
    error = ERROR_SUCCESS;
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            error = ERROR_SUCCESS;
            return EEntryKind::Missing;
        }
        return EEntryKind::Unknown;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EEntryKind::Directory : EEntryKind::File;
}

DWORD TWin32FileSystem::Read(const std::wstring& path, std::size_t limit,
                             std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    TFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return LastErrorOr(ERROR_OPEN_FAILED);
    }
    DWORD high = 0;
    DWORD low = GetFileSize(file.Get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) {
        return LastErrorOr(ERROR_READ_FAULT);
    }
    if (high != 0 || low > limit) {
        return ERROR_FILE_TOO_LARGE;
    }
    bytes.resize(low);
    DWORD done = 0;
    if (low > 0 && (!ReadFile(file.Get(), bytes.data(), low, &done, nullptr) || done != low)) {
        bytes.clear();
        return LastErrorOr(ERROR_READ_FAULT);
    }
    // A file that grew while it was read is not the file that was measured.
    std::uint8_t extra = 0;
    if (ReadFile(file.Get(), &extra, 1, &done, nullptr) && done != 0) {
        bytes.clear();
        return ERROR_FILE_TOO_LARGE;
    }
    return ERROR_SUCCESS;
}

DWORD TWin32FileSystem::Write(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                              EWriteMode mode) {
    DWORD disposition = mode == EWriteMode::CreateNew ? CREATE_NEW : CREATE_ALWAYS;
    TFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return LastErrorOr(ERROR_OPEN_FAILED);
    }
    if (DWORD error = WriteAll(file.Get(), bytes.data(), bytes.size())) {
        return error;
    }
    if (!FlushFileBuffers(file.Get())) {
        return LastErrorOr(ERROR_WRITE_FAULT);
    }
    return file.Close();
}

DWORD TWin32FileSystem::WriteByteAt(const std::wstring& path, std::uint32_t offset,
                                    std::uint8_t byte) {
    TFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return LastErrorOr(ERROR_OPEN_FAILED);
    }
    if (SetFilePointer(file.Get(), static_cast<LONG>(offset), nullptr, FILE_BEGIN) != offset) {
        return LastErrorOr(ERROR_SEEK);
    }
    if (DWORD error = WriteAll(file.Get(), &byte, 1)) {
        return error;
    }
    if (!FlushFileBuffers(file.Get())) {
        return LastErrorOr(ERROR_WRITE_FAULT);
    }
    return file.Close();
}

DWORD TWin32FileSystem::Remove(const std::wstring& path) {
    return DeleteFileW(path.c_str()) ? ERROR_SUCCESS : LastErrorOr(ERROR_ACCESS_DENIED);
}

DWORD TWin32FileSystem::MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) ? ERROR_SUCCESS
                                                   : LastErrorOr(ERROR_ACCESS_DENIED);
}

DWORD TWin32FileSystem::RemoveFolder(const std::wstring& path) {
    return ::RemoveDirectoryW(path.c_str()) ? ERROR_SUCCESS : LastErrorOr(ERROR_ACCESS_DENIED);
}

} // namespace qx::install
