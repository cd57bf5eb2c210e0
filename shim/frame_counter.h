// Counting the tracked window surface's swaps, each at the moment the vendor's swap returned:
// the periods between them go into a histogram of fixed size in static storage, from which
// the run's figures are worked out when it ends.
#pragma once

#include "common/frame_stats_record.h"

#include <cstddef>
#include <cstdint>

namespace qx::shim {

// Periods are binned in 50 us steps up to 102.4 ms, where a percentile is good to 25 us, then
// in 1 ms steps up to 1126.4 ms (good to 0.5 ms); longer ones share the last bin, whose
// percentile is the longest period seen.
inline constexpr std::uint64_t kFineBinUs = 50;
inline constexpr std::size_t kFineBins = 2048;
inline constexpr std::uint64_t kCoarseBinUs = 1000;
inline constexpr std::size_t kCoarseBins = 1024;
inline constexpr std::size_t kLongPeriodBin = kFineBins + kCoarseBins;

struct TFrameCounter {
    std::uint32_t Bins[kLongPeriodBin + 1];
    std::uint64_t Frames;       // swaps counted
    std::uint64_t LastSwap;     // the pacer clock's reading at the last one
    std::uint64_t RunTicks;     // the periods' sum
    std::uint64_t LongestTicks; // the longest period
};

// The run so far: one copy per process, not locked, as the rest of the shim's state.
extern TFrameCounter Counter;

// The bin of a period of `ticks` on a clock of ticksPerSecond.
std::size_t PeriodBin(std::uint64_t ticks, std::uint64_t ticksPerSecond);
// Counts a swap made at `now`, a reading of the pacer's clock. Allocates nothing, calls nothing.
void CountSwap(std::uint64_t now);
// The figures of the swaps counted since the last reset, with the mode and frame time given.
RFrameStatsRecord SummariseRun(std::uint32_t mode, std::uint32_t frameTimeMs);
// Forgets the run: the next swap counted starts a new one.
void ResetRun();

} // namespace qx::shim
