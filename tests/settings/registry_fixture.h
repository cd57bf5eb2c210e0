// Direct registry access for the tests, independent of the code under test, and a
// flush function that records what it is asked to flush.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "settings/reg_access.h"

inline void DeleteKeyTree(HKEY root, const std::wstring& subkey) {
    RegDeleteTreeW(root, subkey.c_str());
    RegDeleteKeyW(root, subkey.c_str());
}

inline HKEY CreateKey(HKEY root, const std::wstring& subkey) {
    HKEY key = nullptr;
    RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

inline bool SetRaw(HKEY root, const std::wstring& subkey, const std::wstring& name, DWORD type,
                   const void* data, DWORD size) {
    HKEY key = CreateKey(root, subkey);
    if (key == nullptr) {
        return false;
    }
    const LONG result =
        RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

inline bool SetDword(HKEY root, const std::wstring& subkey, const std::wstring& name, DWORD value) {
    return SetRaw(root, subkey, name, REG_DWORD, &value, sizeof(value));
}

inline bool SetText(HKEY root, const std::wstring& subkey, const std::wstring& name,
                    const std::wstring& text) {
    return SetRaw(root, subkey, name, REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

struct RStoredValue {
    bool Exists = false;
    DWORD Type = REG_NONE;
    DWORD Value = 0;
};

inline RStoredValue GetStored(HKEY root, const std::wstring& subkey, const std::wstring& name) {
    RStoredValue stored;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return stored;
    }
    DWORD size = sizeof(stored.Value);
    stored.Exists =
        RegQueryValueExW(key, name.c_str(), nullptr, &stored.Type,
                         reinterpret_cast<BYTE*>(&stored.Value), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

inline bool KeyExists(HKEY root, const std::wstring& subkey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

inline std::vector<std::string> ToVector(const TStrList& list) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.StrCount(); ++i) {
        items.push_back(list.StrGet(i));
    }
    return items;
}

// Records the keys handed to the flush function while installed.
class TFlushRecorder {
public:
    TFlushRecorder() {
        Flushed().clear();
        Previous = SetRegFlushFunc(&Record);
    }
    ~TFlushRecorder() { SetRegFlushFunc(Previous); }
    TFlushRecorder(const TFlushRecorder&) = delete;
    TFlushRecorder& operator=(const TFlushRecorder&) = delete;

    static std::vector<HKEY>& Flushed() {
        static std::vector<HKEY> keys;
        return keys;
    }
    static std::vector<HKEY> Roots() {
        return {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    }

private:
    static LONG WINAPI Record(HKEY key) {
        Flushed().push_back(key);
        return ERROR_SUCCESS;
    }
    TRegFlushFunc Previous = nullptr;
};
