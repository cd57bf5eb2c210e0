// The line of an application's last run: the figures of the record, and what it ran with
// where that differs from the settings now. Every expected text is written out by hand.
#include "app/last_run_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

qx::RFrameStatsRecord Record(uint32_t mode, uint32_t frameTimeMs, uint32_t meanUs, uint32_t p99Us) {
    qx::RFrameStatsRecord run;
    run.Frames = 300;
    run.RunMs = 10000;
    run.MeanPeriodUs = meanUs;
    run.P99PeriodUs = p99Us;
    run.Mode = mode;
    run.FrameTimeMs = frameTimeMs;
    return run;
}

TEST(LastRunLine, SaysWhatTheRunRanWithWhereItIsNotWhatIsSetNow) {
    struct RCase {
        qx::RFrameStatsRecord Run;
        int32_t ModeNow;
        int32_t FrameTimeNow;
        std::wstring Line;
    };
    const qx::RFrameStatsRecord fast33 = Record(1, 33, 33445, 35714);
    const qx::RFrameStatsRecord original = Record(0, 17, 17111, 24390);
    const std::vector<RCase> cases = {
        {fast33, 1, 33, L"Last run: 29.9 fps, 1 % low 28.0"},
        {fast33, 0, 33, L"Ran Fast 33 ms: 29.9 fps, 1 % low 28.0"},
        {fast33, 1, 17, L"Ran Fast 33 ms: 29.9 fps, 1 % low 28.0"},
        {fast33, 2, 33, L"Ran Fast 33 ms: 29.9 fps, 1 % low 28.0"},
        // Mode 0 paces nothing: its frame time is no difference.
        {original, 0, 17, L"Last run: 58.4 fps, 1 % low 41.0"},
        {original, 0, 33, L"Last run: 58.4 fps, 1 % low 41.0"},
        {original, 1, 17, L"Ran Original: 58.4 fps, 1 % low 41.0"},
        {Record(3, 20, 20000, 20500), 2, 20, L"Ran Smooth 20 ms: 50.0 fps, 1 % low 48.8"},
        {Record(2, 25, 40000, 50000), 2, 25, L"Last run: 25.0 fps, 1 % low 20.0"},
        {Record(1, 0, 4000, 8000), 1, 0, L"Last run: 250.0 fps, 1 % low 125.0"},
        {Record(1, 0, 4000, 8000), 1, 18, L"Ran Fast 0 ms: 250.0 fps, 1 % low 125.0"},
    };
    for (const RCase& test : cases) {
        SCOPED_TRACE(std::string(test.Line.begin(), test.Line.end()));
        EXPECT_EQ(LastRunLine(test.Run, test.ModeNow, test.FrameTimeNow), test.Line);
    }
}

TEST(LastRunLine, AFrameRateIsRoundedToTheNearestTenth) {
    const std::vector<std::pair<uint32_t, std::wstring>> cases = {
        {16667, L"60.0"},   // 59.9988
        {17111, L"58.4"},   // 58.441
        {16000, L"62.5"},   // exact
        {160000, L"6.3"},   // 6.25: a half rounds up
        {1000000, L"1.0"},  // a second
        {10000000, L"0.1"}, // ten seconds
        {60000000, L"0.0"}, // the longest period a record may hold: 0.0167
        {1, L"1000000.0"},  // the shortest
        {0, L"0.0"},        // no period: never in a record that reads whole
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FrameRateText(test.first), test.second) << test.first;
    }
}

} // namespace
