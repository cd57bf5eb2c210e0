// The line under an application's rows that tells what its last run did: the mean frame
// rate and the "1 % low" from the shim's record, and the mode and frame time it ran with
// when they are not what is set now, so that a record from before a change shows as such.
#pragma once

#include "common/frame_stats_record.h"

#include <cstdint>
#include <string>

// "Last run: 58.8 fps, 1 % low 41.0" when the run had the mode and (for a paced mode) the
// frame time set now; else "Ran Fast 17 ms: ..." ("Ran Original: ..." for mode 0, whose
// frame time paces nothing). modeNow is the application's mode, frameTimeNow the ms it
// runs with (its own or the driver's).
std::wstring LastRunLine(const qx::RFrameStatsRecord& run, int32_t modeNow, int32_t frameTimeNow);

// The frames a second of a period in µs, to the nearest tenth: "58.8".
std::wstring FrameRateText(uint32_t periodUs);
