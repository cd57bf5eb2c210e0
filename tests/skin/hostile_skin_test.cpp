// The real drvconf.exe started with hostile skin files: it comes up, shows its window
// and stays within a fixed margin of the memory it takes with the default skin.
#include "process_start.h"
#include "screen_harness.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kDrvconf[] = QX_BIN_DIR_WIN L"\\drvconf.exe";
const wchar_t kDefaultSkin[] = QX_BIN_DIR_WIN L"\\qx3dconfhires.gfx";
const wchar_t kSkinInPlace[] = L"C:\\windows\\qx3dconfhires.gfx";
const wchar_t kSettingsSubkey[] = L"Software\\Orvane\\Quessor";
constexpr uint32_t kWaitMilliseconds = 30000;
// How much more a hostile skin may cost than the default one.
constexpr uint64_t kMarginBytes = 64ull << 20;

// Every name the configurator draws.
const char* const kNames[] = {
    "button-home",           "button-home-selected",
    "button-settings",       "button-settings-selected",
    "background-top",        "background-middle",
    "selectbox-top",         "selectbox-middle",
    "selectbox-bottom",      "selbox-settings-enabled",
    "selbox-disabled",       "menu-fillout-horizontal",
    "menu-fillout-vertical",
};

// Every name, each a 1x1 image whose table entry claims 16384 by 16384.
std::vector<uint8_t> HugeTableEntries() {
    TSkinFileWriter writer;
    for (const char* name : kNames) {
        RSkinFileEntry entry = PatternEntry(name, 1, 1);
        entry.Width = 16384;
        entry.Height = 16384;
        writer.AddRaw(entry);
    }
    return writer.Bytes();
}

// Eight images of about 60 MB each that pack into about half a megabyte.
std::vector<uint8_t> HugeImages() {
    constexpr int32_t kSide = 3960; // 32 bits: 62.7 MB of pixels
    TSkinFileWriter writer;
    for (int i = 0; i < 8; ++i) {
        std::vector<uint8_t> bmp = {'B', 'M'};
        auto put = [&bmp](uint32_t v) {
            for (int b = 0; b < 4; ++b)
                bmp.push_back(uint8_t(v >> (8 * b)));
        };
        const uint32_t imageSize = uint32_t(kSide) * kSide * 4;
        put(54 + imageSize);
        put(0);
        put(54);
        put(40);
        put(kSide);
        put(kSide);
        put(1 | 32 << 16);
        put(0);
        put(imageSize);
        for (int k = 0; k < 4; ++k)
            put(0);
        bmp.resize(bmp.size() + imageSize, uint8_t(0x40 + i));
        writer.AddRaw(PackedSkinEntry(kNames[i], kSide, kSide, bmp));
    }
    return writer.Bytes();
}

// An 8x6 button image whose packed data runs on past its stream over a hole of 1.75 GiB.
RPaddedSkin PaddedImage() {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("button-home", 8, 6));
    return PadLastEntry(writer, 7u << 28);
}

void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kSettingsSubkey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSettingsSubkey);
}

struct RRun {
    bool WindowShown = false;
    uint64_t PeakWorkingSet = 0;
    bool Ended = false;
    DWORD ExitCode = STILL_ACTIVE;
};

// Starts the configurator on a desktop of its own with the skin in place, waits until it has
// drawn both pages, then reads its peak working set and closes it as OK does.
RRun RunWithSkin(const std::wstring& desktopName) {
    RRun run;
    TDesktop desktop(desktopName, 480, 800);
    std::wstring commandLine = std::wstring(L"\"") + kDrvconf + L"\"";
    std::wstring name = desktop.Name();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.lpDesktop = name.data();
    PROCESS_INFORMATION process{};
    desktop.Run([&] {
        if (!StartProcess(kDrvconf, commandLine, false, L"C:\\windows", startup, process)) {
            ADD_FAILURE() << "cannot start drvconf.exe: " << GetLastError();
            return;
        }
        CloseHandle(process.hThread);
        HWND window = WaitForWindow(L"QX3D_CONF", L"QX3DConf", kWaitMilliseconds);
        run.WindowShown = window != nullptr;
        if (window != nullptr) {
            WaitForStillScreen();
            Tap(window, 240, 40); // the settings page
            WaitForStillScreen();
        }
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters)))
            run.PeakWorkingSet = counters.PeakWorkingSetSize;
        if (window != nullptr)
            PostMessageW(window, WM_COMMAND, IDOK, 0);
    });
    if (process.hProcess == nullptr) {
        return run;
    }
    run.Ended = WaitForSingleObject(process.hProcess, kWaitMilliseconds) == WAIT_OBJECT_0;
    if (run.Ended) {
        GetExitCodeProcess(process.hProcess, &run.ExitCode);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hProcess);
    return run;
}

class HostileSkinTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteSettingsKey(); }
    void TearDown() override {
        CopyFileW(kDefaultSkin, kSkinInPlace, FALSE);
        DeleteSettingsKey();
    }
};

} // namespace

TEST_F(HostileSkinTest, ConfiguratorComesUpWithinTheMarginOfTheDefaultSkin) {
    ASSERT_TRUE(CopyFileW(kDefaultSkin, kSkinInPlace, FALSE));
    const RRun normal = RunWithSkin(L"SkinDefault");
    ASSERT_TRUE(normal.WindowShown);
    ASSERT_GT(normal.PeakWorkingSet, 0u) << "no memory counters for the child";
    EXPECT_TRUE(normal.Ended);
    EXPECT_EQ(normal.ExitCode, 0u);

    struct RCase {
        const char* What;
        const wchar_t* Desktop;
        RPaddedSkin File; // a Size beyond the Head is a hole
    };
    const RCase cases[] = {
        {"16384x16384 table entries over 1x1 images", L"SkinHugeTable", {HugeTableEntries(), 0}},
        {"eight 60 MB images packed small", L"SkinHugeImages", {HugeImages(), 0}},
        {"an 8x6 image packed with 1.75 GiB of padding", L"SkinPadded", PaddedImage()},
    };
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(c.File.Size > c.File.Head.size() ? WriteSparseFile(kSkinInPlace, c.File)
                                                     : WriteWholeFile(kSkinInPlace, c.File.Head));
        const RRun hostile = RunWithSkin(c.Desktop);
        EXPECT_TRUE(hostile.WindowShown);
        std::printf("%s: peak %llu KiB, default skin %llu KiB\n", c.What,
                    static_cast<unsigned long long>(hostile.PeakWorkingSet / 1024),
                    static_cast<unsigned long long>(normal.PeakWorkingSet / 1024));
        EXPECT_LE(hostile.PeakWorkingSet, normal.PeakWorkingSet + kMarginBytes)
            << "default skin " << normal.PeakWorkingSet / 1024 << " KiB, this one "
            << hostile.PeakWorkingSet / 1024 << " KiB, file "
            << std::max<uint64_t>(c.File.Size, c.File.Head.size()) << " bytes";
        EXPECT_TRUE(hostile.Ended);
        EXPECT_EQ(hostile.ExitCode, 0u);
    }
}
