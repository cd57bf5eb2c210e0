#include "settings_key.h"

#include "common/registry_names.h"

namespace settings_key {

void Delete() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
}

bool Exists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

void SetDword(const std::wstring& name, std::int32_t value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name.c_str(), REG_DWORD, &value,
                    sizeof(value));
}

bool GetDword(const std::wstring& name, std::int32_t& value) {
    DWORD size = sizeof(value);
    return RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name.c_str(), RRF_RT_REG_DWORD,
                        nullptr, &value, &size) == ERROR_SUCCESS;
}

std::wstring ThisProgramPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

} // namespace settings_key
