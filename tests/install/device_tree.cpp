#include "device_tree.h"

#include "common/registry_names.h"

#include <atomic>

namespace {

void Walk(const std::wstring& folder, const std::wstring& relative, TTree& tree) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            tree[path] = "<folder>";
            Walk(folder + L"\\" + name, path, tree);
        } else {
            TBytes bytes = ReadBytes(folder + L"\\" + name);
            tree[path] = std::string(bytes.begin(), bytes.end()) +
                         ((found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? "<ro>" : "");
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            std::wstring path = folder + L"\\" + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

void MakeFolders(const std::wstring& path) {
    for (std::size_t slash = path.find(L'\\', 3); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1)) {
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    }
}

void AppendKey(HKEY key, const std::string& prefix, std::string& text) {
    wchar_t name[512];
    BYTE data[512];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 512, size = sizeof data, type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        text += prefix + std::string(name, name + nameLength) + "=" + std::to_string(type) + ":";
        for (DWORD b = 0; b < size; ++b) {
            text += std::to_string(data[b]) + ",";
        }
        text += ";";
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = 512;
        if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            AppendKey(child, prefix + std::string(name, name + nameLength) + "\\", text);
            RegCloseKey(child);
        }
    }
}

} // namespace

TBytes ReadBytes(const std::wstring& path) {
    TBytes bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    bytes.resize(GetFileSize(file, nullptr));
    DWORD done = 0;
    if (!bytes.empty() &&
        !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) {
        bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const TBytes& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD done = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
              done == bytes.size();
    return CloseHandle(file) && ok;
}

TBytes Text(const std::string& text) {
    return TBytes(text.begin(), text.end());
}

TDeviceFolder::TDeviceFolder() {
    static std::atomic<int> count{0};
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    Folder = std::wstring(temp) + L"qxdevice" + std::to_wstring(GetCurrentProcessId()) + L"_" +
             std::to_wstring(count++);
    RemoveTree(Folder);
    CreateDirectoryW(Folder.c_str(), nullptr);
}

TDeviceFolder::~TDeviceFolder() {
    RemoveTree(Folder);
}

void TDeviceFolder::Put(const std::wstring& relative, const TBytes& bytes) {
    MakeFolders(Path(relative));
    WriteBytes(Path(relative), bytes);
}

TTree TDeviceFolder::Snapshot() const {
    TTree tree;
    Walk(Folder, L"", tree);
    return tree;
}

std::string SettingsKeyText() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return "";
    }
    std::string text = "<key>";
    AppendKey(key, "", text);
    RegCloseKey(key);
    return text;
}

void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
}
