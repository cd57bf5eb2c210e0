/*
 * Reads and writes the registry values that steer the shim. ReadSettings fills the shared Settings
 * from the driver's values first and then from those named by the application's path, so the
 * specific ones win. Its reads go through ReadDword, where a missing or unusable value comes back
 * as the caller's fallback; kAbsentValue serves as that marker, so a stored value equal to it also
 * counts as absent.
 */
#include "settings.h"

#include "common/registry_names.h"
#include "shim_state.h"

namespace qx::shim {

namespace {

// Holds an open key and closes it on every path.
class TKey {
public:
    TKey() = default;
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    ~TKey() {
        // The handle stays null when no key was opened, and then there is nothing to close.
        if (Handle != nullptr) {
            RegCloseKey(Handle);
        }
    }
    HKEY Handle = nullptr;
};

} // namespace

std::int32_t ReadDword(HKEY root, const wchar_t* subkey, const wchar_t* name,
                       std::int32_t fallback) {
    TKey key;
    if (RegOpenKeyExW(root, subkey, 0, KEY_ALL_ACCESS, &key.Handle) != ERROR_SUCCESS) {
        return fallback;
    }
    std::int32_t value = fallback;
    DWORD type = REG_DWORD;
    // Goes in as the buffer's capacity and comes back as the bytes stored, which is why it is
    // checked again after the query.
    DWORD size = sizeof(value);
    // A failed query may leave the buffer undefined, and another type is not a mode.
    if (RegQueryValueExW(key.Handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value)) {
        return fallback;
    }
    return value;
}

bool WriteValue(HKEY root, const wchar_t* subkey, const wchar_t* name, DWORD type, const void* data,
                DWORD size) {
    TKey key;
    // Creation is tried only when opening fails; both fill the same handle, so one close is
    // enough.
    if (RegOpenKeyExW(root, subkey, 0, KEY_ALL_ACCESS, &key.Handle) != ERROR_SUCCESS &&
        RegCreateKeyExW(root, subkey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key.Handle,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG set =
        RegSetValueExW(key.Handle, name, 0, type, static_cast<const BYTE*>(data), size);
    RegFlushKey(key.Handle);
    // The result is that of setting the value; a failed flush is not reported.
    return set == ERROR_SUCCESS;
}

bool WriteDword(HKEY root, const wchar_t* subkey, const wchar_t* name, std::int32_t value) {
    return WriteValue(root, subkey, name, REG_DWORD, &value, sizeof(value));
}

HKEY SettingsRoot() {
    return reinterpret_cast<HKEY>(kSettingsRootValue);
}

bool ApplicationPath(wchar_t (&path)[kModulePathChars]) {
    path[0] = L'\0';
    // Without a path the value name would be empty, which is the key's default value.
    if (GetModuleFileNameW(nullptr, path, kModulePathChars) == 0) {
        return false;
    }
    // A path that fills the buffer may come back without a terminator, so the last character is
    // given up for one.
    path[kModulePathChars - 1] = L'\0';
    return true;
}

std::int32_t ReadSettings() {
    const HKEY root = SettingsRoot();
    const std::int32_t defaultMode =
        ReadDword(root, kSettingsSubkey, kDefaultModeName, kAbsentValue);
    // An absent value leaves the setting as it was, from the defaults or an earlier read.
    if (defaultMode != kAbsentValue) {
        Settings.DefaultMode = defaultMode;
    }
    const std::int32_t frameTime = ReadDword(root, kSettingsSubkey, kFrameTimeName, kAbsentValue);
    // A negative value would read as weeks of sleep per frame: it counts as absent.
    if (frameTime != kAbsentValue && frameTime >= 0) {
        Settings.FrameTime = static_cast<std::uint32_t>(frameTime);
    }

    wchar_t path[kModulePathChars];
    std::int32_t mode = Settings.DefaultMode;
    // Set afresh on each read, so an own frame time that has since been deleted does not linger.
    Settings.PacedFrameTime = Settings.FrameTime;
    if (ApplicationPath(path)) {
        const std::int32_t own = ReadDword(root, kAppFrameTimeSubkey, path, kAbsentValue);
        if (IsOwnFrameTime(own)) {
            Settings.PacedFrameTime = static_cast<std::uint32_t>(own);
        }
        const std::int32_t stored = ReadDword(root, kSettingsSubkey, path, kAbsentValue);
        if (stored == kAbsentValue) {
            // This adds the application to the list with the default mode. A value of another type
            // reads as absent too and is overwritten here.
            WriteDword(root, kSettingsSubkey, path, Settings.DefaultMode);
        } else {
            mode = stored;
        }
    }
    Settings.CurrentMode = mode;
    Settings.Read = true;
    return mode;
}

} // namespace qx::shim
