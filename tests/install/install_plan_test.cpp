// The install plan on a device in memory: its roads, a fault at every call of each road
// (an error, a copy that reads back different, a kill followed by the next run), the ROM
// case and the inputs it refuses. The whole tree and the settings key are compared before
// and after each road.
#include "fake_device.h"
#include "install_plan.h"

#include "common/deliverable_marker.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qx::install;

namespace {

const std::wstring kRoot = L"R:\\phone";
const std::wstring kBin = L"S:\\bin";
const std::wstring kJournalKey = L"r:\\phone\\windows\\quessor_install.jnl";

TBytes Text(const std::string& text) {
    return TBytes(text.begin(), text.end());
}

std::string AsString(const TBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

using TTree = std::map<std::wstring, std::string>;

TTree WithoutJournal(TTree tree) {
    tree.erase(kJournalKey);
    return tree;
}

struct RDeviceFiles {
    TBytes VendorEgl = Text("vendor EGL library, version 3");
    TBytes VendorCl = Text("vendor CL library");
    TBytes Shim = Text(std::string("MZ shim ") + QX_SHIM_MARKER_A + " end");
    TBytes Forwarder = Text(std::string("MZ forwarder ") + QX_FORWARDER_MARKER_A);
    TBytes Skin = Text("skin images");
    TBytes Configurator = Text("MZ configurator");
};

class InstallPlan : public ::testing::Test {
protected:
    // A phone with the vendor's libraries (the CL one when asked) and the build's files.
    void MakeDevice(bool withCl = true) {
        Device = TFakeDevice();
        Device.AddFolder(kRoot);
        Device.AddFolder(kRoot + L"\\Windows");
        Device.AddFile(kRoot + L"\\Windows\\libEGL.dll", Files.VendorEgl);
        if (withCl) {
            Device.AddFile(kRoot + L"\\Windows\\libgles_cl.dll", Files.VendorCl);
        }
        AddSources();
    }
    void AddSources() {
        Device.AddFolder(kBin);
        Device.AddFile(kBin + L"\\eglshim.dll", Files.Shim);
        Device.AddFile(kBin + L"\\clforward.dll", Files.Forwarder);
        Device.AddFile(kBin + L"\\qx3dconfhires.gfx", Files.Skin);
        Device.AddFile(kBin + L"\\drvconf.exe", Files.Configurator);
    }

    // The tree an install must leave, written out here from the layout.
    TTree Installed(const TTree& before, bool withCl = true) {
        TTree tree = before;
        const std::wstring r = L"r:\\phone\\";
        tree[r + L"program files"] = "<folder>";
        tree[r + L"program files\\quessor"] = "<folder>";
        tree[r + L"program files\\quessor\\drvconf.exe"] = AsString(Files.Configurator);
        tree[r + L"windows\\start menu"] = "<folder>";
        tree[r + L"windows\\start menu\\programs"] = "<folder>";
        tree[r + L"windows\\start menu\\programs\\quessor.lnk"] =
            "36#\"\\Program Files\\Quessor\\drvconf.exe\"";
        tree[r + L"windows\\libegl.dll"] = AsString(Files.Shim);
        tree[r + L"windows\\eglshim_org.dll"] = AsString(Files.VendorEgl);
        if (withCl) {
            tree[r + L"windows\\libgles_cl.dll"] = AsString(Files.Forwarder);
            tree[r + L"windows\\libgles_cl_org.dll"] = AsString(Files.VendorCl);
        }
        tree[r + L"windows\\qx3dconfhires.gfx"] = AsString(Files.Skin);
        if (tree.count(L"<settings key>") == 0) {
            tree[L"<settings key>"] = "DefaultMode=1;FrameTime=17;";
        }
        return tree;
    }

    TInstallPlan Plan() { return TInstallPlan(Device, Device, TDeviceRoot(kRoot)); }
    ROutcome Install() {
        return Plan().Install({kBin + L"\\eglshim.dll", kBin + L"\\clforward.dll",
                               kBin + L"\\qx3dconfhires.gfx", kBin + L"\\drvconf.exe"});
    }
    ROutcome Uninstall(bool keep = false) { return Plan().Uninstall(keep); }
    RStatus Status() { return Plan().Status(); }

    // Calls a clean run of the road makes.
    int CallsOf(const std::function<void()>& road) {
        Device.NextRun();
        road();
        return Device.Calls();
    }

    RDeviceFiles Files;
    TFakeDevice Device;
};

TEST_F(InstallPlan, InstallPutsTheLayoutInPlaceAndUninstallGivesEverythingBack) {
    for (bool withCl : {true, false}) {
        SCOPED_TRACE(withCl ? "with a vendor CL library" : "without a vendor CL library");
        MakeDevice(withCl);
        const TTree before = Device.Snapshot();
        EXPECT_EQ(Status().State, EInstallState::NotInstalled);

        ROutcome installed = Install();
        ASSERT_TRUE(installed.Ok) << std::string(installed.Message.begin(),
                                                 installed.Message.end());
        EXPECT_EQ(WithoutJournal(Device.Snapshot()), Installed(before, withCl));
        EXPECT_EQ(Device.Snapshot().count(kJournalKey), 1u);
        EXPECT_EQ(Status().State, EInstallState::Installed);

        ROutcome removed = Uninstall();
        ASSERT_TRUE(removed.Ok);
        EXPECT_EQ(Device.Snapshot(), before);
        EXPECT_EQ(Status().State, EInstallState::NotInstalled);
    }
}

TEST_F(InstallPlan, AnExistingSettingsKeyIsKeptAndUninstallRemovesAKeyOnlyWhenNotAskedToKeepIt) {
    MakeDevice();
    Device.AddSettingsKey(2, 25);
    const TTree before = Device.Snapshot();
    ASSERT_TRUE(Install().Ok);
    EXPECT_EQ(Device.Snapshot()[L"<settings key>"], "DefaultMode=2;FrameTime=25;");
    ASSERT_TRUE(Uninstall(true).Ok);
    EXPECT_EQ(Device.Snapshot(), before);

    ASSERT_TRUE(Install().Ok);
    ASSERT_TRUE(Uninstall(false).Ok);
    TTree without = before;
    without.erase(L"<settings key>");
    EXPECT_EQ(Device.Snapshot(), without);
}

TEST_F(InstallPlan, InstallOverAnInstallChangesNothingAndNeverKeepsTheShimAsTheVendorsLibrary) {
    MakeDevice();
    ASSERT_TRUE(Install().Ok);
    const TTree installed = Device.Snapshot();
    ROutcome again = Install();
    EXPECT_TRUE(again.Ok);
    EXPECT_EQ(Device.Snapshot(), installed);
    EXPECT_EQ(installed.at(L"r:\\phone\\windows\\eglshim_org.dll"), AsString(Files.VendorEgl));

    // Another build is not laid over this one, whichever of its files differs.
    for (const wchar_t* source : {L"eglshim.dll", L"drvconf.exe"}) {
        SCOPED_TRACE(std::string(source, source + wcslen(source)));
        MakeDevice();
        ASSERT_TRUE(Install().Ok);
        Device.AddFile(kBin + L"\\" + source, Text(std::string("MZ newer ") + QX_SHIM_MARKER_A));
        Device.NextRun();
        const TTree withNewSource = Device.Snapshot();
        ROutcome other = Install();
        EXPECT_FALSE(other.Ok);
        EXPECT_NE(other.Message.find(L"another build"), std::wstring::npos);
        EXPECT_EQ(Device.Snapshot(), withNewSource);
    }
}

TEST_F(InstallPlan, AFailureAtAnyCallOfInstallUndoesEveryStep) {
    MakeDevice();
    const int calls = CallsOf([&] { Install(); });
    ASSERT_GT(calls, 20);
    for (DWORD error : {ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_SHARING_VIOLATION}) {
        for (int at = 0; at < calls; ++at) {
            SCOPED_TRACE("error " + std::to_string(error) + " at call " + std::to_string(at));
            MakeDevice();
            const TTree before = Device.Snapshot();
            Device.Inject(TFakeDevice::EFault::Fail, at, error);
            EXPECT_FALSE(Install().Ok);
            Device.NextRun();
            // The undo may leave only its journal, which the next run removes.
            EXPECT_EQ(WithoutJournal(Device.Snapshot()), before);
            EXPECT_EQ(Status().State, EInstallState::NotInstalled);
            EXPECT_EQ(Device.Snapshot(), before);
        }
    }
}

TEST_F(InstallPlan, ACopyThatReadsBackDifferentUndoesEveryStep) {
    MakeDevice();
    const int calls = CallsOf([&] { Install(); });
    int writes = 0;
    for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE("corrupt at call " + std::to_string(at));
        MakeDevice();
        const TTree before = Device.Snapshot();
        Device.Inject(TFakeDevice::EFault::Corrupt, at);
        ROutcome outcome = Install();
        if (outcome.Ok) {
            EXPECT_EQ(WithoutJournal(Device.Snapshot()), Installed(before)); // not a write
            continue;
        }
        ++writes;
        Device.NextRun();
        EXPECT_EQ(Status().State, EInstallState::NotInstalled);
        EXPECT_EQ(Device.Snapshot(), before);
    }
    // The journal, two copies of each vendor library, the skin, the configurator, the shortcut.
    EXPECT_EQ(writes, 8);
}

TEST_F(InstallPlan, AnInstallKilledAtAnyCallIsEndedByTheNextRunAndLosesNothing) {
    MakeDevice();
    const int calls = CallsOf([&] { Install(); });
    for (int next = 0; next < 3; ++next) {
        for (int at = 0; at < calls; ++at) {
            SCOPED_TRACE("next run " + std::to_string(next) + ", killed at call " +
                         std::to_string(at));
            MakeDevice();
            const TTree before = Device.Snapshot();
            Device.Inject(TFakeDevice::EFault::Kill, at);
            Install();
            ASSERT_TRUE(Device.Killed());
            Device.NextRun();
            if (next == 0) {
                ASSERT_TRUE(Install().Ok);
                EXPECT_EQ(WithoutJournal(Device.Snapshot()), Installed(before));
            } else if (next == 1) {
                ASSERT_TRUE(Uninstall().Ok);
                EXPECT_EQ(Device.Snapshot(), before);
            } else {
                RStatus status = Status();
                ASSERT_NE(status.State, EInstallState::Broken);
                EXPECT_EQ(Device.Snapshot(),
                          status.State == EInstallState::Installed ? Installed(before) : before);
            }
        }
    }
}

TEST_F(InstallPlan, AKillWhileAKilledInstallIsUndoneIsEndedByTheRunAfter) {
    MakeDevice();
    const int calls = CallsOf([&] { Install(); });
    for (int at = 0; at < calls; ++at) {
        MakeDevice();
        const TTree before = Device.Snapshot();
        Device.Inject(TFakeDevice::EFault::Kill, at);
        Install();
        const TTree cut = Device.Snapshot();
        const int recoveryCalls = CallsOf([&] { Status(); });
        for (int second = 0; second < recoveryCalls; ++second) {
            SCOPED_TRACE("killed at call " + std::to_string(at) + ", then at " +
                         std::to_string(second));
            MakeDevice();
            Device.Inject(TFakeDevice::EFault::Kill, at);
            Install();
            Device.NextRun();
            Device.Inject(TFakeDevice::EFault::Kill, second);
            Status();
            Device.NextRun();
            RStatus status = Status();
            ASSERT_NE(status.State, EInstallState::Broken);
            if (status.State == EInstallState::NotInstalled) {
                EXPECT_EQ(Device.Snapshot(), before);
            }
        }
        (void)cut;
    }
}

TEST_F(InstallPlan, AnUninstallKilledAtAnyCallIsFinishedByTheNextRun) {
    MakeDevice();
    const TTree before = Device.Snapshot();
    ASSERT_TRUE(Install().Ok);
    const TTree installed = Device.Snapshot();
    const int calls = CallsOf([&] { Uninstall(); });
    for (int next = 0; next < 3; ++next) {
        for (int at = 0; at < calls; ++at) {
            SCOPED_TRACE("next run " + std::to_string(next) + ", killed at call " +
                         std::to_string(at));
            MakeDevice();
            ASSERT_TRUE(Install().Ok);
            Device.NextRun();
            Device.Inject(TFakeDevice::EFault::Kill, at);
            Uninstall();
            Device.NextRun();
            if (next == 0) {
                ASSERT_TRUE(Uninstall().Ok);
                EXPECT_EQ(Device.Snapshot(), before);
            } else if (next == 1) {
                RStatus status = Status();
                ASSERT_NE(status.State, EInstallState::Broken);
                EXPECT_EQ(Device.Snapshot(),
                          status.State == EInstallState::Installed ? installed : before);
            } else {
                ASSERT_TRUE(Install().Ok);
                EXPECT_EQ(WithoutJournal(Device.Snapshot()), WithoutJournal(installed));
            }
        }
    }
}

TEST_F(InstallPlan, AFailureAtAnyCallOfUninstallLeavesItInstalledOrForTheNextRunToFinish) {
    MakeDevice();
    const TTree before = Device.Snapshot();
    ASSERT_TRUE(Install().Ok);
    const TTree installed = Device.Snapshot();
    const int calls = CallsOf([&] { Uninstall(); });
    for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE("failure at call " + std::to_string(at));
        MakeDevice();
        ASSERT_TRUE(Install().Ok);
        Device.NextRun();
        Device.Inject(TFakeDevice::EFault::Fail, at, ERROR_SHARING_VIOLATION);
        if (Uninstall().Ok) {
            EXPECT_EQ(Device.Snapshot(), before);
            continue;
        }
        Device.NextRun();
        const TTree after = Device.Snapshot();
        if (after != installed) {
            // Partly removed: the vendor's libraries are still somewhere whole.
            EXPECT_NE(Status().State, EInstallState::Installed);
        }
        ASSERT_TRUE(Uninstall().Ok);
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

TEST_F(InstallPlan, VendorLibrariesInRomComeBackWhenTheirShadowsAreRemoved) {
    auto makeRomDevice = [&] {
        Device = TFakeDevice();
        Device.AddFolder(kRoot);
        Device.AddFolder(kRoot + L"\\Windows");
        Device.AddRomFile(kRoot + L"\\Windows\\libEGL.dll", Files.VendorEgl);
        Device.AddRomFile(kRoot + L"\\Windows\\libgles_cl.dll", Files.VendorCl);
        AddSources();
    };
    makeRomDevice();
    const TTree before = Device.Snapshot();
    ASSERT_TRUE(Install().Ok);
    EXPECT_EQ(WithoutJournal(Device.Snapshot()), Installed(before));
    ASSERT_TRUE(Uninstall().Ok);
    EXPECT_EQ(Device.Snapshot(), before);
    EXPECT_FALSE(Device.HasRamFile(kRoot + L"\\Windows\\libEGL.dll"));
    // Written once, by the install; the ROM file itself is never written back.
    EXPECT_EQ(Device.WritesTo(kRoot + L"\\Windows\\libEGL.dll"), 1);

    const int calls = CallsOf([&] {
        makeRomDevice();
        Device.NextRun();
        Install();
    });
    for (int at = 0; at < calls; ++at) {
        SCOPED_TRACE("ROM, killed at call " + std::to_string(at));
        makeRomDevice();
        Device.Inject(TFakeDevice::EFault::Kill, at);
        Install();
        Device.NextRun();
        ASSERT_TRUE(Uninstall().Ok);
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

struct RRefusal {
    const char* Case;
    std::function<void(TFakeDevice&, RDeviceFiles&)> Prepare;
    const wchar_t* Says;
};

TEST_F(InstallPlan, RefusedInstallsSayWhyAndChangeNothing) {
    const std::wstring windows = kRoot + L"\\Windows";
    const RRefusal refusals[] = {
        {"no vendor EGL library",
         [&](TFakeDevice& d, RDeviceFiles&) { d.Remove(windows + L"\\libEGL.dll"); },
         L"there is no vendor library"},
        {"an empty vendor EGL library",
         [&](TFakeDevice& d, RDeviceFiles&) { d.AddFile(windows + L"\\libEGL.dll", {}); },
         L"is empty (0 bytes)"},
        {"an empty vendor CL library",
         [&](TFakeDevice& d, RDeviceFiles&) { d.AddFile(windows + L"\\libgles_cl.dll", {}); },
         L"libgles_cl.dll is empty (0 bytes)"},
        {"the shim without the vendor's kept beside it",
         [&](TFakeDevice& d, RDeviceFiles& f) { d.AddFile(windows + L"\\libEGL.dll", f.Shim); },
         L"a broken earlier install"},
        {"the forwarder as the CL library",
         [&](TFakeDevice& d, RDeviceFiles& f) {
             d.AddFile(windows + L"\\libgles_cl.dll", f.Forwarder);
         },
         L"is Quessor's already"},
        {"a kept EGL library without an install",
         [&](TFakeDevice& d, RDeviceFiles& f) {
             d.AddFile(windows + L"\\eglshim_org.dll", f.VendorEgl);
         },
         L"eglshim_org.dll is there already"},
        {"another skin where the skin goes",
         [&](TFakeDevice& d, RDeviceFiles&) {
             d.AddFile(windows + L"\\qx3dconfhires.gfx", Text("someone's skin"));
         },
         L"is there already and is not this build's"},
        {"a file where a folder goes",
         [&](TFakeDevice& d, RDeviceFiles&) {
             d.AddFile(kRoot + L"\\Program Files", Text("a file"));
         },
         L"is a file, not a folder"},
        {"a missing source",
         [&](TFakeDevice& d, RDeviceFiles&) { d.Remove(kBin + L"\\qx3dconfhires.gfx"); },
         L"cannot read the source"},
        {"a shim source that is not ours",
         [&](TFakeDevice& d, RDeviceFiles&) {
             d.AddFile(kBin + L"\\eglshim.dll", Text("MZ someone's EGL"));
         },
         L"is not the library of Quessor"},
        {"an empty source",
         [&](TFakeDevice& d, RDeviceFiles&) { d.AddFile(kBin + L"\\drvconf.exe", {}); },
         L"is empty"},
        {"a read-only vendor EGL library",
         [&](TFakeDevice& d, RDeviceFiles&) { d.SetReadOnly(windows + L"\\libEGL.dll"); },
         L"access denied"},
        {"no Windows folder",
         [&](TFakeDevice& d, RDeviceFiles&) {
             d.Remove(windows + L"\\libEGL.dll");
             d.Remove(windows + L"\\libgles_cl.dll");
             d.RemoveFolder(windows);
         },
         L"has no Windows folder"},
    };
    for (const RRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Case);
        MakeDevice();
        refusal.Prepare(Device, Files);
        Device.NextRun();
        const TTree before = Device.Snapshot();
        ROutcome outcome = Install();
        EXPECT_FALSE(outcome.Ok);
        EXPECT_NE(outcome.Message.find(refusal.Says), std::wstring::npos)
            << std::string(outcome.Message.begin(), outcome.Message.end());
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

TEST_F(InstallPlan, ARootThatIsMissingAFileOrTooLongIsRefused) {
    MakeDevice();
    Device.AddFile(L"R:\\afile", Text("x"));
    const TTree before = Device.Snapshot();
    const std::pair<std::wstring, const wchar_t*> roots[] = {
        {L"R:\\nothing", L"does not exist"},
        {L"R:\\afile", L"is a file, not a folder"},
        {kRoot + L"\\" + std::wstring(230, L'x'), L"longer than the system allows"},
    };
    for (const auto& [root, says] : roots) {
        TInstallPlan plan(Device, Device, TDeviceRoot(root));
        for (const std::wstring& message :
             {plan.Install({kBin + L"\\eglshim.dll", kBin + L"\\clforward.dll",
                            kBin + L"\\qx3dconfhires.gfx", kBin + L"\\drvconf.exe"})
                  .Message,
              plan.Uninstall(false).Message, plan.Status().Detail}) {
            EXPECT_NE(message.find(says), std::wstring::npos)
                << std::string(message.begin(), message.end());
        }
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

TEST_F(InstallPlan, ABrokenEarlierInstallIsToldAndLeftAlone) {
    MakeDevice();
    Device.AddFile(kRoot + L"\\Windows\\libEGL.dll", Files.Shim);
    const TTree before = Device.Snapshot();
    RStatus status = Status();
    EXPECT_EQ(status.State, EInstallState::Broken);
    EXPECT_NE(status.Detail.find(L"no install record"), std::wstring::npos);
    EXPECT_FALSE(Install().Ok);
    EXPECT_FALSE(Uninstall().Ok);
    EXPECT_EQ(Device.Snapshot(), before);
}

TEST_F(InstallPlan, ADamagedJournalIsToldAndNothingIsChanged) {
    const std::function<void(TBytes&)> damages[] = {
        [](TBytes& j) { j.back() ^= 0x01; },       // a step's byte
        [](TBytes& j) { j.resize(j.size() - 3); }, // cut short once installed
        [](TBytes& j) { j[0] = 'Z'; },             // not a journal
        [](TBytes& j) { j[6] = '?'; },             // an unknown state
        [](TBytes& j) { j.push_back(0); },         // longer than it says
        [](TBytes& j) { j = Text("garbage"); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i));
        MakeDevice();
        ASSERT_TRUE(Install().Ok);
        TBytes journal;
        ASSERT_EQ(Device.Read(kRoot + L"\\Windows\\quessor_install.jnl", 1 << 20, journal), 0u);
        damages[i](journal);
        Device.AddFile(kRoot + L"\\Windows\\quessor_install.jnl", journal);
        Device.NextRun();
        const TTree before = Device.Snapshot();
        RStatus status = Status();
        EXPECT_EQ(status.State, EInstallState::Broken);
        EXPECT_NE(status.Detail.find(L"is damaged"), std::wstring::npos);
        EXPECT_NE(status.Detail.find(L"eglshim_org.dll"), std::wstring::npos);
        EXPECT_FALSE(Install().Ok);
        EXPECT_FALSE(Uninstall().Ok);
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

TEST_F(InstallPlan, AJournalNamingAPathOutsideTheLayoutIsDamaged) {
    MakeDevice();
    Device.AddFile(L"R:\\precious.txt", Text("keep me"));
    RJournal forged;
    forged.State = EJournalState::Uninstalling;
    RStep step;
    step.Kind = EStepKind::Add;
    step.Path = L"..\\precious.txt";
    forged.Steps.push_back(step);
    Device.AddFile(kRoot + L"\\Windows\\quessor_install.jnl", EncodeJournal(forged));
    const TTree before = Device.Snapshot();
    EXPECT_FALSE(Uninstall().Ok);
    EXPECT_EQ(Status().State, EInstallState::Broken);
    EXPECT_EQ(Device.Snapshot(), before);
}

TEST_F(InstallPlan, AJournalCutShortBeforeTheFirstStepIsRemoved) {
    MakeDevice();
    const TTree before = Device.Snapshot();
    RJournal journal;
    journal.Steps.resize(1);
    journal.Steps[0].Kind = EStepKind::Settings;
    TBytes bytes = EncodeJournal(journal);
    for (std::size_t length : {std::size_t(0), std::size_t(5), bytes.size() - 1}) {
        SCOPED_TRACE("length " + std::to_string(length));
        Device.AddFile(kRoot + L"\\Windows\\quessor_install.jnl",
                       TBytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        RStatus status = Status();
        EXPECT_EQ(status.State, EInstallState::NotInstalled);
        EXPECT_EQ(status.Notes.size(), 1u);
        EXPECT_EQ(Device.Snapshot(), before);
    }
}

TEST(InstallJournal, ReadsBackWhatItWroteAndSurvivesEveryCutAndFlippedByte) {
    RJournal journal;
    journal.State = EJournalState::Installed;
    RStep folder{EStepKind::MakeFolder, L"Program Files", L"", {}, {}, false};
    RStep replace{EStepKind::Replace,
                  L"Windows\\libEGL.dll",
                  L"Windows\\eglshim_org.dll",
                  {29, 0x1122334455667788ull},
                  {40, 0x99},
                  false};
    RStep add{EStepKind::Add, L"Windows\\qx3dconfhires.gfx", L"", {}, {11, 7}, false};
    RStep settings{EStepKind::Settings, L"", L"", {}, {}, true};
    journal.Steps = {folder, replace, add, settings};
    const TBytes bytes = EncodeJournal(journal);

    RJournal back;
    std::wstring why;
    ASSERT_EQ(DecodeJournal(bytes, back, why), EJournalRead::Whole);
    ASSERT_EQ(back.Steps.size(), 4u);
    EXPECT_EQ(back.State, EJournalState::Installed);
    EXPECT_EQ(back.Steps[1].KeptPath, L"Windows\\eglshim_org.dll");
    EXPECT_EQ(back.Steps[1].Vendor.Hash, 0x1122334455667788ull);
    EXPECT_EQ(back.Steps[1].Ours.Size, 40u);
    EXPECT_TRUE(back.Steps[3].Created);

    for (std::size_t length = 0; length < bytes.size(); ++length) {
        TBytes cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_NE(DecodeJournal(cut, back, why), EJournalRead::Whole) << length;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            TBytes changed = bytes;
            changed[at] ^= flip;
            EJournalRead read = DecodeJournal(changed, back, why);
            // Only the state byte may change into another state.
            if (read == EJournalRead::Whole) {
                EXPECT_EQ(at, kJournalStateOffset);
            }
        }
    }
}

} // namespace
