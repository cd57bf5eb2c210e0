// The frame figures' record as bytes: what the shim writes, word for word, and what a reader
// takes from a value, with every kind of value it must refuse.
#include "common/frame_stats_record.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

using qx::RFrameStatsRecord;

namespace {

std::vector<std::uint8_t> Encoded(const RFrameStatsRecord& record) {
    std::uint8_t bytes[qx::kFrameStatsBytes];
    qx::EncodeFrameStats(record, bytes);
    return std::vector<std::uint8_t>(bytes, bytes + sizeof(bytes));
}

// 91 frames at 17 ms, p99 18.125 ms, mode 1 at 17 ms: as the shim leaves it.
const RFrameStatsRecord kRun = {91, 1530, 17000, 18125, 1, 17};
const std::vector<std::uint8_t> kRunBytes = {
    0x01, 0x00, 0x00, 0x00, // version
    0x5B, 0x00, 0x00, 0x00, // 91 frames
    0xFA, 0x05, 0x00, 0x00, // 1530 ms
    0x68, 0x42, 0x00, 0x00, // mean 17000 us
    0xCD, 0x46, 0x00, 0x00, // p99 18125 us
    0x01, 0x00, 0x00, 0x00, // mode 1
    0x11, 0x00, 0x00, 0x00, // 17 ms
};

bool Same(const RFrameStatsRecord& a, const RFrameStatsRecord& b) {
    return a.Frames == b.Frames && a.RunMs == b.RunMs && a.MeanPeriodUs == b.MeanPeriodUs &&
           a.P99PeriodUs == b.P99PeriodUs && a.Mode == b.Mode && a.FrameTimeMs == b.FrameTimeMs;
}

} // namespace

TEST(FrameStatsRecord, EncodesSevenLittleEndianWordsAfterTheVersion) {
    EXPECT_EQ(qx::kFrameStatsBytes, 28u);
    EXPECT_EQ(qx::kFrameStatsValueType, DWORD(REG_BINARY));
    EXPECT_EQ(Encoded(kRun), kRunBytes);
    const RFrameStatsRecord distinct = {0x04030201, 0x08070605, 0x0C0B0A09,
                                        0x100F0E0D, 0x14131211, 0x18171615};
    std::vector<std::uint8_t> expected = {1, 0, 0, 0};
    for (std::uint8_t b = 1; b <= 24; ++b) {
        expected.push_back(b);
    }
    EXPECT_EQ(Encoded(distinct), expected);
}

namespace {

struct TDecodeCase {
    const char* Name;
    DWORD Type;
    std::size_t Size; // of the value read; the bytes given are those of Record
    std::uint32_t Version;
    RFrameStatsRecord Record;
    bool Good;
};

constexpr RFrameStatsRecord R(std::uint32_t frames, std::uint32_t runMs, std::uint32_t meanUs,
                              std::uint32_t p99Us, std::uint32_t mode = 1,
                              std::uint32_t frameTimeMs = 17) {
    return {frames, runMs, meanUs, p99Us, mode, frameTimeMs};
}

// Each bad case breaks one rule and keeps every other.
const TDecodeCase kDecodeCases[] = {
    {"Good", REG_BINARY, 28, 1, kRun, true},
    {"AnotherType", REG_DWORD, 28, 1, kRun, false},
    {"Text", REG_SZ, 28, 1, kRun, false},
    {"Shorter", REG_BINARY, 27, 1, kRun, false},
    {"Longer", REG_BINARY, 29, 1, kRun, false},
    {"VersionZero", REG_BINARY, 28, 0, kRun, false},
    {"VersionTwo", REG_BINARY, 28, 2, kRun, false},
    {"ThirtyFrames", REG_BINARY, 28, 1, R(30, 493, 17000, 17000), true},
    {"FewerThanTheShimRecords", REG_BINARY, 28, 1, R(29, 476, 17000, 17000), false},
    {"ZeroMean", REG_BINARY, 28, 1, R(91, 0, 0, 500), false},
    {"ZeroP99", REG_BINARY, 28, 1, R(91, 1530, 17000, 0), false},
    {"MeanOfAMinute", REG_BINARY, 28, 1, R(91, 5400000, 60000000, 17000), true},
    {"MeanOverAMinute", REG_BINARY, 28, 1, R(91, 5400000, 60000001, 17000), false},
    {"P99OverAMinute", REG_BINARY, 28, 1, R(91, 5400000, 60000000, 60000001), false},
    {"Mode3", REG_BINARY, 28, 1, R(91, 1530, 17000, 18125, 3), true},
    {"Mode4", REG_BINARY, 28, 1, R(91, 1530, 17000, 18125, 4), false},
    {"AnyFrameTime", REG_BINARY, 28, 1, R(91, 1530, 17000, 18125, 0, 0xFFFFFFFF), true},
    // 90 periods of 17.011 ms end 0.99 ms into the run's last millisecond; of 17.012, past it.
    {"MeanRoundedDownWithTheRun", REG_BINARY, 28, 1, R(91, 1530, 17011, 18125), true},
    {"MeanTooLongForTheRun", REG_BINARY, 28, 1, R(91, 1530, 17012, 18125), false},
    {"MoreFramesThanTheRunHolds", REG_BINARY, 28, 1, R(1000, 1530, 17000, 18125), false},
    {"RunLongerThanItsFrames", REG_BINARY, 28, 1, R(91, 3000, 17000, 18125), false},
    {"P99LongerThanTheRun", REG_BINARY, 28, 1, R(30, 493, 17000, 494000), false},
};

void PrintTo(const TDecodeCase& c, std::ostream* out) {
    *out << c.Name;
}

class DecodeCases : public ::testing::TestWithParam<TDecodeCase> {};

} // namespace

TEST_P(DecodeCases, TakesOnlyWhatTheShimCanHaveWritten) {
    const TDecodeCase& c = GetParam();
    std::vector<std::uint8_t> bytes = Encoded(c.Record);
    bytes[0] = static_cast<std::uint8_t>(c.Version);
    bytes.resize(32, 0);
    const RFrameStatsRecord untouched = R(7, 7, 7, 7, 7, 7);
    RFrameStatsRecord read = untouched;
    EXPECT_EQ(qx::DecodeFrameStats(c.Type, bytes.data(), c.Size, read), c.Good);
    EXPECT_TRUE(Same(read, c.Good ? c.Record : untouched));
}

INSTANTIATE_TEST_SUITE_P(FrameStatsRecord, DecodeCases, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameStatsRecord, NoBytesDecodeToNothing) {
    RFrameStatsRecord read = kRun;
    EXPECT_FALSE(qx::DecodeFrameStats(REG_BINARY, nullptr, 28, read));
    EXPECT_TRUE(Same(read, kRun));
}
