#include "registry_settings_store.h"

#include "common/registry_names.h"

#include <string>

namespace qx::install {

namespace {

HKEY SettingsRoot() {
    return reinterpret_cast<HKEY>(kSettingsRootValue);
}

// Owns one open key.
class TKey {
public:
    TKey() = default;
    ~TKey() {
        if (Handle != nullptr) {
            RegCloseKey(Handle);
        }
    }
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;

    HKEY* Out() { return &Handle; }
    HKEY Get() const { return Handle; }

private:
    HKEY Handle = nullptr;
};

DWORD WriteDword(HKEY key, const wchar_t* name, DWORD value) {
    return static_cast<DWORD>(RegSetValueExW(key, name, 0, REG_DWORD,
                                             reinterpret_cast<const BYTE*>(&value), sizeof value));
}

// Removes a key and its subkeys; the desktop's RegDeleteKeyW takes only leaves.
DWORD RemoveTree(HKEY parent, const std::wstring& name) {
    {
        TKey key;
        LONG opened = RegOpenKeyExW(parent, name.c_str(), 0, KEY_ALL_ACCESS, key.Out());
        if (opened == ERROR_FILE_NOT_FOUND) {
            return ERROR_SUCCESS;
        }
        if (opened != ERROR_SUCCESS) {
            return static_cast<DWORD>(opened);
        }
        wchar_t child[256];
        for (;;) {
            DWORD length = sizeof child / sizeof child[0];
            LONG found =
                RegEnumKeyExW(key.Get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr);
            if (found == ERROR_NO_MORE_ITEMS) {
                break;
            }
            if (found != ERROR_SUCCESS) {
                return static_cast<DWORD>(found);
            }
            if (DWORD error = RemoveTree(key.Get(), child)) {
                return error;
            }
        }
    }
    LONG removed = RegDeleteKeyW(parent, name.c_str());
    return removed == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : static_cast<DWORD>(removed);
}

// The maker's key above the settings goes too when nothing else is in it.
void RemoveIfEmpty(const std::wstring& name) {
    DWORD subkeys = 1, values = 1;
    {
        TKey key;
        if (RegOpenKeyExW(SettingsRoot(), name.c_str(), 0, KEY_QUERY_VALUE, key.Out()) !=
                ERROR_SUCCESS ||
            RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                             &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return;
        }
    }
    if (subkeys == 0 && values == 0) {
        RegDeleteKeyW(SettingsRoot(), name.c_str());
    }
}

} // namespace

DWORD TRegistrySettingsStore::Exists(bool& exists) {
    TKey key;
    LONG opened = RegOpenKeyExW(SettingsRoot(), kSettingsSubkey, 0, KEY_QUERY_VALUE, key.Out());
    exists = opened == ERROR_SUCCESS;
    return opened == ERROR_SUCCESS || opened == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS
                                                                     : static_cast<DWORD>(opened);
}

DWORD TRegistrySettingsStore::CreateWithDefaults() {
    TKey key;
    DWORD disposition = 0;
    LONG created = RegCreateKeyExW(SettingsRoot(), kSettingsSubkey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                   nullptr, key.Out(), &disposition);
    if (created != ERROR_SUCCESS) {
        return static_cast<DWORD>(created);
    }
    if (DWORD error = WriteDword(key.Get(), kDefaultModeName, kInstalledDefaultMode)) {
        return error;
    }
    if (DWORD error = WriteDword(key.Get(), kFrameTimeName, kInstalledFrameTime)) {
        return error;
    }
    return static_cast<DWORD>(RegFlushKey(key.Get()));
}

DWORD TRegistrySettingsStore::Remove() {
    DWORD error = RemoveTree(SettingsRoot(), kSettingsSubkey);
    if (error == ERROR_SUCCESS) {
        std::wstring maker = kSettingsSubkey;
        maker.erase(maker.rfind(L'\\'));
        RemoveIfEmpty(maker);
        RegFlushKey(SettingsRoot());
    }
    return error;
}

} // namespace qx::install
