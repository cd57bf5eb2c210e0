// The demo GL program on the real driver, in mode 1 with FrameTime 17: a frame time of
// its own paces it from its next start, and back at "Default" FrameTime does again. The
// record of its frames that the shim leaves. And the demo as programs that reach the shim
// in other ways: picking its config from the driver's list, swapping through the function
// eglGetProcAddress gives.
#include "demo_runner.h"
#include "settings_key.h"

#include "common/frame_stats_record.h"
#include "common/registry_names.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameTime = 17;
constexpr std::int32_t kOwnFrameTime = 33;
constexpr int kFrames = 40;

class DemoFrameTime : public testing::Test {
protected:
    void SetUp() override {
        settings_key::Delete();
        settings_key::SetDword(qx::kFrameTimeName, kFrameTime);
        settings_key::SetDword(Demo, 1);
    }
    void TearDown() override { settings_key::Delete(); }

    // One start of the demo: the periods between its swaps, empty when it failed.
    std::vector<double> Run(const std::wstring& options = L"", int frames = kFrames) {
        const RDemoRun run = RunDemo(Demo, frames, DemoPeriodsFile(), options);
        EXPECT_EQ(run.Failure, "");
        EXPECT_EQ(run.ExitCode, 0u);
        EXPECT_EQ(run.Periods.size(), size_t(frames));
        return run.Periods;
    }

    const std::wstring Demo = QX_GLDEMO_W;
};

} // namespace

TEST_F(DemoFrameTime, OwnFrameTimePacesTheNextStartAndDefaultGivesFrameTimeBack) {
    settings_key::SetAppFrameTime(Demo, kOwnFrameTime);
    const std::vector<double> own = Run();
    ASSERT_FALSE(own.empty());
    // A period may come up to 1 ms short of the frame time on a millisecond clock.
    EXPECT_GE(MedianPeriod(own), kOwnFrameTime - 1.0);
    std::printf("own frame time %d ms: median period %.2f ms\n", int(kOwnFrameTime),
                MedianPeriod(own));

    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, Demo.c_str());
    const std::vector<double> global = Run();
    ASSERT_FALSE(global.empty());
    EXPECT_GE(MedianPeriod(global), kFrameTime - 1.0);
    // Frames nearer FrameTime than the frame time it had of its own: a tenth of them at
    // least, since on a busy machine the demo may draw many of its frames more slowly than
    // FrameTime, where the shim does not wait.
    EXPECT_LT(PeriodQuantile(global, 0.1), (kFrameTime + kOwnFrameTime) / 2.0);
    std::printf("\"Default\": median period %.2f ms\n", MedianPeriod(global));
}

// The demo ends EGL when it has drawn its frames: the record of its run, as a reader takes
// it, has its frames and the mode and frame time it ran, and its mean period is the one the
// demo measured itself. Mode 1 times its frames at the vendor's swap, before the wait, the
// demo after it: the first and the last wait of the run may differ by up to a frame time,
// a share of 1/90 of the run.
TEST_F(DemoFrameTime, RecordOfTheRunHasTheMeanTheDemoMeasured) {
    constexpr int kRecordedFrames = 90;
    for (const std::int32_t mode : {qx::kModeOriginal, qx::kModeFast}) {
        SCOPED_TRACE(mode);
        settings_key::SetDword(Demo, mode);
        const std::vector<double> periods = Run(L"", kRecordedFrames);
        ASSERT_FALSE(periods.empty());
        DWORD type = 0;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(settings_key::GetFrameStatsRaw(Demo, type, bytes)) << "no record";
        qx::RFrameStatsRecord record;
        ASSERT_TRUE(qx::DecodeFrameStats(type, bytes.data(), bytes.size(), record));
        EXPECT_EQ(record.Frames, std::uint32_t(kRecordedFrames + 1)) << "every swap";
        EXPECT_EQ(record.Mode, std::uint32_t(mode));
        EXPECT_EQ(record.FrameTimeMs, std::uint32_t(kFrameTime));
        const double measured =
            std::accumulate(periods.begin(), periods.end(), 0.0) / double(periods.size());
        const double recorded = record.MeanPeriodUs / 1000.0;
        EXPECT_NEAR(recorded, measured, 0.02 * measured);
        std::printf("mode %d: recorded mean %.3f ms, p99 %.3f ms; measured mean %.3f ms\n",
                    int(mode), recorded, record.P99PeriodUs / 1000.0, measured);
    }
}

// A frame time far from the built-in 17 ms and from the driver's own unpaced swaps; a busy
// machine only lengthens the periods.
constexpr std::int32_t kFarFrameTime = 40;
constexpr int kFarFrames = 15;

// The program never calls eglChooseConfig: it is added with DefaultMode all the same, and
// its first start is paced to FrameTime, not to the built-in 17 ms.
TEST_F(DemoFrameTime, ProgramPickingItsConfigFromTheListIsAddedAndPacedToFrameTime) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, Demo.c_str());
    settings_key::SetDword(qx::kFrameTimeName, kFarFrameTime);
    const std::vector<double> periods = Run(L"--config listed", kFarFrames);
    ASSERT_FALSE(periods.empty());
    EXPECT_GE(MedianPeriod(periods), kFarFrameTime - 1.0);
    std::int32_t mode = -1;
    EXPECT_TRUE(settings_key::GetDword(Demo, mode)) << "not added";
    EXPECT_EQ(mode, qx::kModeFast);
    std::printf("config from the list: median period %.2f ms\n", MedianPeriod(periods));
}

// The driver answers "eglSwapBuffers" with its own function; the program gets the shim's.
TEST_F(DemoFrameTime, SwapFetchedByNameIsPaced) {
    settings_key::SetDword(qx::kFrameTimeName, kFarFrameTime);
    const std::vector<double> periods = Run(L"--swap by-name", kFarFrames);
    ASSERT_FALSE(periods.empty());
    EXPECT_GE(MedianPeriod(periods), kFarFrameTime - 1.0);
    std::printf("swap fetched by name: median period %.2f ms\n", MedianPeriod(periods));
}
