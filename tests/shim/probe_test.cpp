// Scenarios that need a process of their own: a folder without the vendor EGL
// library, one without the GLES library, a second process beside this one, a program
// that never chooses a config through the shim, and programs that end without ending EGL.
#include "double_log.h"
#include "own_functions.h"
#include "probe_runner.h"
#include "settings_key.h"

#include "common/registry_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Far above what the swaps need, the slowest paced run asking for 4 swaps of 40 ms, so reaching it
// means that the probe hangs.
constexpr unsigned kProbeTimeoutMs = 30000;
// Has to equal kDefaultSwaps in shim_probe.cpp: scenarios that pass no swap count compare the
// probe's counters with this number.
constexpr int kSwaps = 4;

std::wstring TestFile(const wchar_t* name) {
    return std::wstring(QX_TEST_DIR_W) + L"/" + name;
}
std::wstring Deliverable(const wchar_t* name) {
    return std::wstring(QX_BIN_DIR_W) + L"/" + name;
}

// Looks up one output line as a number. A missing name fails the test here and gives ~0, so that a
// caller expecting a small count fails too. Pointers are printed with %p and need base 16.
unsigned long long Number(const std::map<std::string, std::string>& values, const char* name,
                          int base = 10) {
    const auto it = values.find(name);
    EXPECT_NE(it, values.end()) << name << " missing";
    return it == values.end() ? ~0ull : std::strtoull(it->second.c_str(), nullptr, base);
}

// A missing line gives -1, which is below every lower bound the tests set, so it fails them
// without a check of its own.
double Milliseconds(const std::map<std::string, std::string>& values) {
    const auto it = values.find("swaps_ms");
    return it == values.end() ? -1.0 : std::strtod(it->second.c_str(), nullptr);
}

// The probe's paths are ASCII.
std::wstring Wide(const std::string& text) {
    // Widens byte by byte. A character outside ASCII would come out wrong, and the path would then
    // no longer match the registry value named after the program.
    return std::wstring(text.begin(), text.end());
}

// Gives each test a new folder with the probe, the recording library and the shim. The vendor EGL
// and GLES libraries are left out on purpose: a test copies in just those its scenario has.
class Probe : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is shared by all processes of the machine, so values left by an earlier run
        // would reach the probe as well.
        settings_key::Delete();
        ASSERT_TRUE(Folder.Ready());
        ASSERT_TRUE(Folder.Copy(TestFile(L"shim_probe.exe")));
        ASSERT_TRUE(Folder.Copy(TestFile(L"doublelog.dll")));
        ASSERT_TRUE(Folder.Copy(Deliverable(L"eglshim.dll")));
    }
    void TearDown() override { settings_key::Delete(); }
    // Starts the probe in the folder and returns its output as values. The checks are not fatal,
    // so the values printed before a failure are still compared. Exit code 2 means that the shim
    // did not load. A second call uses the same folder, so the shim sees the same program path and
    // the settings stored for it.
    std::map<std::string, std::string> Run(const wchar_t* arguments) {
        EXPECT_TRUE(Folder.Run(L"shim_probe.exe", arguments, kProbeTimeoutMs));
        EXPECT_EQ(Folder.ExitCode(), 0u) << Folder.Output();
        return Folder.Values();
    }
    TProbeFolder Folder;
};

} // namespace

TEST_F(Probe, WithoutVendorLibraryTheShimLoadsReturnsZeroAndStillPaces) {
    constexpr int kFrameTime = 30;
    settings_key::SetDword(qx::kFrameTimeName, kFrameTime);
    ASSERT_TRUE(Folder.Copy(TestFile(L"libGLESv2.dll")));
    const auto values = Run(L"choose");
    EXPECT_EQ(Number(values, "loaded"), 1u);
    EXPECT_EQ(Number(values, "vendor"), 0u);
    EXPECT_EQ(Number(values, "choose"), 0u);
    // The probe sets count to -5 before the call. It is compared as text because Number would turn
    // a negative value into a huge unsigned one.
    EXPECT_EQ(values.at("count"), "-5") << "outputs untouched";
    EXPECT_EQ(Number(values, "create", 16), 0u);
    EXPECT_EQ(Number(values, "swap"), 0u);
    EXPECT_EQ(Number(values, "flushes"), static_cast<unsigned>(kSwaps));
    // At least 4 * 30 - 15 = 105 ms. There is no upper bound, so a slow machine does not fail the
    // test.
    EXPECT_GT(Milliseconds(values), kSwaps * kFrameTime - 15.0) << Folder.Output();
    EXPECT_EQ(Number(values, "swap_by_name_is_own"), 1u);
    EXPECT_EQ(Number(values, "display_by_name", 16), 0u) << "no vendor to answer";
}

TEST_F(Probe, WithoutGlesLibraryTheShimLoadsAndSkipsTheFlush) {
    ASSERT_TRUE(Folder.Copy(TestFile(L"eglshim_org.dll")));
    const auto values = Run(L"choose");
    EXPECT_EQ(Number(values, "loaded"), 1u);
    EXPECT_EQ(Number(values, "gles"), 0u);
    // The ids counted from kVendorEglIdBase show that the vendor library's results come back
    // through the shim; the scenario without that library gets 0 from the same calls.
    EXPECT_EQ(Number(values, "choose"), static_cast<unsigned>(kVendorEglIdBase + 6));
    EXPECT_EQ(Number(values, "create", 16), static_cast<unsigned>(kVendorEglIdBase + 16));
    EXPECT_EQ(Number(values, "swap"), static_cast<unsigned>(kVendorEglIdBase + 60));
    EXPECT_EQ(Number(values, "flushes"), 0u);
    EXPECT_EQ(Number(values, "vendor_swaps"), static_cast<unsigned>(kSwaps));
    EXPECT_EQ(Number(values, "swap_by_name_is_own"), 1u);
    EXPECT_NE(Number(values, "display_by_name", 16), 0u);
}

TEST_F(Probe, FreeingTheShimFreesBothVendorLibraries) {
    ASSERT_TRUE(Folder.Copy(TestFile(L"eglshim_org.dll")));
    ASSERT_TRUE(Folder.Copy(TestFile(L"libGLESv2.dll")));
    // With no third argument the probe frees the shim before it looks for the two modules again.
    const auto values = Run(L"");
    // Both libraries must be seen loaded first, or the zeros after the free would prove nothing.
    EXPECT_EQ(Number(values, "vendor"), 1u);
    EXPECT_EQ(Number(values, "gles"), 1u);
    EXPECT_EQ(Number(values, "vendor_after_free"), 0u);
    EXPECT_EQ(Number(values, "gles_after_free"), 0u);
}

// This process runs mode 0; a second one, which has no value of its own, runs
// DefaultMode (1, built in) with its own vendor bindings.
TEST_F(Probe, SecondProcessHasItsOwnBindingsAndSettings) {
    constexpr int kFrameTime = 25;
    settings_key::SetDword(qx::kFrameTimeName, kFrameTime);
    settings_key::SetDword(settings_key::ThisProgramPath(), qx::kModeOriginal);
    // Makes the shim in this process read the mode 0 just stored for it.
    eglChooseConfig(nullptr, nullptr, nullptr, 0, nullptr);
    const EGLSurface surface = eglCreateWindowSurface(nullptr, nullptr, nullptr, nullptr);
    // Clears what the two calls above recorded, so the counts below start with the swap.
    DoubleReset();
    eglSwapBuffers(nullptr, surface);
    EXPECT_EQ(DoubleRecord()->EventCounts[kEventGlFlush], 0);

    ASSERT_TRUE(Folder.Copy(TestFile(L"eglshim_org.dll")));
    ASSERT_TRUE(Folder.Copy(TestFile(L"libGLESv2.dll")));
    const auto values = Run(L"");
    EXPECT_EQ(Number(values, "vendor"), 1u);
    EXPECT_EQ(Number(values, "flushes"), static_cast<unsigned>(kSwaps)) << "paced in mode 1";
    EXPECT_EQ(Number(values, "vendor_swaps"), static_cast<unsigned>(kSwaps));
    // At least 4 * 25 - 10 = 90 ms, with the frame time both processes find in the shared key.
    EXPECT_GT(Milliseconds(values), kSwaps * kFrameTime - 10.0) << "paced";

    // A reference to the live record, so the check after the next swap sees the new counts. The
    // one event expected now is the swap made before the probe ran.
    const TDoubleRecord& mine = *DoubleRecord();
    EXPECT_EQ(mine.EventTotal, 1) << "the other process called its own vendor library";
    eglSwapBuffers(nullptr, surface);
    EXPECT_EQ(mine.EventCounts[kEventGlFlush], 0) << "this process still runs mode 0";
}

// A program that picks its config from the driver's list, as many engines do, never calls
// eglChooseConfig: it is still added with DefaultMode, runs its mode and frame time from
// its first swap, and runs "Original" once that is stored for it.
TEST_F(Probe, ProgramPickingItsConfigFromTheListIsAddedAndRunsItsMode) {
    constexpr int kFrameTime = 40; // far from the built-in 17 ms
    settings_key::SetDword(qx::kDefaultModeName, qx::kModeAntiStutter);
    settings_key::SetDword(qx::kFrameTimeName, kFrameTime);
    ASSERT_TRUE(Folder.Copy(TestFile(L"eglshim_org.dll")));
    ASSERT_TRUE(Folder.Copy(TestFile(L"libGLESv2.dll")));

    const auto first = Run(L"list");
    // The probe offers config 1 without depth and config 2 with 16 bits, and takes the first that
    // has any depth.
    EXPECT_EQ(Number(first, "picked", 16), 2u) << "the config with a depth buffer";
    // Shows that the mode and frame time did not come in through eglChooseConfig.
    EXPECT_EQ(Number(first, "vendor_chooses"), 0u);
    ASSERT_NE(first.find("self"), first.end());
    // The shim names the application's value by its path, so the path the probe prints leads to
    // the value the shim wrote.
    const std::wstring self = Wide(first.at("self"));
    std::int32_t stored = -1;
    EXPECT_TRUE(settings_key::GetDword(self, stored)) << "not added";
    EXPECT_EQ(stored, qx::kModeAntiStutter);
    EXPECT_EQ(Number(first, "flushes"), static_cast<unsigned>(kSwaps));
    EXPECT_EQ(Number(first, "client_waits"), static_cast<unsigned>(kSwaps)) << "mode 2";
    // At least 4 * 40 - 15 = 145 ms. Four frames of the built-in 17 ms make only 68, so the stored
    // frame time must have been used.
    EXPECT_GT(Milliseconds(first), kSwaps * kFrameTime - 15.0) << Folder.Output();

    // The second run starts the same copy of the probe, so it finds this value under its own path.
    settings_key::SetDword(self, qx::kModeOriginal);
    const auto second = Run(L"list");
    EXPECT_EQ(Number(second, "vendor_swaps"), static_cast<unsigned>(kSwaps));
    EXPECT_EQ(Number(second, "flushes"), 0u) << "not run as Original";
    EXPECT_EQ(Number(second, "client_waits"), 0u);
    EXPECT_TRUE(settings_key::GetDword(self, stored));
    EXPECT_EQ(stored, qx::kModeOriginal);
}

namespace {

// One way for the probe to end, with the swaps made before it. 29 and 30 lie on both sides of the
// smallest run that is recorded, and both ways of ending are tried with each.
struct TEndingCase {
    const char* Name;
    const wchar_t* Ending; // the probe's third argument
    int Swaps;
    bool Recorded;
};

// A program that neither terminates EGL nor destroys its surface: its run ends when the shim
// is freed or the process ends, under the loader lock.
const TEndingCase kEndingCases[] = {
    {"ProcessEndAfterThirtySwaps", L"return", 30, true},
    {"ProcessEndAfterTwentyNineSwaps", L"return", 29, false},
    {"ProcessEndWithoutSwaps", L"return", 0, false},
    {"FreedAfterThirtySwaps", L"free", 30, true},
    {"FreedAfterTwentyNineSwaps", L"free", 29, false},
};

// Lets GoogleTest print the case's name in a failure instead of its raw bytes.
void PrintTo(const TEndingCase& c, std::ostream* out) {
    *out << c.Name;
}

class ProbeEnding : public Probe, public ::testing::WithParamInterface<TEndingCase> {};

} // namespace

TEST_P(ProbeEnding, RecordsTheRunOfThirtySwapsOrMore) {
    const TEndingCase& c = GetParam();
    // Original neither flushes nor waits, so a record here shows that runs are kept in this mode
    // too.
    settings_key::SetDword(qx::kDefaultModeName, qx::kModeOriginal);
    ASSERT_TRUE(Folder.Copy(TestFile(L"eglshim_org.dll")));
    ASSERT_TRUE(Folder.Copy(TestFile(L"libGLESv2.dll")));
    // Builds, for example, "none 30 return". The first word only fills its place, so that the
    // count and the ending land in the second and third arguments; the probe then creates its
    // surface without a config.
    const auto values =
        Run((L"none " + std::to_wstring(c.Swaps) + L" " + std::wstring(c.Ending)).c_str());
    EXPECT_EQ(Number(values, "vendor_swaps"), static_cast<unsigned>(c.Swaps));
    ASSERT_NE(values.find("self"), values.end());
    DWORD type = 0;
    std::vector<std::uint8_t> bytes;
    const bool recorded = settings_key::GetFrameStatsRaw(Wide(values.at("self")), type, bytes);
    EXPECT_EQ(recorded, c.Recorded) << Folder.Output();
    if (!c.Recorded) {
        // A run that is too short must not even create the subkey.
        EXPECT_FALSE(settings_key::FrameStatsKeyExists());
        return;
    }
    EXPECT_EQ(type, DWORD(REG_BINARY));
    // Fatal, because the slice below needs the first 8 bytes to exist.
    ASSERT_EQ(bytes.size(), 28u);
    // Two little-endian 32-bit numbers, 1 and 30, the latter being the swaps made in both recorded
    // cases. The other 20 bytes are not compared.
    const std::vector<std::uint8_t> head = {1, 0, 0, 0, 30, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8), head);
}

INSTANTIATE_TEST_SUITE_P(Probe, ProbeEnding, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.Name); });
