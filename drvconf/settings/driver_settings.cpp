#include "settings/driver_settings.h"

#include <windows.h>

#include <algorithm>

#include "common/registry_names.h"
#include "settings/reg_access.h"
#include "support/file_utils.h"
#include "support/text_utils.h"

namespace {

const HKEY kSettingsRoot = reinterpret_cast<HKEY>(qx::kSettingsRootValue);

std::string SettingPath(const char* valueName) {
    return std::string(qx::kSettingsKeyPathA) + "\\" + valueName;
}

// A stored 99 counts as no value, as it does for the shim.
int32_t ReadSetting(const char* valueName, int32_t defaultValue) {
    const int32_t value = RegReadInt(SettingPath(valueName), defaultValue);
    return value == qx::kAbsentValue ? defaultValue : value;
}

// A mode this configurator does not know is shown, and saved, as the default.
int32_t KnownModeOr(int32_t mode, int32_t defaultMode) {
    return mode >= qx::kModeOriginal && mode <= qx::kModeSmooth ? mode : defaultMode;
}

bool FileIsThere(const std::string& path) {
    return FileExists(Widen(path).c_str());
}

int32_t ReadOwnFrameTime(const std::string& valueName) {
    const int32_t value =
        RegReadIntAt(kSettingsRoot, qx::kAppFrameTimeSubkeyA, valueName, kFrameTimeDefault);
    return qx::IsOwnFrameTime(value) ? value : kFrameTimeDefault;
}

// A record the decoder refuses (or none) leaves no figures.
std::optional<qx::RFrameStatsRecord> ReadLastRun(const std::string& valueName) {
    uint8_t bytes[qx::kFrameStatsBytes] = {};
    uint32_t type = 0;
    size_t size = 0;
    qx::RFrameStatsRecord record;
    if (!RegReadRawAt(kSettingsRoot, qx::kAppFrameStatsSubkeyA, valueName, bytes, sizeof(bytes),
                      type, size) ||
        !qx::DecodeFrameStats(type, bytes, size, record)) {
        return std::nullopt;
    }
    return record;
}

// One listed value: an application when its name holds a "\" and ends in a file name.
void AddOrRemoveApp(const std::string& valuePath, std::vector<TAppEntry>& apps) {
    const std::string keyPrefix = std::string(qx::kSettingsKeyPathA) + "\\";
    if (valuePath.compare(0, keyPrefix.size(), keyPrefix) != 0) {
        return;
    }
    const std::string valueName = valuePath.substr(keyPrefix.size());
    const std::string name = LowerCase(valuePath.substr(valuePath.rfind('\\') + 1));
    if (valueName.find('\\') == std::string::npos || name.empty()) {
        return;
    }
    // The name holds "\", so only the ...At forms address it exactly. Its frame time and
    // record go with those of the other gone applications.
    if (!FileIsThere(valueName)) {
        RegRemoveValueAt(kSettingsRoot, qx::kSettingsSubkeyA, valueName);
        return;
    }
    TAppEntry entry;
    entry.Path = valueName;
    entry.Name = name;
    entry.Mode = KnownModeOr(
        RegReadIntAt(kSettingsRoot, qx::kSettingsSubkeyA, valueName, qx::kModeFast), qx::kModeFast);
    entry.FrameTime = ReadOwnFrameTime(valueName);
    entry.LastRun = ReadLastRun(valueName);
    apps.push_back(std::move(entry));
}

// The values of a per-application subkey (frame times, records) of applications whose file
// is gone, also those whose application value went before them (a configurator that knows
// nothing of the subkey removes only that).
void RemoveGoneApplicationValues(const char* keyPath, const char* subkey) {
    const std::string keyPrefix = std::string(keyPath) + "\\";
    const TOwned<TStrList> values = RegListValues(keyPath);
    for (int32_t i = 0; i < values->StrCount(); ++i) {
        const std::string valuePath = values->StrGet(i);
        if (valuePath.compare(0, keyPrefix.size(), keyPrefix) != 0) {
            continue;
        }
        const std::string valueName = valuePath.substr(keyPrefix.size());
        const size_t lastSeparator = valueName.rfind('\\');
        // Named as the application values are, or left alone.
        if (lastSeparator != std::string::npos && lastSeparator + 1 < valueName.size() &&
            !FileIsThere(valueName)) {
            RegRemoveValueAt(kSettingsRoot, subkey, valueName);
        }
    }
}

// Byte order; equal names keep their listing order.
void SortByName(std::vector<TAppEntry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TAppEntry& a, const TAppEntry& b) { return a.Name < b.Name; });
}

} // namespace

TDriverSettings LoadSettings() {
    TDriverSettings settings;
    settings.DefaultMode = KnownModeOr(ReadSetting(qx::kDefaultModeNameA, settings.DefaultMode),
                                       settings.DefaultMode);
    settings.FrameTime = ReadSetting(qx::kFrameTimeNameA, settings.FrameTime);
    const TOwned<TStrList> values = RegListValues(qx::kSettingsKeyPathA);
    for (int32_t i = 0; i < values->StrCount(); ++i) {
        AddOrRemoveApp(values->StrGet(i), settings.Apps);
    }
    RemoveGoneApplicationValues(qx::kAppFrameTimeKeyPathA, qx::kAppFrameTimeSubkeyA);
    RemoveGoneApplicationValues(qx::kAppFrameStatsKeyPathA, qx::kAppFrameStatsSubkeyA);
    SortByName(settings.Apps);
    return settings;
}

void SaveSettings(const TDriverSettings& settings) {
    RegBeginUpdate();
    RegWriteInt(SettingPath(qx::kDefaultModeNameA), settings.DefaultMode);
    RegWriteInt(SettingPath(qx::kFrameTimeNameA), settings.FrameTime);
    for (const TAppEntry& entry : settings.Apps) {
        RegWriteIntAt(kSettingsRoot, qx::kSettingsSubkeyA, entry.Path, entry.Mode);
        if (qx::IsOwnFrameTime(entry.FrameTime)) {
            RegWriteIntAt(kSettingsRoot, qx::kAppFrameTimeSubkeyA, entry.Path, entry.FrameTime);
        } else {
            RegRemoveValueAt(kSettingsRoot, qx::kAppFrameTimeSubkeyA, entry.Path);
        }
    }
    RegEndUpdate();
}
