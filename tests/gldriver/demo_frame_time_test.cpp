// The demo GL program on the real driver, in mode 1 with FrameTime 17: a frame time of
// its own paces it from its next start, and back at "Default" FrameTime does again.
#include "process_start.h"
#include "frame_stats.h"
#include "settings_key.h"

#include "common/registry_names.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameTime = 17;
constexpr std::int32_t kOwnFrameTime = 33;
constexpr int kFrames = 40;
constexpr DWORD kRunLimitMs = 60000;

// Closes a handle on every path.
class THandle {
public:
    explicit THandle(HANDLE handle) : Handle(handle) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() {
        if (Handle != nullptr) {
            CloseHandle(Handle);
        }
    }
    HANDLE Handle;
};

class DemoFrameTime : public testing::Test {
protected:
    void SetUp() override {
        settings_key::Delete();
        settings_key::SetDword(qx::kFrameTimeName, kFrameTime);
        settings_key::SetDword(Demo, 1);
        wchar_t temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        Periods = std::wstring(temp) + L"qx_demo_periods_" +
                  std::to_wstring(GetCurrentProcessId()) + L".csv";
    }
    void TearDown() override {
        settings_key::Delete();
        DeleteFileW(Periods.c_str());
    }

    // One start of the demo: the periods between its swaps, empty when it failed.
    std::vector<double> RunDemo() {
        DeleteFileW(Periods.c_str());
        std::wstring command = L"\"" + Demo + L"\" --frames " + std::to_wstring(kFrames) +
                               L" --size 64x64 --periods \"" + Periods + L"\"";
        const std::wstring folder = Demo.substr(0, Demo.find_last_of(L'\\'));
        // On this program's desktop: a child given none goes to Wine's default desktop,
        // whose explorer may draw on another X display.
        std::wstring desktop = ThisDesktop();
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        startup.lpDesktop = desktop.empty() ? nullptr : desktop.data();
        PROCESS_INFORMATION process = {};
        if (!StartProcess(Demo.c_str(), command, false, folder.c_str(), startup, process)) {
            ADD_FAILURE() << "the demo did not start";
            return {};
        }
        const THandle thread(process.hThread);
        const THandle demo(process.hProcess);
        if (WaitForSingleObject(demo.Handle, kRunLimitMs) != WAIT_OBJECT_0) {
            TerminateProcess(demo.Handle, 1);
            ADD_FAILURE() << "the demo did not end";
            return {};
        }
        DWORD code = 1;
        GetExitCodeProcess(demo.Handle, &code);
        EXPECT_EQ(code, 0u);
        const std::vector<double> periods = ReadPeriodsCsv(Periods);
        EXPECT_EQ(periods.size(), size_t(kFrames));
        return periods;
    }

    static std::wstring ThisDesktop() {
        wchar_t name[256] = {};
        DWORD size = 0;
        if (!GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                                       sizeof(name) - sizeof(wchar_t), &size)) {
            return {};
        }
        return name;
    }

    // The period that this share of the periods stays under.
    static double Quantile(std::vector<double> values, double share) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[static_cast<size_t>(share * (values.size() - 1))];
    }
    static double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

    const std::wstring Demo = QX_GLDEMO_W;
    std::wstring Periods;
};

} // namespace

TEST_F(DemoFrameTime, OwnFrameTimePacesTheNextStartAndDefaultGivesFrameTimeBack) {
    settings_key::SetAppFrameTime(Demo, kOwnFrameTime);
    const std::vector<double> own = RunDemo();
    ASSERT_FALSE(own.empty());
    // A period may come up to 1 ms short of the frame time on a millisecond clock.
    EXPECT_GE(Median(own), kOwnFrameTime - 1.0);
    std::printf("own frame time %d ms: median period %.2f ms\n", int(kOwnFrameTime), Median(own));

    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, Demo.c_str());
    const std::vector<double> global = RunDemo();
    ASSERT_FALSE(global.empty());
    EXPECT_GE(Median(global), kFrameTime - 1.0);
    // Frames nearer FrameTime than the frame time it had of its own: a tenth of them at
    // least, since on a busy machine the demo may draw many of its frames more slowly than
    // FrameTime, where the shim does not wait.
    EXPECT_LT(Quantile(global, 0.1), (kFrameTime + kOwnFrameTime) / 2.0);
    std::printf("\"Default\": median period %.2f ms\n", Median(global));
}
