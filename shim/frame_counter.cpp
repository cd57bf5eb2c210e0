/*
 * Turns the times of successive swaps into a histogram of periods and, when a run ends, into the
 * figures of its record. CountSwap adds to the one static Counter, SummariseRun reads it without
 * changing it and ResetRun clears it, so a run has to be summarised before it is reset. Periods
 * stay in ticks of Clock until they are binned or summarised, so the clock's rate must not change
 * during a run.
 */
#include "frame_counter.h"

#include "frame_pacer.h"
#include "shim_state.h"

#include <cstring>

namespace qx::shim {

TFrameCounter Counter;

namespace {

constexpr std::uint64_t kFineStepsPerSecond = 1000000u / kFineBinUs;
constexpr std::uint64_t kFineStepsPerCoarseBin = kCoarseBinUs / kFineBinUs;
constexpr std::uint64_t kMicrosecondsPerSecond = 1000000u;

// The middle of a bin below the long periods' one, in us.
std::uint64_t BinMiddleUs(std::size_t bin) {
    if (bin < kFineBins) {
        return bin * kFineBinUs + kFineBinUs / 2;
    }
    // The first coarse bin, 2048, gives 102400 + 0 + 500 = 102900 us.
    return kFineBins * kFineBinUs + (bin - kFineBins) * kCoarseBinUs + kCoarseBinUs / 2;
}

std::uint32_t Saturated(std::uint64_t value) {
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

std::uint64_t TicksToUs(std::uint64_t ticks) {
    return TicksToWholeUnits(ticks, Clock.TicksPerSecond, kMicrosecondsPerSecond);
}

// Nearest rank: the shortest period that at least 99 % of the periods do not exceed, as the
// middle of its bin, though never longer than the longest period seen.
std::uint64_t P99PeriodUs(std::uint64_t periods) {
    // Adding 99 rounds up: 300 periods give rank 297, and a single one gives rank 1, not 0.
    const std::uint64_t rank = (periods * 99u + 99u) / 100u;
    const std::uint64_t longestUs = TicksToUs(Counter.LongestTicks);
    std::uint64_t counted = 0;
    for (std::size_t bin = 0; bin < kLongPeriodBin; ++bin) {
        counted += Counter.Bins[bin];
        if (counted >= rank) {
            const std::uint64_t middle = BinMiddleUs(bin);
            // With a longest period of 16010 us, bin 320 has its middle at 16025 us, so 16010 is
            // returned.
            return middle < longestUs ? middle : longestUs;
        }
    }
    return longestUs;
}

} // namespace

std::size_t PeriodBin(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
    const std::uint64_t steps = TicksToWholeUnits(ticks, ticksPerSecond, kFineStepsPerSecond);
    if (steps < kFineBins) {
        return static_cast<std::size_t>(steps);
    }
    // A period of 103.5 ms is 2070 fine steps: (2070 - 2048) / 20 = 1, hence bin 2049.
    const std::uint64_t coarse = (steps - kFineBins) / kFineStepsPerCoarseBin;
    return coarse < kCoarseBins ? kFineBins + static_cast<std::size_t>(coarse) : kLongPeriodBin;
}

void CountSwap(std::uint64_t now) {
    // The first swap has no predecessor, so n swaps give n - 1 periods.
    if (Counter.Frames != 0) {
        // The mask keeps the difference right across a wrap: from 0xFFFFFFF0 to 0x10 on the 32-bit
        // clock is 32 ticks.
        const std::uint64_t period = (now - Counter.LastSwap) & Clock.Mask;
        ++Counter.Bins[PeriodBin(period, Clock.TicksPerSecond)];
        Counter.RunTicks += period;
        if (period > Counter.LongestTicks) {
            Counter.LongestTicks = period;
        }
    }
    Counter.LastSwap = now;
    ++Counter.Frames;
}

RFrameStatsRecord SummariseRun(std::uint32_t mode, std::uint32_t frameTimeMs) {
    RFrameStatsRecord record;
    record.Frames = Saturated(Counter.Frames);
    record.Mode = mode;
    record.FrameTimeMs = frameTimeMs;
    // One swap makes no period, and the mean below would divide by zero.
    if (Counter.Frames < 2) {
        return record;
    }
    const std::uint64_t periods = Counter.Frames - 1;
    const std::uint64_t runUs = TicksToUs(Counter.RunTicks);
    record.RunMs = Saturated(runUs / 1000u);
    record.MeanPeriodUs = Saturated(runUs / periods);
    record.P99PeriodUs = Saturated(P99PeriodUs(periods));
    return record;
}

void ResetRun() {
    std::memset(&Counter, 0, sizeof(Counter));
}

} // namespace qx::shim
