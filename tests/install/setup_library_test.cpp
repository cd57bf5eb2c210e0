// qxsetup.dll driven as the device's installer drives it: Install_Init before it copies the
// CAB's files into the install folder, Install_Exit after, Uninstall_Init before it removes
// them and Uninstall_Exit after; its message boxes are read and answered as a user would.
// The device root is a folder of the real file system, named in QX_DEVICE_ROOT.
#include "device_tree.h"
#include "setup_entry_points.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace {

const std::wstring kBin = QX_BIN_DIR_W;
const wchar_t* const kInstalledFiles[] = {L"eglshim.dll", L"clforward.dll", L"qx3dconfhires.gfx",
                                          L"drvconf.exe"};

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Answers the library's message boxes in turn, keeping what each said.
class TBoxAnswers {
public:
    explicit TBoxAnswers(std::vector<int> answers) : Answers(std::move(answers)) {
        Watcher = std::thread([this] { Watch(); });
    }
    ~TBoxAnswers() {
        Stop = true;
        Watcher.join();
    }
    std::vector<std::wstring> Texts() {
        std::lock_guard<std::mutex> lock(Guard);
        return Seen;
    }

private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[32] = {}, title[32] = {};
        GetClassNameW(window, className, 32);
        GetWindowTextW(window, title, 32);
        if (process == GetCurrentProcessId() && std::wstring(className) == L"#32770" &&
            std::wstring(title) == L"Quessor" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    void Watch() {
        HWND answered = nullptr;
        while (!Stop) {
            Sleep(20);
            HWND box = nullptr;
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
            if (box == nullptr || box == answered) {
                continue;
            }
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);
            int answer = IDCANCEL;
            {
                std::lock_guard<std::mutex> lock(Guard);
                Seen.push_back(text);
                if (Seen.size() <= Answers.size()) {
                    answer = Answers[Seen.size() - 1];
                }
            }
            PostMessageW(box, WM_COMMAND, answer, 0);
            answered = box;
        }
    }

    std::vector<int> Answers;
    std::vector<std::wstring> Seen;
    std::mutex Guard;
    std::atomic<bool> Stop{false};
    std::thread Watcher;
};

// An entry point found by name, of the type it is declared with.
template <typename TEntry> TEntry Entry(HMODULE library, const char* name) {
    FARPROC found = GetProcAddress(library, name);
    TEntry entry = nullptr;
    static_assert(sizeof entry == sizeof found, "an entry point is a code address");
    std::memcpy(&entry, &found, sizeof entry);
    return entry;
}

class SetupLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        Library = LoadLibraryW((kBin + L"\\qxsetup.dll").c_str());
        ASSERT_NE(Library, nullptr);
        InstallInit = Entry<TInstallInit>(Library, "Install_Init");
        InstallExit = Entry<TInstallExit>(Library, "Install_Exit");
        UninstallInit = Entry<TUninstallInit>(Library, "Uninstall_Init");
        UninstallExit = Entry<TUninstallExit>(Library, "Uninstall_Exit");
        ASSERT_TRUE(InstallInit && InstallExit && UninstallInit && UninstallExit);
        SetEnvironmentVariableW(L"QX_DEVICE_ROOT", Device.Root().c_str());
        Device.Put(L"Windows\\libEGL.dll", VendorEgl);
        Device.Put(L"Windows\\libgles_cl.dll", VendorCl);
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"QX_DEVICE_ROOT", nullptr);
        if (Library != nullptr) {
            FreeLibrary(Library);
        }
        DeleteSettingsKey();
    }

    std::wstring InstallDir() const { return Device.Path(L"Program Files\\Quessor"); }
    // What the device's installer does between the entry points: it copies the CAB's
    // files into the install folder, making its folders, and takes them back out.
    void InstallerCopies() {
        for (const wchar_t* name : kInstalledFiles) {
            Device.Put(std::wstring(L"Program Files\\Quessor\\") + name,
                       ReadBytes(kBin + L"\\" + name));
        }
    }
    void InstallerRemoves() {
        for (const wchar_t* name : kInstalledFiles) {
            DeleteFileW((InstallDir() + L"\\" + name).c_str());
        }
        RemoveDirectoryW(InstallDir().c_str());
        RemoveDirectoryW(Device.Path(L"Program Files").c_str());
    }
    std::string Bin(const wchar_t* name) {
        TBytes bytes = ReadBytes(kBin + L"\\" + name);
        return std::string(bytes.begin(), bytes.end());
    }
    // Installs as the installer does, the boxes answered by none.
    void Install() {
        ASSERT_EQ(InstallInit(nullptr, TRUE, FALSE, InstallDir().c_str()),
                  codeINSTALL_INIT_CONTINUE);
        InstallerCopies();
        ASSERT_EQ(InstallExit(nullptr, InstallDir().c_str(), 0, 0, 0, 0, 0), codeINSTALL_EXIT_DONE);
    }

    TBytes VendorEgl = Text("MZ the vendor's EGL library");
    TBytes VendorCl = Text("MZ the vendor's CL library");
    TDeviceFolder Device;
    HMODULE Library = nullptr;
    TInstallInit InstallInit = nullptr;
    TInstallExit InstallExit = nullptr;
    TUninstallInit UninstallInit = nullptr;
    TUninstallExit UninstallExit = nullptr;
};

TEST_F(SetupLibrary, TheInstallersRoadPutsTheLayoutInPlaceAndTakesItBackOut) {
    const TTree before = Device.Snapshot();
    {
        TBoxAnswers none({});
        Install();
        EXPECT_TRUE(none.Texts().empty());
    }
    TTree tree = Device.Snapshot();
    EXPECT_EQ(tree[L"Windows\\libEGL.dll"], Bin(L"eglshim.dll"));
    EXPECT_EQ(tree[L"Windows\\eglshim_org.dll"], std::string(VendorEgl.begin(), VendorEgl.end()));
    EXPECT_EQ(tree[L"Windows\\libgles_cl.dll"], Bin(L"clforward.dll"));
    EXPECT_EQ(tree[L"Windows\\libgles_cl_org.dll"], std::string(VendorCl.begin(), VendorCl.end()));
    EXPECT_EQ(tree[L"Windows\\qx3dconfhires.gfx"], Bin(L"qx3dconfhires.gfx"));
    EXPECT_EQ(tree[L"Program Files\\Quessor\\drvconf.exe"], Bin(L"drvconf.exe"));
    EXPECT_EQ(tree[L"Windows\\Start Menu\\Programs\\Quessor.lnk"],
              "36#\"\\Program Files\\Quessor\\drvconf.exe\"");
    EXPECT_EQ(SettingsKeyText(), "<key>DefaultMode=4:1,0,0,0,;FrameTime=4:17,0,0,0,;");

    {
        TBoxAnswers answers({IDNO});
        EXPECT_EQ(UninstallInit(nullptr, InstallDir().c_str()), codeUNINSTALL_INIT_CONTINUE);
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_NE(answers.Texts()[0].find(L"Keep Quessor's settings"), std::wstring::npos);
    }
    EXPECT_EQ(SettingsKeyText(), "");
    // The installer's own copies are left to it.
    EXPECT_EQ(Device.Snapshot()[L"Program Files\\Quessor\\eglshim.dll"], Bin(L"eglshim.dll"));
    InstallerRemoves();
    EXPECT_EQ(UninstallExit(nullptr), codeUNINSTALL_EXIT_DONE);
    EXPECT_EQ(Device.Snapshot(), before);
}

TEST_F(SetupLibrary, TheUserKeepsTheSettingsOrKeepsQuessorInstalled) {
    Install();
    const TTree installed = Device.Snapshot();
    const std::string settings = SettingsKeyText();
    {
        TBoxAnswers answers({IDCANCEL});
        EXPECT_EQ(UninstallInit(nullptr, InstallDir().c_str()), codeUNINSTALL_INIT_CANCEL);
    }
    EXPECT_EQ(Device.Snapshot(), installed);
    {
        TBoxAnswers answers({IDYES});
        EXPECT_EQ(UninstallInit(nullptr, InstallDir().c_str()), codeUNINSTALL_INIT_CONTINUE);
    }
    EXPECT_EQ(SettingsKeyText(), settings);
    EXPECT_EQ(Device.Snapshot().count(L"Windows\\eglshim_org.dll"), 0u);
}

TEST_F(SetupLibrary, WhatCannotBeInstalledIsToldAndTheInstallerTakesItsFilesBack) {
    struct RCase {
        const char* Case;
        std::function<void()> Prepare;
        WORD FailedFiles;
        const wchar_t* Says;
    };
    const RCase cases[] = {
        {"the installer could not copy a file", [] {}, 1, L"could not copy all of its files"},
        {"no vendor EGL library", [&] { DeleteFileW(Device.Path(L"Windows\\libEGL.dll").c_str()); },
         0, L"there is no vendor library"},
        {"no device root", [] { SetEnvironmentVariableW(L"QX_DEVICE_ROOT", nullptr); }, 0,
         L"cannot tell the device's root folder"},
    };
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.Case);
        c.Prepare();
        // Nothing wrong shows before the files are there, or the root is named.
        if (c.Says != std::wstring(L"cannot tell the device's root folder")) {
            ASSERT_EQ(InstallInit(nullptr, TRUE, FALSE, InstallDir().c_str()),
                      codeINSTALL_INIT_CONTINUE);
        }
        const TTree before = Device.Snapshot();
        InstallerCopies();
        TBoxAnswers answers({IDOK});
        EXPECT_EQ(InstallExit(nullptr, InstallDir().c_str(), 0, c.FailedFiles, 0, 0, 0),
                  codeINSTALL_EXIT_UNINSTALL);
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_NE(answers.Texts()[0].find(c.Says), std::wstring::npos)
            << Narrow(answers.Texts()[0]);
        InstallerRemoves();
        EXPECT_EQ(Device.Snapshot(), before);
        EXPECT_EQ(SettingsKeyText(), "");
        SetEnvironmentVariableW(L"QX_DEVICE_ROOT", Device.Root().c_str());
    }
    // Without a root named, the machine's own Windows folder was never touched.
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(GetFileAttributesW((std::wstring(windows) + L"\\quessor_install.jnl").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((std::wstring(windows) + L"\\eglshim_org.dll").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(SetupLibrary, ABrokenInstallStopsTheInstallerBeforeItCopiesAnything) {
    Device.Put(L"Windows\\libEGL.dll", ReadBytes(kBin + L"\\eglshim.dll"));
    const TTree before = Device.Snapshot();
    TBoxAnswers answers({IDOK});
    EXPECT_EQ(InstallInit(nullptr, TRUE, FALSE, InstallDir().c_str()), codeINSTALL_INIT_CANCEL);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_NE(answers.Texts()[0].find(L"no install record"), std::wstring::npos)
        << Narrow(answers.Texts()[0]);
    EXPECT_EQ(Device.Snapshot(), before);
}

} // namespace
