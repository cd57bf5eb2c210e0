// The driver settings the configurator edits, as a value: the default mode, the frame time
// and the applications recorded by the shim, each with its own mode and frame time and the
// figures of its last run. Loaded from the registry once and saved once; in between the
// pages edit the value they are given.
#pragma once

#include "common/frame_stats_record.h"
#include "common/registry_names.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An application's frame time when it has none of its own and follows FrameTime.
constexpr int32_t kFrameTimeDefault = -1;

struct TAppEntry {
    std::string Path; // the value name: the application's full module path
    std::string Name; // last path component in lower case, the row label
    int32_t Mode = qx::kModeFast;
    int32_t FrameTime = kFrameTimeDefault; // ms of its own, or kFrameTimeDefault
    // The shim's record of its last run, when there is one that reads whole. Only read.
    std::optional<qx::RFrameStatsRecord> LastRun;
};

struct TDriverSettings {
    int32_t DefaultMode = qx::kModeFast;
    // The driver's frame time, ms.
    int32_t FrameTime = 18;
    // Sorted by Name. Its length stays as loaded: the rows are bound to its entries.
    std::vector<TAppEntry> Apps;
};

// The settings stored (what is not stored keeps its initial value) and the applications
// with their own frame times and last runs, sorted by Name; the values (mode, frame time,
// record of the last run) of applications whose file is gone are removed from the registry.
TDriverSettings LoadSettings();
// Writes both settings and every listed application in one batch; an application at
// kFrameTimeDefault has its frame-time value deleted. The records of last runs are the
// shim's: never written.
void SaveSettings(const TDriverSettings& settings);
