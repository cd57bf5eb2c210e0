/*
 * Closes a run: the counted swaps become an encoded record, stored in the registry under the
 * application's path, and the counter is cleared.
 */
#include "run_record.h"

#include "common/frame_stats_record.h"
#include "common/registry_names.h"
#include "frame_counter.h"
#include "settings.h"
#include "shim_state.h"

namespace qx::shim {

std::uint32_t ModeInEffect(std::int32_t stored) {
    return stored >= kModeOriginal && stored <= kModeSmooth ? static_cast<std::uint32_t>(stored)
                                                            : kModeFast;
}

void EndRun() {
    wchar_t path[kModulePathChars];
    // The frame count is tested first, so a short run does not even ask for the path.
    if (Counter.Frames >= kFewestRecordedFrames && ApplicationPath(path)) {
        std::uint8_t bytes[kFrameStatsBytes];
        EncodeFrameStats(SummariseRun(ModeInEffect(Settings.CurrentMode), Settings.PacedFrameTime),
                         bytes);
        WriteValue(SettingsRoot(), kAppFrameStatsSubkey, path, kFrameStatsValueType, bytes,
                   sizeof(bytes));
    }
    // Runs too short to record are dropped too, and do not add to the next one.
    ResetRun();
}

} // namespace qx::shim
