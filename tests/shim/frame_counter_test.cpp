// The swaps' count and its record: the histogram's bins, the figures of series of periods
// on a driven clock (each worked out by hand), and the record that ends a run, as the real
// registry holds it, at eglTerminate and at the tracked surface's destruction.
#include "egl_functions.h"
#include "frame_counter.h"
#include "run_record.h"
#include "settings_key.h"
#include "shim_state.h"

#include "common/frame_stats_record.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace qx::shim;

namespace {

constexpr std::uint64_t kHz = 10000000;
constexpr std::uint64_t kMask64 = ~std::uint64_t(0);
constexpr std::uint64_t kMask32 = 0xFFFFFFFFu;

std::uint64_t Time = 0;
std::uint64_t DrivenNow() {
    return Time;
}

void UseClock(std::uint64_t hz, std::uint64_t mask) {
    Clock = {DrivenNow, ::Sleep, hz, mask};
}

struct TBinCase {
    std::uint64_t Hz, Ticks;
    std::size_t Bin;
};

} // namespace

TEST(FrameCounter, PeriodsFallInFiftyMicrosecondBinsThenMillisecondOnesThenTheLongOnes) {
    const TBinCase cases[] = {
        {kHz, 0, 0},
        {kHz, 499, 0},         // 49.9 us
        {kHz, 500, 1},         // 50 us
        {kHz, 167000, 334},    // 16.7 ms
        {kHz, 1023999, 2047},  // just under 102.4 ms
        {kHz, 1024000, 2048},  // the first millisecond bin
        {kHz, 1033999, 2048},  // 103.3999 ms
        {kHz, 1034000, 2049},  // 103.4 ms
        {kHz, 11263999, 3071}, // just under 1126.4 ms
        {kHz, 11264000, 3072}, // the long periods' bin
        {kHz, 1ull << 63, 3072},
        {1000, 17, 340}, // the millisecond clock
        {1000, 102, 2040},
        {1000, 103, 2048},
        {1000, 1126, 3071},
        {1000, 1127, 3072},
    };
    for (const TBinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Ticks) + " ticks at " + std::to_string(c.Hz) + " Hz");
        EXPECT_EQ(PeriodBin(c.Ticks, c.Hz), c.Bin);
    }
}

namespace {

struct RPeriods {
    std::uint64_t Ticks;
    int Count;
};

struct TSeriesCase {
    const char* Name;
    std::uint64_t Hz, Mask, Start;
    std::vector<RPeriods> Periods; // in this order, after a first swap at Start
    std::uint32_t Frames, RunMs, MeanUs, P99Us;
};

// 10 000 ticks a millisecond unless said. The p99 is the middle of the bin holding the
// ceil(0.99 n)-th shortest of n periods, but no longer than the longest period.
const TSeriesCase kSeriesCases[] = {
    // 39 periods: the 39th is the longest, 16.7 ms.
    {"EvenFrames", kHz, kMask64, 5000, {{167000, 39}}, 40, 651, 16700, 16700},
    // 100 periods: the 99th shortest is 10 ms, in [10.00, 10.05).
    {"OneSlowFrameInAHundred",
     kHz,
     kMask64,
     5000,
     {{100000, 50}, {400000, 1}, {100000, 49}},
     101,
     1030,
     10300,
     10025},
    {"TwoSlowFramesInAHundred",
     kHz,
     kMask64,
     5000,
     {{100000, 98}, {400000, 2}},
     101,
     1060,
     10600,
     40000},
    // 16.73 ms lies in [16.70, 16.75); 501.9 ms of run.
    {"PeriodInsideABin", kHz, kMask64, 5000, {{167300, 30}}, 31, 501, 16730, 16725},
    {"ThreeAndThirteenMs", kHz, kMask64, 5000, {{30000, 50}, {130000, 50}}, 101, 800, 8000, 13000},
    // 200 periods: the 198th shortest is 20 ms.
    {"NinetyNinePercentAtTwentyMs",
     kHz,
     kMask64,
     5000,
     {{200000, 198}, {250000, 2}},
     201,
     4010,
     20050,
     20025},
    // Just under 102.4 ms: the last fine bin, [102.35, 102.40).
    {"EndOfTheFineBins", kHz, kMask64, 5000, {{1023990, 30}}, 31, 3071, 102399, 102375},
    // 104.399 ms lies in [103.4, 104.4), whose middle is 103.9.
    {"MillisecondBin", kHz, kMask64, 5000, {{1043990, 30}}, 31, 3131, 104399, 103900},
    // 500 ms lies in [499.4, 500.4).
    {"HalfSecondFrames", kHz, kMask64, 5000, {{5000000, 30}}, 31, 15000, 500000, 499900},
    // 29 periods: the 29th shortest is the 3 s one, beyond the bins: the longest period.
    {"LongPeriodGivesTheLongest",
     kHz,
     kMask64,
     5000,
     {{160000, 14}, {30000000, 1}, {160000, 14}},
     30,
     3448,
     118896,
     3000000},
    {"CounterWrapsDuringTheRun",
     kHz,
     kMask64,
     kMask64 - 49999,
     {{167000, 39}},
     40,
     651,
     16700,
     16700},
    // timeGetTime's milliseconds, wrapping at 2^32 during the run.
    {"MillisecondClockWraps", 1000, kMask32, 0xFFFFFFF0u, {{17, 30}}, 31, 510, 17000, 17000},
};

void PrintTo(const TSeriesCase& c, std::ostream* out) {
    *out << c.Name;
}

class SeriesCases : public ::testing::TestWithParam<TSeriesCase> {};

} // namespace

TEST_P(SeriesCases, FiguresOfTheRun) {
    const TSeriesCase& c = GetParam();
    UseClock(c.Hz, c.Mask);
    ResetRun();
    Time = c.Start;
    CountSwap(Time);
    for (const RPeriods& periods : c.Periods) {
        for (int i = 0; i < periods.Count; ++i) {
            Time = (Time + periods.Ticks) & c.Mask;
            CountSwap(Time);
        }
    }
    const qx::RFrameStatsRecord record = SummariseRun(2, 25);
    EXPECT_EQ(record.Frames, c.Frames);
    EXPECT_EQ(record.RunMs, c.RunMs);
    EXPECT_EQ(record.MeanPeriodUs, c.MeanUs);
    EXPECT_EQ(record.P99PeriodUs, c.P99Us);
    EXPECT_EQ(record.Mode, 2u);
    EXPECT_EQ(record.FrameTimeMs, 25u);
}

INSTANTIATE_TEST_SUITE_P(FrameCounter, SeriesCases, ::testing::ValuesIn(kSeriesCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameCounter, OneSwapHasNoPeriods) {
    UseClock(kHz, kMask64);
    ResetRun();
    CountSwap(123);
    const qx::RFrameStatsRecord record = SummariseRun(1, 17);
    EXPECT_EQ(record.Frames, 1u);
    EXPECT_EQ(record.RunMs, 0u);
    EXPECT_EQ(record.MeanPeriodUs, 0u);
    EXPECT_EQ(record.P99PeriodUs, 0u);
}

namespace {

EGLDisplay const kDisplay = reinterpret_cast<EGLDisplay>(0xD15);
EGLSurface const kWindow = reinterpret_cast<EGLSurface>(0x51);
constexpr std::uint64_t kFrame = 167000; // 16.7 ms

// What the fake vendor functions saw: the call, and whether the record was there by then.
struct RVendorCall {
    std::string Name;
    EGLDisplay Display;
    EGLSurface Surface;
    bool RecordThere;
};
std::vector<RVendorCall> VendorCalls;

bool RecordThere() {
    DWORD type = 0;
    std::vector<std::uint8_t> bytes;
    return settings_key::GetFrameStatsRaw(settings_key::ThisProgramPath(), type, bytes);
}

EGLBoolean EGLAPIENTRY FakeTerminate(EGLDisplay display) {
    VendorCalls.push_back({"terminate", display, EGL_NO_SURFACE, RecordThere()});
    return 0x7E;
}

EGLBoolean EGLAPIENTRY FakeDestroySurface(EGLDisplay display, EGLSurface surface) {
    VendorCalls.push_back({"destroy", display, surface, RecordThere()});
    return 0xDE;
}

class RunRecord : public ::testing::Test {
protected:
    void SetUp() override {
        settings_key::Delete();
        Settings = TShimSettings();
        Settings.CurrentMode = 1;
        Settings.PacedFrameTime = 17;
        Bindings = TShimBindings();
        Bindings.Terminate = FakeTerminate;
        Bindings.DestroySurface = FakeDestroySurface;
        Tracking = TSurfaceTracking();
        Tracking.LastWindowSurface = kWindow;
        VendorCalls.clear();
        UseClock(kHz, kMask64);
        ResetRun();
        Time = 5000;
    }
    void TearDown() override { settings_key::Delete(); }

    // Swaps counted kFrame apart.
    void Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            CountSwap(Time);
            Time += kFrame;
        }
    }
    // The record's type and bytes; false when there is none.
    bool Record(DWORD& type, std::vector<std::uint8_t>& bytes) {
        return settings_key::GetFrameStatsRaw(settings_key::ThisProgramPath(), type, bytes);
    }
    std::vector<std::uint8_t> RecordBytes() {
        DWORD type = 0;
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(Record(type, bytes)) << "no record";
        EXPECT_EQ(type, DWORD(REG_BINARY));
        return bytes;
    }
};

// 40 swaps 16.7 ms apart, mode 1 at 17 ms.
const std::vector<std::uint8_t> kFortyFrames = {
    0x01, 0x00, 0x00, 0x00, // version 1
    0x28, 0x00, 0x00, 0x00, // 40 frames
    0x8B, 0x02, 0x00, 0x00, // 651 ms
    0x3C, 0x41, 0x00, 0x00, // mean 16700 us
    0x3C, 0x41, 0x00, 0x00, // p99 16700 us
    0x01, 0x00, 0x00, 0x00, // mode 1
    0x11, 0x00, 0x00, 0x00, // 17 ms
};

std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && index * 4 + i < bytes.size(); ++i) {
        word |= std::uint32_t(bytes[index * 4 + i]) << (8 * i);
    }
    return word;
}

} // namespace

TEST_F(RunRecord, EndWritesTheRunsRecordNamedAsTheApplicationsValue) {
    Count(40);
    EndRun();
    EXPECT_EQ(RecordBytes(), kFortyFrames);
}

TEST_F(RunRecord, RecordsTheModeTheShimRanAndTheApplicationsFrameTime) {
    struct RCase {
        std::int32_t Stored;
        std::uint32_t FrameTime, Mode;
    };
    const RCase cases[] = {{0, 25, 0}, {1, 33, 1},  {2, 17, 2},  {3, 20, 3},
                           {4, 17, 1}, {-1, 17, 1}, {99, 17, 1}, {INT32_MIN, 17, 1}};
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        Settings.CurrentMode = c.Stored;
        Settings.PacedFrameTime = c.FrameTime;
        Count(30);
        EndRun();
        const std::vector<std::uint8_t> bytes = RecordBytes();
        EXPECT_EQ(Word(bytes, 5), c.Mode);
        EXPECT_EQ(Word(bytes, 6), c.FrameTime);
    }
}

// A short probe of GL leaves the record of the program's real run as it was; with none, it
// makes no key either.
TEST_F(RunRecord, FewerThanThirtyFramesWriteNothing) {
    Count(29);
    EndRun();
    EXPECT_FALSE(settings_key::FrameStatsKeyExists());
    EndRun();
    EXPECT_FALSE(settings_key::FrameStatsKeyExists()) << "a run without swaps";

    ASSERT_TRUE(settings_key::SetFrameStatsRaw(settings_key::ThisProgramPath(), REG_BINARY,
                                               kFortyFrames.data(), DWORD(kFortyFrames.size())));
    Count(29);
    EndRun();
    EXPECT_EQ(RecordBytes(), kFortyFrames);
}

// Once written, a run is over: a second end writes nothing, and the swaps after it are a run
// of their own.
TEST_F(RunRecord, EachRunIsWrittenOnce) {
    Count(40);
    EndRun();
    const std::vector<std::uint8_t> marker(28, 0xAB);
    ASSERT_TRUE(settings_key::SetFrameStatsRaw(settings_key::ThisProgramPath(), REG_BINARY,
                                               marker.data(), DWORD(marker.size())));
    EndRun();
    EXPECT_EQ(RecordBytes(), marker);

    Time += 10000000; // a second later, a new run
    Count(35);
    EndRun();
    const std::vector<std::uint8_t> bytes = RecordBytes();
    EXPECT_EQ(Word(bytes, 1), 35u);
    EXPECT_EQ(Word(bytes, 3), 16700u) << "the pause before it is not one of its periods";
}

TEST_F(RunRecord, TerminateEndsTheRunAndThenCallsTheVendor) {
    Count(40);
    EXPECT_EQ(ShimTerminate(kDisplay), 0x7Eu);
    ASSERT_EQ(VendorCalls.size(), 1u);
    EXPECT_EQ(VendorCalls[0].Name, "terminate");
    EXPECT_EQ(VendorCalls[0].Display, kDisplay);
    EXPECT_TRUE(VendorCalls[0].RecordThere);
    EXPECT_EQ(RecordBytes(), kFortyFrames);
}

TEST_F(RunRecord, DestroyingTheTrackedSurfaceEndsTheRunAndAnotherDoesNot) {
    EGLSurface const pbuffer = reinterpret_cast<EGLSurface>(0x9B);
    Count(40);
    EXPECT_EQ(ShimDestroySurface(kDisplay, pbuffer), 0xDEu);
    EXPECT_FALSE(settings_key::FrameStatsKeyExists());
    EXPECT_EQ(ShimDestroySurface(kDisplay, kWindow), 0xDEu);
    ASSERT_EQ(VendorCalls.size(), 2u);
    EXPECT_EQ(VendorCalls[0].Surface, pbuffer);
    EXPECT_FALSE(VendorCalls[0].RecordThere);
    EXPECT_EQ(VendorCalls[1].Display, kDisplay);
    EXPECT_EQ(VendorCalls[1].Surface, kWindow);
    EXPECT_TRUE(VendorCalls[1].RecordThere);
    EXPECT_EQ(RecordBytes(), kFortyFrames);
}

TEST_F(RunRecord, WithoutTheVendorsFunctionsTheRunStillEnds) {
    Bindings = TShimBindings();
    Count(40);
    EXPECT_EQ(ShimTerminate(kDisplay), EGL_FALSE);
    EXPECT_EQ(RecordBytes(), kFortyFrames);
    Count(40);
    settings_key::Delete();
    EXPECT_EQ(ShimDestroySurface(kDisplay, kWindow), EGL_FALSE);
    EXPECT_EQ(RecordBytes(), kFortyFrames);
}
