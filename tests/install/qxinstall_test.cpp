// qxinstall.exe on the real file system and registry under Wine: the whole road with the
// build's deliverables, the settings key, and what it refuses, each tree compared byte for
// byte before and after.
#include "device_tree.h"
#include "captured_run.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kBin = QX_BIN_DIR_W;

using RRun = RCapturedRun;

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class Qxinstall : public ::testing::Test {
protected:
    void SetUp() override { DeleteSettingsKey(); }
    void TearDown() override { DeleteSettingsKey(); }

    // Runs a qxinstall with the arguments (each quoted).
    RRun Run(const std::vector<std::wstring>& args,
             const std::wstring& program = kBin + L"\\qxinstall.exe") {
        return RunCaptured(program, args, Output.Path(L"run"));
    }

    // A phone with the vendor's libraries: the stand-in driver's EGL library, a real PE
    // file of someone else, and a CL library.
    void MakePhone(TDeviceFolder& device) {
        device.Put(L"Windows\\libEGL.dll", VendorEgl);
        device.Put(L"Windows\\libgles_cl.dll", VendorCl);
    }

    TBytes VendorEgl = ReadBytes(QX_VENDOR_EGL_W);
    TBytes VendorCl = Text("MZ the vendor's CL library");
    TDeviceFolder Output;
};

TEST_F(Qxinstall, InstallsTheBuildsFilesAndUninstallGivesTheTreeBackByteForByte) {
    ASSERT_GT(VendorEgl.size(), 1000u);
    TDeviceFolder device;
    MakePhone(device);
    const TTree before = device.Snapshot();

    RRun status = Run({L"status", device.Root()});
    EXPECT_EQ(status.ExitCode, 0u);
    EXPECT_EQ(status.Out, "not installed\n");

    RRun install = Run({L"install", device.Root()});
    ASSERT_EQ(install.ExitCode, 0u) << install.Err;
    TTree expected = before;
    auto file = [](const std::wstring& path) {
        TBytes bytes = ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    };
    expected[L"Windows\\libEGL.dll"] = file(kBin + L"\\eglshim.dll");
    expected[L"Windows\\eglshim_org.dll"] = std::string(VendorEgl.begin(), VendorEgl.end());
    expected[L"Windows\\libgles_cl.dll"] = file(kBin + L"\\clforward.dll");
    expected[L"Windows\\libgles_cl_org.dll"] = std::string(VendorCl.begin(), VendorCl.end());
    expected[L"Windows\\qx3dconfhires.gfx"] = file(kBin + L"\\qx3dconfhires.gfx");
    expected[L"Program Files"] = "<folder>";
    expected[L"Program Files\\Quessor"] = "<folder>";
    expected[L"Program Files\\Quessor\\drvconf.exe"] = file(kBin + L"\\drvconf.exe");
    expected[L"Windows\\Start Menu"] = "<folder>";
    expected[L"Windows\\Start Menu\\Programs"] = "<folder>";
    expected[L"Windows\\Start Menu\\Programs\\Quessor.lnk"] =
        "36#\"\\Program Files\\Quessor\\drvconf.exe\"";
    TTree installed = device.Snapshot();
    EXPECT_EQ(installed.erase(L"Windows\\quessor_install.jnl"), 1u);
    EXPECT_EQ(installed, expected);
    EXPECT_GT(expected[L"Windows\\libEGL.dll"].size(), 1000u);
    // DefaultMode 1 and FrameTime 17 as REG_DWORD (type 4), little-endian.
    EXPECT_EQ(SettingsKeyText(), "<key>DefaultMode=4:1,0,0,0,;FrameTime=4:17,0,0,0,;");

    EXPECT_EQ(Run({L"status", device.Root()}).Out, "installed\n");
    const TTree withJournal = device.Snapshot();
    RRun again = Run({L"install", device.Root()});
    EXPECT_EQ(again.ExitCode, 0u);
    EXPECT_NE(again.Out.find("installed already"), std::string::npos);
    EXPECT_EQ(device.Snapshot(), withJournal);

    RRun uninstall = Run({L"uninstall", device.Root()});
    ASSERT_EQ(uninstall.ExitCode, 0u) << uninstall.Err;
    EXPECT_EQ(device.Snapshot(), before);
    EXPECT_EQ(SettingsKeyText(), "");
    EXPECT_EQ(Run({L"status", device.Root()}).Out, "not installed\n");
}

TEST_F(Qxinstall, AnExistingSettingsKeyIsKeptAndKeptThroughAnUninstallWhenAsked) {
    TDeviceFolder device;
    MakePhone(device);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Orvane\\Quessor", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD mode = 2;
    RegSetValueExW(key, L"Z:\\games\\race.exe", 0, REG_DWORD, reinterpret_cast<BYTE*>(&mode), 4);
    RegCloseKey(key);
    const std::string settings = SettingsKeyText();
    const TTree before = device.Snapshot();

    ASSERT_EQ(Run({L"install", device.Root()}).ExitCode, 0u);
    EXPECT_EQ(SettingsKeyText(), settings);
    RRun uninstall = Run({L"uninstall", device.Root(), L"--keep-settings"});
    ASSERT_EQ(uninstall.ExitCode, 0u);
    EXPECT_NE(uninstall.Out.find("settings are kept"), std::string::npos);
    EXPECT_EQ(SettingsKeyText(), settings);
    EXPECT_EQ(device.Snapshot(), before);
}

struct RRefused {
    const char* Case;
    void (*Prepare)(TDeviceFolder& device, const TBytes& shim);
    const char* Says;
};

TEST_F(Qxinstall, RefusedInstallsExitWithOneSayWhyAndChangeNothing) {
    const RRefused cases[] = {
        {"an empty vendor EGL library",
         [](TDeviceFolder& d, const TBytes&) { d.Put(L"Windows\\libEGL.dll", {}); },
         "is empty (0 bytes)"},
        {"no vendor EGL library",
         [](TDeviceFolder& d, const TBytes&) {
             DeleteFileW(d.Path(L"Windows\\libEGL.dll").c_str());
         },
         "there is no vendor library"},
        {"the shim left without the vendor's library",
         [](TDeviceFolder& d, const TBytes& shim) { d.Put(L"Windows\\libEGL.dll", shim); },
         "a broken earlier install"},
    };
    const TBytes shim = ReadBytes(kBin + L"\\eglshim.dll");
    for (const RRefused& refused : cases) {
        SCOPED_TRACE(refused.Case);
        TDeviceFolder device;
        MakePhone(device);
        refused.Prepare(device, shim);
        const TTree before = device.Snapshot();
        RRun install = Run({L"install", device.Root()});
        EXPECT_EQ(install.ExitCode, 1u);
        EXPECT_NE(install.Err.find(refused.Says), std::string::npos) << install.Err;
        EXPECT_EQ(device.Snapshot(), before);
        EXPECT_EQ(SettingsKeyText(), "");
    }
}

TEST_F(Qxinstall, AVendorLibraryInUseIsKeptButNotReplacedAndTheKeptCopyIsUndone) {
    TDeviceFolder device;
    MakePhone(device);
    const TTree before = device.Snapshot();
    // Open as a running program holds its libraries: others may read it, none may write.
    HANDLE held = CreateFileW(device.Path(L"Windows\\libEGL.dll").c_str(), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RRun install = Run({L"install", device.Root()});
    CloseHandle(held);
    EXPECT_EQ(install.ExitCode, 1u);
    EXPECT_NE(install.Err.find("cannot write"), std::string::npos) << install.Err;
    EXPECT_NE(install.Err.find("in use"), std::string::npos);
    EXPECT_NE(install.Err.find("Every step was undone"), std::string::npos);
    EXPECT_EQ(device.Snapshot(), before);
    EXPECT_EQ(SettingsKeyText(), "");
}

TEST_F(Qxinstall, ABrokenInstallIsToldByStatusAndLeftAloneByUninstall) {
    TDeviceFolder device;
    MakePhone(device);
    device.Put(L"Windows\\libEGL.dll", ReadBytes(kBin + L"\\eglshim.dll"));
    const TTree before = device.Snapshot();
    RRun status = Run({L"status", device.Root()});
    EXPECT_EQ(status.ExitCode, 1u);
    EXPECT_EQ(status.Out.rfind("broken: ", 0), 0u) << status.Out;
    EXPECT_NE(status.Out.find("no install record"), std::string::npos);
    EXPECT_EQ(Run({L"uninstall", device.Root()}).ExitCode, 1u);
    EXPECT_EQ(device.Snapshot(), before);
}

TEST_F(Qxinstall, ADamagedJournalIsToldAndNothingChanges) {
    TDeviceFolder device;
    MakePhone(device);
    ASSERT_EQ(Run({L"install", device.Root()}).ExitCode, 0u);
    TBytes journal = ReadBytes(device.Path(L"Windows\\quessor_install.jnl"));
    ASSERT_GT(journal.size(), 30u);
    journal[journal.size() / 2] ^= 0x10;
    WriteBytes(device.Path(L"Windows\\quessor_install.jnl"), journal);
    const TTree before = device.Snapshot();
    const std::string settings = SettingsKeyText();

    RRun status = Run({L"status", device.Root()});
    EXPECT_EQ(status.ExitCode, 1u);
    EXPECT_NE(status.Out.find("is damaged"), std::string::npos) << status.Out;
    EXPECT_EQ(Run({L"install", device.Root()}).ExitCode, 1u);
    EXPECT_EQ(Run({L"uninstall", device.Root()}).ExitCode, 1u);
    EXPECT_EQ(device.Snapshot(), before);
    EXPECT_EQ(SettingsKeyText(), settings);
}

TEST_F(Qxinstall, ARootThatIsMissingAFileOrTooLongIsRefused) {
    TDeviceFolder place;
    place.Put(L"afile", Text("x"));
    // A root whose shortcut path is past MAX_PATH while the root itself is not.
    std::wstring deep = place.Root();
    while (deep.size() < 225) {
        deep += L"\\" + std::wstring(std::min<std::size_t>(40, 225 - deep.size()), L'd');
        CreateDirectoryW(deep.c_str(), nullptr);
    }
    CreateDirectoryW((deep + L"\\Windows").c_str(), nullptr);
    WriteBytes(deep + L"\\Windows\\libEGL.dll", VendorEgl);
    const TTree before = place.Snapshot();
    const std::pair<std::wstring, const char*> roots[] = {
        {place.Path(L"nothing"), "does not exist"},
        {place.Path(L"afile"), "is a file, not a folder"},
        {deep, "longer than the system allows"},
    };
    for (const auto& [root, says] : roots) {
        SCOPED_TRACE(Narrow(root));
        RRun install = Run({L"install", root});
        EXPECT_EQ(install.ExitCode, 1u);
        EXPECT_NE(install.Err.find(says), std::string::npos) << install.Err;
        RRun status = Run({L"status", root});
        EXPECT_EQ(status.ExitCode, 1u);
        EXPECT_NE(status.Out.find(says), std::string::npos) << status.Out;
    }
    EXPECT_EQ(place.Snapshot(), before);
    EXPECT_EQ(SettingsKeyText(), "");
}

TEST_F(Qxinstall, AMissingSourceIsRefused) {
    // qxinstall takes its sources from its own folder: one without the skin.
    TDeviceFolder bin;
    for (const wchar_t* name :
         {L"qxinstall.exe", L"eglshim.dll", L"clforward.dll", L"drvconf.exe"}) {
        bin.Put(name, ReadBytes(kBin + L"\\" + name));
    }
    TDeviceFolder device;
    MakePhone(device);
    const TTree before = device.Snapshot();
    RRun install = Run({L"install", device.Root()}, bin.Path(L"qxinstall.exe"));
    EXPECT_EQ(install.ExitCode, 1u);
    EXPECT_NE(install.Err.find("cannot read the source"), std::string::npos) << install.Err;
    EXPECT_NE(install.Err.find("qx3dconfhires.gfx"), std::string::npos);
    EXPECT_EQ(device.Snapshot(), before);
}

TEST_F(Qxinstall, BadUsageExitsWithTwo) {
    TDeviceFolder device;
    for (const std::vector<std::wstring>& args :
         std::vector<std::vector<std::wstring>>{{},
                                                {L"install"},
                                                {L"remove", device.Root()},
                                                {L"install", L""},
                                                {L"install", device.Root(), L"--keep-settings"},
                                                {L"uninstall", device.Root(), L"--keep"}}) {
        RRun run = Run(args);
        EXPECT_EQ(run.ExitCode, 2u) << args.size();
        EXPECT_NE(run.Err.find("usage"), std::string::npos);
    }
    EXPECT_TRUE(device.Snapshot().empty());
}

} // namespace
