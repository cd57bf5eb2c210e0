/*
 * Reads and writes the shim's registry values directly, so that a test can prepare a state and
 * check what the shim left without relying on the shim's own reading code. Settings and
 * application modes are DWORDs in the settings key, while frame times and frame figures have a
 * subkey each, with the application's path as value name. Nothing is kept between calls.
 */
#include "settings_key.h"

#include "common/registry_names.h"

namespace settings_key {

namespace {

bool KeyExists(const wchar_t* subkey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

} // namespace

void Delete() {
    // The result is ignored, since a key that is already absent is the state wanted.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey);
}

bool Exists() {
    return KeyExists(qx::kSettingsSubkey);
}

void SetDword(const std::wstring& name, std::int32_t value) {
    // Creates the key when it does not exist, so a test can store a value right after Delete.
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name.c_str(), REG_DWORD, &value,
                    sizeof(value));
}

bool GetDword(const std::wstring& name, std::int32_t& value) {
    DWORD size = sizeof(value);
    // The type filter makes a value of another type count as missing.
    return RegGetValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, name.c_str(), RRF_RT_REG_DWORD,
                        nullptr, &value, &size) == ERROR_SUCCESS;
}

std::wstring ThisProgramPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void SetAppFrameTime(const std::wstring& application, std::int32_t value) {
    SetAppFrameTimeRaw(application, REG_DWORD, &value, sizeof(value));
}

bool SetAppFrameTimeRaw(const std::wstring& application, DWORD type, const void* data, DWORD size) {
    return RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, application.c_str(), type,
                           data, size) == ERROR_SUCCESS;
}

bool GetAppFrameTime(const std::wstring& application, std::int32_t& value) {
    DWORD size = sizeof(value);
    return RegGetValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, application.c_str(),
                        RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS;
}

bool AppFrameTimeKeyExists() {
    return KeyExists(qx::kAppFrameTimeSubkey);
}

bool SetFrameStatsRaw(const std::wstring& application, DWORD type, const void* data, DWORD size) {
    return RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, application.c_str(), type,
                           data, size) == ERROR_SUCCESS;
}

bool GetFrameStatsRaw(const std::wstring& application, DWORD& type,
                      std::vector<std::uint8_t>& bytes) {
    // The first call asks only for the type and size, the second fetches the bytes into a buffer
    // of that size.
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, application.c_str(), RRF_RT_ANY,
                     &type, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    bytes.assign(size, 0);
    // An empty value exists but has nothing to fetch, so it counts as found.
    return size == 0 ||
           RegGetValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameStatsSubkey, application.c_str(),
                        RRF_RT_ANY, &type, bytes.data(), &size) == ERROR_SUCCESS;
}

bool FrameStatsKeyExists() {
    return KeyExists(qx::kAppFrameStatsSubkey);
}

} // namespace settings_key
