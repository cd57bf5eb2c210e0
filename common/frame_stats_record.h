// The record of an application's last run that the shim leaves in the AppFrameStats subkey
// (registry_names.h), for the configurator and any other tool to read: a REG_BINARY of seven
// little-endian unsigned 32-bit words, in the order of RFrameStatsRecord's fields after the
// version. The shim writes it with EncodeFrameStats; a reader takes it only through
// DecodeFrameStats, which refuses what the shim cannot have written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qx {

inline constexpr std::uint32_t kFrameStatsVersion = 1;
inline constexpr std::size_t kFrameStatsWords = 7;
inline constexpr std::size_t kFrameStatsBytes = kFrameStatsWords * 4;
// REG_BINARY, the registry's type number for raw bytes.
inline constexpr std::uint32_t kFrameStatsValueType = 3;
// Shorter runs leave no record, so that a program's quick probe of GL keeps its real one.
inline constexpr std::uint32_t kFewestRecordedFrames = 30;
// Longer periods are no frames of a running program.
inline constexpr std::uint32_t kLongestRecordedPeriodUs = 60000000;
inline constexpr std::uint32_t kHighestRecordedMode = 3;

struct RFrameStatsRecord {
    std::uint32_t Frames = 0;       // swaps counted
    std::uint32_t RunMs = 0;        // from the first counted swap to the last, rounded down
    std::uint32_t MeanPeriodUs = 0; // RunMs's time over Frames - 1 periods, rounded down
    std::uint32_t P99PeriodUs = 0;  // the "1 % low" frame rate is 1,000,000 / this
    std::uint32_t Mode = 0;         // the mode the shim ran, 0 to 3
    std::uint32_t FrameTimeMs = 0;  // the frame time the settings gave the application
};

namespace frame_stats_detail {

inline void PutWord(std::uint8_t* at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

inline std::uint32_t GetWord(const std::uint8_t* at) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    }
    return word;
}

// Frames - 1 periods of the mean, each rounded down to a microsecond, fit the run rounded
// down to a millisecond.
inline bool RunHoldsThePeriods(const RFrameStatsRecord& record) {
    const std::uint64_t periods = record.Frames - 1u;
    const std::uint64_t shortestRunUs = std::uint64_t(record.RunMs) * 1000u;
    const std::uint64_t longestRunUs = shortestRunUs + 999u;
    return periods * record.MeanPeriodUs <= longestRunUs &&
           periods * (std::uint64_t(record.MeanPeriodUs) + 1u) > shortestRunUs &&
           record.P99PeriodUs <= longestRunUs;
}

} // namespace frame_stats_detail

inline void EncodeFrameStats(const RFrameStatsRecord& record,
                             std::uint8_t (&bytes)[kFrameStatsBytes]) {
    const std::uint32_t words[kFrameStatsWords] = {
        kFrameStatsVersion, record.Frames, record.RunMs,      record.MeanPeriodUs,
        record.P99PeriodUs, record.Mode,   record.FrameTimeMs};
    for (std::size_t i = 0; i < kFrameStatsWords; ++i) {
        frame_stats_detail::PutWord(bytes + 4 * i, words[i]);
    }
}

// The record in a value of that registry type and size; false, record untouched, for another
// type or size, another version, a run shorter than the shim records, a period of zero or
// over a minute, a mode the shim does not run, or figures that contradict each other.
inline bool DecodeFrameStats(std::uint32_t type, const std::uint8_t* bytes, std::size_t size,
                             RFrameStatsRecord& record) {
    if (type != kFrameStatsValueType || bytes == nullptr || size != kFrameStatsBytes ||
        frame_stats_detail::GetWord(bytes) != kFrameStatsVersion) {
        return false;
    }
    RFrameStatsRecord read;
    read.Frames = frame_stats_detail::GetWord(bytes + 4);
    read.RunMs = frame_stats_detail::GetWord(bytes + 8);
    read.MeanPeriodUs = frame_stats_detail::GetWord(bytes + 12);
    read.P99PeriodUs = frame_stats_detail::GetWord(bytes + 16);
    read.Mode = frame_stats_detail::GetWord(bytes + 20);
    read.FrameTimeMs = frame_stats_detail::GetWord(bytes + 24);
    const auto plausible = [](std::uint32_t us) {
        return us != 0 && us <= kLongestRecordedPeriodUs;
    };
    if (read.Frames < kFewestRecordedFrames || !plausible(read.MeanPeriodUs) ||
        !plausible(read.P99PeriodUs) || read.Mode > kHighestRecordedMode ||
        !frame_stats_detail::RunHoldsThePeriods(read)) {
        return false;
    }
    record = read;
    return true;
}

} // namespace qx
