// The pacer's arithmetic, its clocks and the wrapped swap with its counting, on a driven
// clock and fake vendor functions, so that no test waits.
#include "egl_functions.h"
#include "frame_counter.h"
#include "frame_pacer.h"
#include "pacer_clock.h"
#include "shim_state.h"

#include <gtest/gtest.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace qx::shim;

namespace {

constexpr std::uint64_t kMask32 = 0xFFFFFFFFu;
constexpr std::uint64_t kMask64 = ~std::uint64_t(0);

struct TWaitCase {
    const char* Name;
    std::uint64_t FrameTicks, LastSwapTime, Now, Mask, Wait;
};

const TWaitCase kWaitCases[] = {
    {"FiveMsFrame", 17, 1000, 1005, kMask32, 12},
    {"TwentyMsFrame", 17, 1000, 1020, kMask32, 0},
    {"ExactlyFrameTime", 17, 1000, 1017, kMask32, 0},
    {"NoTimePassed", 17, 1000, 1000, kMask32, 17},
    {"FrameTimeZero", 0, 1000, 1005, kMask32, 0},
    {"FrameTimeZeroNoTimePassed", 0, 1000, 1000, kMask32, 0},
    {"WrapBetweenSwaps", 17, 0xFFFFFFFBu, 5, kMask32, 7},
    {"LongFrameAcrossWrap", 17, 0xFFFFFFF0u, 100, kMask32, 0},
    // A millisecond clock's readings are 32 bits wide: without the mask its wrap would
    // read as a frame of some 2^64 ticks.
    {"WrapOfTheCounter", 170000, kMask64 - 49999, 0, kMask64, 120000},
    {"LongFrameAcrossTheCountersWrap", 170000, kMask64 - 49999, 200000, kMask64, 0},
    {"CounterBeyond32Bits", 170000, 0x100000000ull, 0x100000000ull + 50000, kMask64, 120000},
};

void PrintTo(const TWaitCase& c, std::ostream* out) {
    *out << c.Name;
}

class WaitCases : public ::testing::TestWithParam<TWaitCase> {};

} // namespace

TEST_P(WaitCases, Wait) {
    const TWaitCase& c = GetParam();
    EXPECT_EQ(RemainingTicks(c.FrameTicks, c.Now, c.LastSwapTime, c.Mask), c.Wait);
}

INSTANTIATE_TEST_SUITE_P(Pacer, WaitCases, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PacerTicks, MillisecondsConvertAtAnyFrequencyWithoutOverflow) {
    EXPECT_EQ(MsToTicks(17, 1000), 17u);
    EXPECT_EQ(MsToTicks(17, 10000000), 170000u);
    EXPECT_EQ(MsToTicks(17, 32768), 557u) << "557.056 ticks, rounded down";
    EXPECT_EQ(MsToTicks(1500, 32768), 49152u);
    EXPECT_EQ(MsToTicks(0xFFFFFFFFu, 3000000000ull), 12884901885000000ull);
    EXPECT_EQ(MsToTicks(0xFFFFFFFFu, 0x7FFFFFFFFFFFull),
              0xFFFFFFFFull / 1000 * 0x7FFFFFFFFFFFull + 295ull * 0x7FFFFFFFFFFFull / 1000);

    EXPECT_EQ(TicksToWholeMs(169999, 10000000), 16u);
    EXPECT_EQ(TicksToWholeMs(170000, 10000000), 17u);
    EXPECT_EQ(TicksToWholeMs(557, 32768), 16u) << "16.998 ms";
    EXPECT_EQ(TicksToWholeMs(12884901885000000ull, 3000000000ull), 0xFFFFFFFFu);
    EXPECT_EQ(TicksToWholeMs(kMask64, 10000000), kMask64 / 10000);
}

TEST(PacerTicks, SleepsTheWholeMillisecondsThatEndNearEnoughTheDeadline) {
    constexpr std::uint64_t kHz = 10000000; // 10 000 ticks a ms
    // Sleeps end 0.1 ms after their milliseconds and may end 0.35 ms past the deadline.
    EXPECT_EQ(SleepMs(120000, 1000, 3500, kHz), 12u) << "ends 12.1 ms on, 0.1 ms late";
    EXPECT_EQ(SleepMs(117500, 1000, 3500, kHz), 12u) << "0.35 ms late: near enough";
    EXPECT_EQ(SleepMs(117499, 1000, 3500, kHz), 11u) << "12 would end too late";
    EXPECT_EQ(SleepMs(7500, 1000, 3500, kHz), 1u);
    EXPECT_EQ(SleepMs(7499, 1000, 3500, kHz), 0u) << "no sleep ends near enough: spin";
    EXPECT_EQ(SleepMs(1, 1000, 3500, kHz), 0u);
    EXPECT_EQ(SleepMs(1, 5000, 3500, kHz), 0u) << "a sleep later than the tolerance";
    EXPECT_EQ(SleepMs(12, 0, 0, 1000), 12u) << "the millisecond clock sleeps it all";
}

namespace {

struct TClockChoice {
    const char* Name;
    BOOL Available;
    LONGLONG Frequency;
    bool Counter;
};

const TClockChoice kClockChoices[] = {
    {"TenMegahertz", TRUE, 10000000, true}, {"ThirtyTwoKilohertz", TRUE, 32768, true},
    {"JustFinerThanAMs", TRUE, 1001, true}, {"AMillisecond", TRUE, 1000, false},
    {"Coarser", TRUE, 100, false},          {"Zero", TRUE, 0, false},
    {"Negative", TRUE, -10000000, false},   {"NoCounter", FALSE, 10000000, false},
};

void PrintTo(const TClockChoice& c, std::ostream* out) {
    *out << c.Name;
}

class ClockChoice : public ::testing::TestWithParam<TClockChoice> {};

} // namespace

TEST_P(ClockChoice, TheCounterWhenFinerThanAMillisecond) {
    const TClockChoice& c = GetParam();
    const TPacerClock clock = ClockForCounter(c.Available, c.Frequency);
    EXPECT_EQ(clock.TicksPerSecond, c.Counter ? std::uint64_t(c.Frequency) : 1000u);
    EXPECT_EQ(clock.Mask, c.Counter ? kMask64 : kMask32);
    EXPECT_EQ(clock.Sleep, &::Sleep);
}

INSTANTIATE_TEST_SUITE_P(Pacer, ClockChoice, ::testing::ValuesIn(kClockChoices),
                         [](const auto& info) { return std::string(info.param.Name); });

// The real clocks read what the platform's own functions read.
TEST(PacerClocks, ReadThePlatformsClocks) {
    LARGE_INTEGER frequency, before, after;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    const TPacerClock chosen = ChoosePacerClock();
    EXPECT_EQ(chosen.TicksPerSecond, std::uint64_t(frequency.QuadPart)) << "Wine has a counter";
    QueryPerformanceCounter(&before);
    const std::uint64_t reading = chosen.Now();
    QueryPerformanceCounter(&after);
    EXPECT_GE(reading, std::uint64_t(before.QuadPart));
    EXPECT_LE(reading, std::uint64_t(after.QuadPart));

    const TPacerClock milliseconds = ClockForCounter(FALSE, 0);
    const DWORD first = timeGetTime();
    const std::uint64_t ms = milliseconds.Now();
    const DWORD last = timeGetTime();
    EXPECT_GE(ms, first);
    EXPECT_LE(ms, last);
}

namespace {

// The driven clock: time in ticks at Hz; each reading costs ReadStep ticks (the spin's own
// time), a Sleep(ms) lasts ms plus SleepLateness ticks.
struct TDrivenClock {
    std::uint64_t Hz = 10000000;
    std::uint64_t Mask = kMask64;
    std::uint64_t Time = 0;
    std::uint64_t ReadStep = 10; // 1 us
    std::int64_t SleepLateness = 800;
    int Reads = 0;
    std::vector<DWORD> Sleeps;
    std::uint64_t LastSleepEnd = 0;
    std::vector<std::string> Calls;
    std::vector<std::uint64_t> SwapTimes; // when the vendor swapped
    EGLBoolean SwapResult = 0x5A;
};
TDrivenClock Driven;

std::uint64_t DrivenNow() {
    ++Driven.Reads;
    const std::uint64_t now = Driven.Time & Driven.Mask;
    Driven.Time += Driven.ReadStep;
    return now;
}
// Sleeps take their place among the vendor calls, so the order can be checked.
void WINAPI DrivenSleep(DWORD ms) {
    Driven.Sleeps.push_back(ms);
    Driven.Calls.push_back("sleep " + std::to_string(ms));
    Driven.Time += ms * Driven.Hz / 1000 + Driven.SleepLateness;
    Driven.LastSleepEnd = Driven.Time;
}

void EGLAPIENTRY FakeFlush() {
    Driven.Calls.push_back("flush");
}
EGLBoolean EGLAPIENTRY FakeSwap(EGLDisplay, EGLSurface) {
    Driven.Calls.push_back("swap");
    Driven.SwapTimes.push_back(Driven.Time);
    return Driven.SwapResult;
}
EGLBoolean EGLAPIENTRY FakeWaitClient() {
    Driven.Calls.push_back("wait");
    return EGL_TRUE;
}

EGLSurface const kWindow = reinterpret_cast<EGLSurface>(0x51);
constexpr std::uint64_t kMs = 10000; // ticks of the driven counter
constexpr std::uint64_t kStart = 1000 * kMs;
// A paced swap ends this close after its deadline, never before it.
constexpr std::uint64_t kLanding = 30 * kMs / 100;

class PacedSwap : public ::testing::Test {
protected:
    void SetUp() override {
        Driven = TDrivenClock();
        Driven.Time = kStart;
        Settings = TShimSettings();
        Bindings = TShimBindings();
        Bindings.Flush = FakeFlush;
        Bindings.SwapBuffers = FakeSwap;
        Bindings.WaitClient = FakeWaitClient;
        Tracking = TSurfaceTracking();
        Tracking.LastWindowSurface = kWindow;
        ResetRun();
        UseDrivenClock();
    }
    void UseDrivenClock() { Clock = {DrivenNow, DrivenSleep, Driven.Hz, Driven.Mask}; }
    // A paced swap after a frame of `work` ticks since the last one ended.
    EGLBoolean SwapAfter(std::uint64_t work) {
        Tracking.LastSwapTime = Driven.Time;
        Driven.Time += work;
        return ShimSwapBuffers(nullptr, kWindow);
    }
};

} // namespace

TEST_F(PacedSwap, FirstSwapStartsTheClockAndWaitsNearlyAFrame) {
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"flush", "swap", "sleep 17"}));
    EXPECT_GE(Tracking.LastSwapTime, kStart + 17 * kMs) << "the clock started after the swap";
    EXPECT_LE(Tracking.LastSwapTime, kStart + 17 * kMs + kLanding);
}

// Sleeps end 0.08 ms after their milliseconds here (0.1 ms, the pacer reckons): the swap
// sleeps whole milliseconds, the last one too when it ends at most 0.3 ms past the
// deadline, and spins only when none does, through less than 0.8 ms. It never ends early.
TEST_F(PacedSwap, SleepsWholeMillisecondsAndSpinsOnlyWhereNoSleepEndsNearTheDeadline) {
    struct RCase {
        std::uint64_t Work;
        std::int64_t Lateness;
        std::vector<DWORD> Sleeps;
        bool Spins;
    };
    const std::vector<RCase> cases = {
        {5 * kMs, 800, {12}, false},        // ends 0.08 ms late
        {5 * kMs + 2000, 800, {12}, false}, // reckoned 0.3 ms late: near enough
        {5 * kMs + 2001, 800, {11}, true},  // 12 would end later than that
        {5 * kMs + 9999, 800, {11}, false}, // 11 ends 0.08 ms late
        {16 * kMs, 800, {1}, false},        // the last millisecond is slept too
        {16 * kMs + 2100, 800, {}, true},   // 0.79 ms left
        {16 * kMs + 9000, 0, {}, true},     // 0.1 ms left
        {5 * kMs, 0, {12}, false},          // sleeps that end on time
        {5 * kMs, 2500, {12}, false},       // 0.25 ms late, later than reckoned
        {5 * kMs, -3000, {12}, true},       // early: the spin makes it up
    };
    for (const RCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Work) + " ticks of work, Sleep late by " +
                     std::to_string(c.Lateness));
        SetUp();
        Driven.SleepLateness = c.Lateness;
        const std::uint64_t frameStart = Driven.Time;
        SwapAfter(c.Work);
        EXPECT_EQ(Driven.Sleeps, c.Sleeps);
        EXPECT_GE(Tracking.LastSwapTime, frameStart + 17 * kMs);
        EXPECT_LE(Tracking.LastSwapTime, frameStart + 17 * kMs + kLanding);
        const std::uint64_t spinFrom = c.Sleeps.empty() ? frameStart + c.Work : Driven.LastSleepEnd;
        const std::uint64_t spun = Tracking.LastSwapTime - spinFrom;
        if (c.Spins) {
            EXPECT_GT(spun, 2 * Driven.ReadStep);
            EXPECT_LT(spun, 8000 + Driven.ReadStep) << "spun longer than the tail";
        } else {
            EXPECT_EQ(spun, 0u) << "ends at the first reading after the sleep";
        }
    }
}

// A sleep that ends later than the tolerance makes a late frame, and no spin.
TEST_F(PacedSwap, SleepEndingLateEndsTheFrameLate) {
    Driven.SleepLateness = 15000;
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(5 * kMs);
    EXPECT_EQ(Driven.Sleeps, std::vector<DWORD>{12});
    EXPECT_EQ(Driven.Reads, 2);
    EXPECT_EQ(Tracking.LastSwapTime, frameStart + 5 * kMs + Driven.ReadStep + 12 * kMs + 15000);
}

TEST_F(PacedSwap, SleepEndingEarlyIsFollowedByAnother) {
    Driven.SleepLateness = -9000; // each ends 0.9 ms early
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(5 * kMs);
    EXPECT_EQ(Driven.Sleeps, (std::vector<DWORD>{12, 1}));
    EXPECT_GE(Tracking.LastSwapTime, frameStart + 17 * kMs);
    EXPECT_LE(Tracking.LastSwapTime, frameStart + 17 * kMs + Driven.ReadStep);
}

TEST_F(PacedSwap, Mode2WaitsForTheClientBeforeItSleeps) {
    Settings.CurrentMode = 2;
    EXPECT_EQ(SwapAfter(5 * kMs), 0x5Au);
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"flush", "swap", "wait", "sleep 12"}));
}

TEST_F(PacedSwap, ApplicationsOwnFrameTimeIsTheOneWaitedFor) {
    Settings.FrameTime = 17;
    Settings.PacedFrameTime = 33;
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(5 * kMs);
    EXPECT_EQ(Driven.Sleeps, std::vector<DWORD>{28});
    EXPECT_GE(Tracking.LastSwapTime, frameStart + 33 * kMs);
    EXPECT_LE(Tracking.LastSwapTime, frameStart + 33 * kMs + kLanding);
}

TEST_F(PacedSwap, LongFrameDoesNotWait) {
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(20 * kMs);
    EXPECT_TRUE(Driven.Sleeps.empty());
    EXPECT_EQ(Driven.Reads, 1) << "only the end of the frame is read";
    EXPECT_EQ(Tracking.LastSwapTime, frameStart + 20 * kMs);
}

TEST_F(PacedSwap, FrameTimeZeroNeverWaitsButStillFlushesAndWaitsForTheClient) {
    Settings.PacedFrameTime = 0;
    Settings.CurrentMode = 2;
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(3 * kMs);
    EXPECT_TRUE(Driven.Sleeps.empty());
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"flush", "swap", "wait"}));
    EXPECT_EQ(Driven.Reads, 2) << "only the vendor's swap and the end of the frame are read";
    EXPECT_EQ(Tracking.LastSwapTime, frameStart + 3 * kMs + Driven.ReadStep);
}

TEST_F(PacedSwap, WrapOfTheCounterIsHarmless) {
    Driven.Time = kMask64 - 2 * kMs + 1; // wraps during the frame
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(5 * kMs);
    EXPECT_EQ(Driven.Sleeps, std::vector<DWORD>{12});
    EXPECT_GE(Tracking.LastSwapTime - frameStart, 17 * kMs);
    EXPECT_LE(Tracking.LastSwapTime - frameStart, 17 * kMs + kLanding);
}

// Without a finer counter the pacer sleeps on milliseconds, as it always did, and a wrap of
// the 32-bit reading is harmless.
TEST_F(PacedSwap, MillisecondClockSleepsTheWholeWait) {
    Driven.Hz = 1000;
    Driven.Mask = kMask32;
    Driven.ReadStep = 0;
    Driven.SleepLateness = 0;
    UseDrivenClock();
    for (const std::uint64_t last : {std::uint64_t(1000), std::uint64_t(0xFFFFFFFBu)}) {
        SCOPED_TRACE(last);
        Driven.Sleeps.clear();
        Driven.Reads = 0;
        Driven.Time = last;
        SwapAfter(5);
        EXPECT_EQ(Driven.Sleeps, std::vector<DWORD>{12});
        EXPECT_EQ(Driven.Reads, 2) << "before and after the sleep";
        EXPECT_EQ(Tracking.LastSwapTime, (last + 17) & kMask32);
    }
}

// Another surface's swap touches no clock; mode 0 reads it once, to count the swap.
TEST_F(PacedSwap, Mode0ReadsTheClockOnceAndOtherSurfacesNever) {
    EXPECT_EQ(ShimSwapBuffers(nullptr, reinterpret_cast<EGLSurface>(0x9B)), 0x5Au);
    EXPECT_EQ(Driven.Reads, 0);
    EXPECT_EQ(Counter.Frames, 0u);
    Settings.CurrentMode = 0;
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"swap", "swap", "swap"}));
    EXPECT_EQ(Driven.Reads, 2);
    EXPECT_EQ(Counter.Frames, 2u);
    EXPECT_EQ(Tracking.LastSwapTime, 0u) << "nothing paced";
}

TEST_F(PacedSwap, MissingVendorGivesFalseAndStillPaces) {
    Bindings = TShimBindings();
    const std::uint64_t frameStart = Driven.Time;
    EXPECT_EQ(SwapAfter(5 * kMs), EGL_FALSE);
    EXPECT_EQ(Driven.Sleeps, std::vector<DWORD>{12});
    EXPECT_GE(Tracking.LastSwapTime, frameStart + 17 * kMs);
    Settings.CurrentMode = 0;
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), EGL_FALSE);
    EXPECT_EQ(ShimSwapBuffers(nullptr, reinterpret_cast<EGLSurface>(0x9B)), EGL_FALSE);
}

namespace {

// The calls of a swap in a mode that paces after it: flush, swap, then only sleeps.
bool WaitsAfterTheSwap(const std::vector<std::string>& calls) {
    if (calls.size() < 3 || calls[0] != "flush" || calls[1] != "swap") {
        return false;
    }
    for (std::size_t i = 2; i < calls.size(); ++i) {
        if (calls[i].rfind("sleep ", 0) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(PacedSwap, Mode3FlushesWaitsThenSwaps) {
    Settings.CurrentMode = 3;
    const std::uint64_t frameStart = Driven.Time;
    EXPECT_EQ(SwapAfter(5 * kMs), 0x5Au);
    ASSERT_GE(Driven.Calls.size(), 3u);
    EXPECT_EQ(Driven.Calls.front(), "flush");
    EXPECT_EQ(Driven.Calls[1], "sleep 12") << "waits before the swap";
    EXPECT_EQ(Driven.Calls.back(), "swap");
    ASSERT_EQ(Driven.SwapTimes.size(), 1u);
    EXPECT_GE(Driven.SwapTimes[0], frameStart + 17 * kMs);
    EXPECT_LE(Driven.SwapTimes[0], frameStart + 17 * kMs + kLanding);
    EXPECT_LE(Tracking.LastSwapTime, Driven.SwapTimes[0]) << "the period runs from the swap";
    EXPECT_GE(Tracking.LastSwapTime + 2 * Driven.ReadStep, Driven.SwapTimes[0]);
}

TEST_F(PacedSwap, Mode3FirstSwapHasNothingToWaitFor) {
    Settings.CurrentMode = 3;
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"flush", "swap"}));
    EXPECT_EQ(Tracking.LastSwapTime, kStart) << "the clock starts at the first swap";
}

TEST_F(PacedSwap, Mode3LongFrameSwapsAtOnce) {
    Settings.CurrentMode = 3;
    const std::uint64_t frameStart = Driven.Time;
    SwapAfter(25 * kMs);
    EXPECT_EQ(Driven.Calls, (std::vector<std::string>{"flush", "swap"}));
    EXPECT_EQ(Tracking.LastSwapTime, frameStart + 25 * kMs);
}

// Frames of 3 and 13 ms in turn at FrameTime 20: mode 3 hands them to the vendor 20 ms
// apart; mode 1 returns them to the program 20 ms apart, so the vendor swaps 10 and 30 ms
// apart.
TEST_F(PacedSwap, UnevenFramesReachTheVendorFrameTimeApartInMode3Only) {
    constexpr int kFrames = 20;
    for (const std::int32_t mode : {3, 1}) {
        SCOPED_TRACE(mode);
        SetUp();
        Settings.CurrentMode = mode;
        Settings.PacedFrameTime = 20;
        ShimSwapBuffers(nullptr, kWindow); // starts the clock
        for (int i = 0; i < kFrames; ++i) {
            Driven.Time += (i % 2 == 0 ? 3 : 13) * kMs;
            ShimSwapBuffers(nullptr, kWindow);
        }
        ASSERT_EQ(Driven.SwapTimes.size(), std::size_t(kFrames + 1));
        for (int i = 2; i <= kFrames; ++i) {
            const std::uint64_t interval = Driven.SwapTimes[i] - Driven.SwapTimes[i - 1];
            SCOPED_TRACE(i);
            if (mode == 3) {
                EXPECT_GE(interval, 20 * kMs);
                EXPECT_LE(interval, 20 * kMs + kLanding);
            } else {
                const std::uint64_t expected = (i % 2 == 0 ? 30 : 10) * kMs;
                EXPECT_GE(interval + kLanding, expected);
                EXPECT_LE(interval, expected + kLanding);
            }
        }
    }
}

// A mode the shim does not know paces as mode 1: the wait after the swap, no client wait.
TEST_F(PacedSwap, UnknownModesPaceAsMode1) {
    for (const std::int32_t mode : {4, -1, 99, INT32_MIN}) {
        SCOPED_TRACE(mode);
        SetUp();
        Settings.CurrentMode = mode;
        SwapAfter(5 * kMs);
        EXPECT_TRUE(WaitsAfterTheSwap(Driven.Calls));
    }
}

// Frames of 3 and 13 ms in turn at FrameTime 20, counted as the vendor swaps them: evenly in
// mode 3; 10 and 30 ms apart in modes 1 and 2, although the program's swaps return 20 ms
// apart; as drawn in mode 0, each 1 us (the counting's reading) longer than its work.
TEST_F(PacedSwap, SwapsAreCountedAsTheVendorSwapsThemInEveryMode) {
    constexpr int kFrames = 41;
    struct RCase {
        std::int32_t Mode;
        std::uint32_t LeastMeanUs, MostMeanUs, LeastP99Us, MostP99Us;
    };
    const RCase cases[] = {
        {3, 20000, 20300, 20000, 20300},
        {1, 19700, 20300, 29700, 30300},
        {2, 19700, 20300, 29700, 30300},
        {0, 8001, 8001, 13001, 13001},
    };
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        SetUp();
        Settings.CurrentMode = c.Mode;
        Settings.PacedFrameTime = 20;
        ShimSwapBuffers(nullptr, kWindow); // starts the pacer's clock
        ResetRun();
        for (int i = 0; i < kFrames; ++i) {
            Driven.Time += (i % 2 == 0 ? 3 : 13) * kMs;
            ShimSwapBuffers(nullptr, kWindow);
        }
        const qx::RFrameStatsRecord record = SummariseRun(7, 20);
        EXPECT_EQ(record.Frames, std::uint32_t(kFrames));
        EXPECT_GE(record.MeanPeriodUs, c.LeastMeanUs);
        EXPECT_LE(record.MeanPeriodUs, c.MostMeanUs);
        EXPECT_GE(record.P99PeriodUs, c.LeastP99Us);
        EXPECT_LE(record.P99PeriodUs, c.MostP99Us);
    }
}

// Swaps of another surface and swaps the vendor failed are not counted, in any mode.
TEST_F(PacedSwap, OnlyTheTrackedSurfacesSuccessfulSwapsCount) {
    for (const std::int32_t mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        SetUp();
        Settings.CurrentMode = mode;
        Settings.PacedFrameTime = 0;
        ShimSwapBuffers(nullptr, reinterpret_cast<EGLSurface>(0x9B));
        Driven.SwapResult = EGL_FALSE;
        ShimSwapBuffers(nullptr, kWindow);
        EXPECT_EQ(Counter.Frames, 0u);
        Driven.SwapResult = EGL_TRUE;
        ShimSwapBuffers(nullptr, kWindow);
        EXPECT_EQ(Counter.Frames, 1u);
        Bindings.SwapBuffers = nullptr;
        EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), EGL_FALSE);
        EXPECT_EQ(Counter.Frames, 1u) << "no vendor, no frame shown";
    }
}

TEST(ShimUnbound, OwnFunctionsReturnZero) {
    Bindings = TShimBindings();
    Settings.Read = true; // as after eglChooseConfig: the registry is not this test's
    Tracking.LastWindowSurface = reinterpret_cast<EGLSurface>(0x51);
    EXPECT_EQ(ShimCreateWindowSurface(nullptr, nullptr, nullptr, nullptr), EGL_NO_SURFACE);
    EXPECT_EQ(Tracking.LastWindowSurface, EGL_NO_SURFACE);
}
