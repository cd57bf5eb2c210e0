// The one registry key that the shim and the configurator share, its value
// names, the numbers stored in it and the one rule both read them by. Both sides
// include this file; each has its own small registry access and its own defaults.
#pragma once

#include <cstdint>

#define QX_WIDEN_(s) L##s
#define QX_WIDEN(s) QX_WIDEN_(s)

#define QX_SETTINGS_SUBKEY_A "Software\\Orvane\\Quessor"
#define QX_DEFAULT_MODE_NAME_A "DefaultMode"
#define QX_FRAME_TIME_NAME_A "FrameTime"
// Subkey of the settings key: one REG_DWORD per application, named by its path as the
// application values are, holding that application's own frame time in ms.
#define QX_APP_FRAME_TIME_SUBKEY_A QX_SETTINGS_SUBKEY_A "\\AppFrameTime"
// Subkey of the settings key: one REG_BINARY per application, named as its application value
// is, holding the frame figures of its last run (common/frame_stats_record.h).
#define QX_APP_FRAME_STATS_SUBKEY_A QX_SETTINGS_SUBKEY_A "\\AppFrameStats"

namespace qx {

// HKEY_LOCAL_MACHINE; the handle value is fixed by the platform.
inline constexpr std::uintptr_t kSettingsRootValue = 0x80000002u;

// Wide forms for the registry API.
inline constexpr const wchar_t* kSettingsSubkey = QX_WIDEN(QX_SETTINGS_SUBKEY_A);
inline constexpr const wchar_t* kDefaultModeName = QX_WIDEN(QX_DEFAULT_MODE_NAME_A);
inline constexpr const wchar_t* kFrameTimeName = QX_WIDEN(QX_FRAME_TIME_NAME_A);
inline constexpr const wchar_t* kAppFrameTimeSubkey = QX_WIDEN(QX_APP_FRAME_TIME_SUBKEY_A);
inline constexpr const wchar_t* kAppFrameStatsSubkey = QX_WIDEN(QX_APP_FRAME_STATS_SUBKEY_A);

// 8-bit forms: the configurator addresses values by path text.
inline constexpr const char* kSettingsSubkeyA = QX_SETTINGS_SUBKEY_A;
inline constexpr const char* kSettingsKeyPathA = "HKLM\\" QX_SETTINGS_SUBKEY_A;
inline constexpr const char* kDefaultModeNameA = QX_DEFAULT_MODE_NAME_A;
inline constexpr const char* kFrameTimeNameA = QX_FRAME_TIME_NAME_A;
inline constexpr const char* kAppFrameTimeSubkeyA = QX_APP_FRAME_TIME_SUBKEY_A;
inline constexpr const char* kAppFrameTimeKeyPathA = "HKLM\\" QX_APP_FRAME_TIME_SUBKEY_A;
inline constexpr const char* kAppFrameStatsSubkeyA = QX_APP_FRAME_STATS_SUBKEY_A;
inline constexpr const char* kAppFrameStatsKeyPathA = "HKLM\\" QX_APP_FRAME_STATS_SUBKEY_A;

// Driver modes.
inline constexpr std::int32_t kModeOriginal = 0;
inline constexpr std::int32_t kModeFast = 1;
inline constexpr std::int32_t kModeAntiStutter = 2;
// As fast, but the wait comes before the swap, so that frames reach the screen FrameTime apart.
inline constexpr std::int32_t kModeSmooth = 3;

// A stored value equal to this counts as absent (the shim reads with it as the default).
inline constexpr std::int32_t kAbsentValue = 99;

// An application's own frame time counts only from 0 up to this many ms; anything else
// stored there (negative, the absent value, a larger number) means "use FrameTime".
inline constexpr std::int32_t kLongestAppFrameTime = 1000;

// A stored frame time of the application's own, as opposed to one that means "use
// FrameTime". The cap keeps an absurd number from stopping the application for weeks at
// each frame.
inline constexpr bool IsOwnFrameTime(std::int32_t stored) {
    return stored != kAbsentValue && stored >= 0 && stored <= kLongestAppFrameTime;
}

} // namespace qx
