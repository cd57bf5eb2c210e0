// The pacer's arithmetic and the wrapped swap, on a driven clock and fake vendor
// functions, so that no test waits.
#include "egl_functions.h"
#include "frame_pacer.h"
#include "shim_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

using namespace qx::shim;

namespace {

struct TWaitCase {
    const char* Name;
    std::uint32_t FrameTime, LastSwapTime, Now, Wait;
};

const TWaitCase kWaitCases[] = {
    {"FiveMsFrame", 17, 1000, 1005, 12},         {"TwentyMsFrame", 17, 1000, 1020, 0},
    {"ExactlyFrameTime", 17, 1000, 1017, 0},     {"NoTimePassed", 17, 1000, 1000, 17},
    {"FrameTimeZero", 0, 1000, 1005, 0},         {"FrameTimeZeroNoTimePassed", 0, 1000, 1000, 0},
    {"WrapBetweenSwaps", 17, 0xFFFFFFFBu, 5, 7}, {"LongFrameAcrossWrap", 17, 0xFFFFFFF0u, 100, 0},
};

void PrintTo(const TWaitCase& c, std::ostream* out) {
    *out << c.Name;
}

class WaitCases : public ::testing::TestWithParam<TWaitCase> {};

} // namespace

TEST_P(WaitCases, Wait) {
    const TWaitCase& c = GetParam();
    EXPECT_EQ(ComputeWait(c.FrameTime, c.Now, c.LastSwapTime), c.Wait);
}

INSTANTIATE_TEST_SUITE_P(Pacer, WaitCases, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// The driven clock: each reading takes the next time given; Sleep advances nothing.
std::deque<DWORD> Readings;
int ReadCount;
std::vector<DWORD> Sleeps;
std::vector<std::string> Calls;

DWORD WINAPI FakeNow() {
    ++ReadCount;
    if (Readings.empty()) {
        ADD_FAILURE() << "clock read more often than expected";
        return 0;
    }
    const DWORD now = Readings.front();
    Readings.pop_front();
    return now;
}
// Sleeps take their place among the vendor calls, so the order can be checked.
void WINAPI FakeSleep(DWORD ms) {
    Sleeps.push_back(ms);
    Calls.push_back("sleep " + std::to_string(ms));
}

void EGLAPIENTRY FakeFlush() {
    Calls.push_back("flush");
}
EGLBoolean EGLAPIENTRY FakeSwap(EGLDisplay, EGLSurface) {
    Calls.push_back("swap");
    return 0x5A;
}
EGLBoolean EGLAPIENTRY FakeWaitClient() {
    Calls.push_back("wait");
    return EGL_TRUE;
}

EGLSurface const kWindow = reinterpret_cast<EGLSurface>(0x51);

class PacedSwap : public ::testing::Test {
protected:
    void SetUp() override {
        Readings.clear();
        ReadCount = 0;
        Sleeps.clear();
        Calls.clear();
        Settings = TShimSettings();
        Bindings = TShimBindings();
        Bindings.Flush = FakeFlush;
        Bindings.SwapBuffers = FakeSwap;
        Bindings.WaitClient = FakeWaitClient;
        Tracking = TSurfaceTracking();
        Tracking.LastWindowSurface = kWindow;
        Clock = {FakeNow, FakeSleep};
    }
    void TearDown() override { EXPECT_TRUE(Readings.empty()) << "clock read less often"; }
};

} // namespace

TEST_F(PacedSwap, FirstSwapStartsTheClockAndSleepsNearlyAFrame) {
    Readings = {1000, 1001, 1002, 1017};
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Calls, (std::vector<std::string>{"flush", "swap", "sleep 15"}));
    EXPECT_EQ(Sleeps, std::vector<DWORD>{15}) << "the second reading decides";
    EXPECT_EQ(Tracking.LastSwapTime, 1017u) << "read after the sleep";
    EXPECT_EQ(ReadCount, 4);
}

TEST_F(PacedSwap, FiveMsFrameSleepsTheRest) {
    Tracking.LastSwapTime = 1000;
    Readings = {1005, 1005, 1017};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_EQ(Sleeps, std::vector<DWORD>{12});
    EXPECT_EQ(Tracking.LastSwapTime, 1017u);
}

TEST_F(PacedSwap, ApplicationsOwnFrameTimeIsTheOneSleptTo) {
    Settings.FrameTime = 17;
    Settings.PacedFrameTime = 33;
    Tracking.LastSwapTime = 1000;
    Readings = {1005, 1005, 1033};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_EQ(Sleeps, std::vector<DWORD>{28});
    EXPECT_EQ(ReadCount, 3) << "as many readings as with FrameTime alone";
}

TEST_F(PacedSwap, Mode2WaitsForTheClientBeforeItSleeps) {
    Settings.CurrentMode = 2;
    Tracking.LastSwapTime = 1000;
    Readings = {1005, 1005, 1017};
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Calls, (std::vector<std::string>{"flush", "swap", "wait", "sleep 12"}));
    EXPECT_EQ(Tracking.LastSwapTime, 1017u);
}

TEST_F(PacedSwap, LongFrameDoesNotSleep) {
    Tracking.LastSwapTime = 1000;
    Readings = {1020, 1021};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_EQ(Tracking.LastSwapTime, 1021u);
}

TEST_F(PacedSwap, FrameFinishingBetweenTheReadingsDoesNotSleep) {
    Tracking.LastSwapTime = 1000;
    Readings = {1015, 1017, 1017};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_TRUE(Sleeps.empty());
}

TEST_F(PacedSwap, WrapBetweenSwapsIsHarmless) {
    Tracking.LastSwapTime = 0xFFFFFFFBu;
    Readings = {5, 5, 12};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_EQ(Sleeps, std::vector<DWORD>{7});
    EXPECT_EQ(Tracking.LastSwapTime, 12u);
}

TEST_F(PacedSwap, FrameTimeZeroNeverSleepsButStillFlushesAndWaits) {
    Settings.PacedFrameTime = 0;
    Settings.CurrentMode = 2;
    Tracking.LastSwapTime = 1000;
    Readings = {1003};
    ShimSwapBuffers(nullptr, kWindow);
    EXPECT_TRUE(Sleeps.empty());
    EXPECT_EQ(Calls, (std::vector<std::string>{"flush", "swap", "wait"}));
    EXPECT_EQ(ReadCount, 1) << "no wait to compute: only the end of the frame is read";
    EXPECT_EQ(Tracking.LastSwapTime, 1003u);
}

TEST_F(PacedSwap, Mode0AndOtherSurfacesTouchNoClock) {
    EXPECT_EQ(ShimSwapBuffers(nullptr, reinterpret_cast<EGLSurface>(0x9B)), 0x5Au);
    Settings.CurrentMode = 0;
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), 0x5Au);
    EXPECT_EQ(Calls, (std::vector<std::string>{"swap", "swap"}));
    EXPECT_EQ(ReadCount, 0);
}

TEST_F(PacedSwap, MissingVendorGivesFalseAndStillPaces) {
    Bindings = TShimBindings();
    Tracking.LastSwapTime = 1000;
    Readings = {1005, 1005, 1017};
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), EGL_FALSE);
    EXPECT_EQ(Sleeps, std::vector<DWORD>{12});
    Settings.CurrentMode = 0;
    EXPECT_EQ(ShimSwapBuffers(nullptr, kWindow), EGL_FALSE);
    EXPECT_EQ(ShimSwapBuffers(nullptr, reinterpret_cast<EGLSurface>(0x9B)), EGL_FALSE);
}

TEST(ShimUnbound, OwnFunctionsReturnZero) {
    Bindings = TShimBindings();
    Tracking.LastWindowSurface = reinterpret_cast<EGLSurface>(0x51);
    EXPECT_EQ(ShimCreateWindowSurface(nullptr, nullptr, nullptr, nullptr), EGL_NO_SURFACE);
    EXPECT_EQ(Tracking.LastWindowSurface, EGL_NO_SURFACE);
}
