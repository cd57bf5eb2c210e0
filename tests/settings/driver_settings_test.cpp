#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "common/registry_names.h"
#include "registry_fixture.h"
#include "settings/driver_settings.h"
#include "settings/reg_access.h"
#include "support/text_utils.h"

namespace {

const HKEY kRoot = HKEY_LOCAL_MACHINE;
const std::wstring kKey = qx::kSettingsSubkey;

// Each case starts from no settings key, the program's initial values and an empty
// folder of its own for the application files.
class DriverSettings : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKeyTree(kRoot, kKey);
        ResetVariables();
        wchar_t temp[MAX_PATH] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        Folder = std::wstring(temp) + L"qx_settings_" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(MakeFolder(Folder));
    }

    void TearDown() override {
        DeleteKeyTree(kRoot, kKey);
        for (auto it = Files.rbegin(); it != Files.rend(); ++it) {
            DeleteFileW(it->c_str());
        }
        for (auto it = Folders.rbegin(); it != Folders.rend(); ++it) {
            RemoveDirectoryW(it->c_str());
        }
        ResetVariables();
    }

    static void ResetVariables() {
        DefaultMode = 1;
        FrameTime = 18;
        AppList.clear();
    }

    bool MakeFolder(const std::wstring& path) {
        if (!CreateDirectoryW(path.c_str(), nullptr)) {
            return GetLastError() == ERROR_ALREADY_EXISTS;
        }
        Folders.push_back(path);
        return true;
    }

    // Creates Folder\sub\file and gives its full path.
    std::wstring MakeApp(const std::wstring& sub, const std::wstring& file) {
        const std::wstring folder = Folder + L"\\" + sub;
        EXPECT_TRUE(MakeFolder(folder));
        const std::wstring path = folder + L"\\" + file;
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << Narrow(path);
        CloseHandle(handle);
        Files.push_back(path);
        return path;
    }

    static void SetValue(const std::wstring& name, DWORD value) {
        ASSERT_TRUE(SetDword(kRoot, kKey, name, value));
    }
    static RStoredValue Stored(const std::wstring& name) { return GetStored(kRoot, kKey, name); }

    static std::vector<std::string> ListedPaths() {
        std::vector<std::string> paths;
        for (const TAppEntry& entry : AppList) {
            paths.push_back(entry.Path);
        }
        return paths;
    }

    std::wstring Folder;
    std::vector<std::wstring> Files;
    std::vector<std::wstring> Folders;
};

TEST_F(DriverSettings, AnEmptyOrMissingKeyGivesTheInitialValues) {
    for (const bool keyExists : {false, true}) {
        SCOPED_TRACE(keyExists ? "empty key" : "no key");
        DeleteKeyTree(kRoot, kKey);
        if (keyExists) {
            RegCloseKey(CreateKey(kRoot, kKey));
        }
        ResetVariables();
        LoadSettings();
        EXPECT_EQ(DefaultMode, 1);
        EXPECT_EQ(FrameTime, 2);
        EXPECT_TRUE(AppList.empty());
    }
}

TEST_F(DriverSettings, StoredSettingsBecomeModeAndFrameTimeIndex) {
    struct RCase {
        DWORD StoredFrameTime;
        DWORD StoredMode;
        int32_t Index;
        int32_t Mode;
    };
    const std::vector<RCase> cases = {
        {16, 0, 0, 0},  {17, 2, 1, 2}, {22, 1, 6, 1}, {30, 0, 14, 0}, // not clamped
        {99, 99, 2, 1},                                               // 99 means no value
    };
    for (const RCase& test : cases) {
        SCOPED_TRACE(test.StoredFrameTime);
        SetValue(qx::kFrameTimeName, test.StoredFrameTime);
        SetValue(qx::kDefaultModeName, test.StoredMode);
        ResetVariables();
        LoadSettings();
        EXPECT_EQ(FrameTime, test.Index);
        EXPECT_EQ(DefaultMode, test.Mode);
    }
}

TEST_F(DriverSettings, ValuesOfApplicationsWhoseFileIsGoneAreRemoved) {
    const std::wstring kept = MakeApp(L"kept", L"Kept.exe");
    const std::wstring gone = Folder + L"\\gone\\Old.exe";
    const std::wstring folderOnly = Folder + L"\\kept";
    const std::wstring card = L"\\Storage Card\\Games\\Card.exe";
    SetValue(kept, 2);
    SetValue(gone, 0);
    SetValue(folderOnly, 0);
    SetValue(card, 1);

    LoadSettings();

    EXPECT_EQ(ListedPaths(), std::vector<std::string>{Narrow(kept)});
    EXPECT_TRUE(Stored(kept).Exists);
    EXPECT_FALSE(Stored(gone).Exists);
    EXPECT_FALSE(Stored(folderOnly).Exists) << "a folder is not an application";
    EXPECT_FALSE(Stored(card).Exists);
}

TEST_F(DriverSettings, ModesAreReadWithOneForAnUnreadableValue) {
    const std::wstring original = MakeApp(L"a", L"Original.exe");
    const std::wstring slow = MakeApp(L"b", L"Slow.exe");
    const std::wstring text = MakeApp(L"c", L"Text.exe");
    SetValue(original, 0);
    SetValue(slow, 2);
    ASSERT_TRUE(SetText(kRoot, kKey, text, L"2"));
    SetValue(qx::kDefaultModeName, 0);

    LoadSettings();

    ASSERT_EQ(AppList.size(), 3u);
    EXPECT_EQ(AppList[0].Path, Narrow(original));
    EXPECT_EQ(AppList[0].Name, "original.exe");
    EXPECT_EQ(AppList[0].Mode, 0);
    EXPECT_EQ(AppList[1].Mode, 2);
    EXPECT_EQ(AppList[2].Path, Narrow(text));
    EXPECT_EQ(AppList[2].Mode, 1) << "the default is 1, not DefaultMode";
}

TEST_F(DriverSettings, FileNamesDifferingOnlyInCaseBothAppearInListingOrder) {
    const std::wstring first = MakeApp(L"a", L"Game.exe");
    const std::wstring second = MakeApp(L"b", L"GAME.EXE");
    SetValue(first, 0);
    SetValue(second, 2);
    std::vector<std::string> listingOrder;
    const std::string keyPrefix = std::string(qx::kSettingsKeyPathA) + "\\";
    for (const std::string& path : ToVector(*RegListValues(qx::kSettingsKeyPathA))) {
        listingOrder.push_back(path.substr(keyPrefix.size()));
    }

    LoadSettings();

    ASSERT_EQ(AppList.size(), 2u);
    EXPECT_EQ(ListedPaths(), listingOrder);
    for (const TAppEntry& entry : AppList) {
        EXPECT_EQ(entry.Name, "game.exe");
        EXPECT_EQ(entry.Mode, entry.Path == Narrow(first) ? 0 : 2);
    }
}

TEST_F(DriverSettings, NamesWithoutABackslashOrEmptyAreSkippedAndKept) {
    SetValue(qx::kDefaultModeName, 2);
    SetValue(qx::kFrameTimeName, 20);
    SetValue(L"Default", 0);
    SetValue(L"", 0);
    SetValue(L"NoBackslash", 0);
    const std::wstring endsInBackslash = Folder + L"\\gone\\";
    SetValue(endsInBackslash, 0);

    LoadSettings();

    EXPECT_TRUE(AppList.empty());
    for (const std::wstring& name :
         {std::wstring(qx::kDefaultModeName), std::wstring(qx::kFrameTimeName),
          std::wstring(L"Default"), std::wstring(), std::wstring(L"NoBackslash"),
          endsInBackslash}) {
        EXPECT_TRUE(Stored(name).Exists) << Narrow(name);
    }
}

TEST_F(DriverSettings, TheListIsSortedByNameInByteOrder) {
    const std::wstring accented = L"\x00C9t\x00E9.exe"; // a byte above 0x7F in any code page
    ASSERT_EQ(Widen(Narrow(accented)), accented);
    // Folders in the opposite order to the names, so the listing is not already sorted.
    const std::vector<std::pair<std::wstring, std::wstring>> apps = {
        {L"1", accented},  {L"2", L"~x.exe"},  {L"3", L"ZZ.exe"},
        {L"4", L"ab.exe"}, {L"5", L"a_b.exe"}, {L"6", L"A.exe"},
    };
    for (const auto& app : apps) {
        SetValue(MakeApp(app.first, app.second), 1);
    }

    LoadSettings();

    std::vector<std::string> names;
    for (const TAppEntry& entry : AppList) {
        names.push_back(entry.Name);
    }
    const std::vector<std::string> expected = {"a.exe",  "a_b.exe", "ab.exe",
                                               "zz.exe", "~x.exe",  LowerCase(Narrow(accented))};
    EXPECT_EQ(names, expected);
}

TEST_F(DriverSettings, SaveWritesBothSettingsAndEveryListedApplication) {
    const std::wstring changed = MakeApp(L"a", L"Changed.exe");
    const std::wstring unchanged = MakeApp(L"b", L"Unchanged.exe");
    const std::wstring later = MakeApp(L"c", L"Later.exe");
    SetValue(changed, 0);
    SetValue(unchanged, 2);
    SetValue(qx::kFrameTimeName, 20);
    LoadSettings();
    ASSERT_EQ(AppList.size(), 2u);

    DefaultMode = 0;
    FrameTime = 5;
    AppList[0].Mode = 1;
    // Meanwhile another program changes a listed value and the shim adds an application.
    SetValue(unchanged, 0);
    SetValue(later, 2);

    {
        TFlushRecorder recorder;
        SaveSettings();
        EXPECT_EQ(TFlushRecorder::Flushed(), TFlushRecorder::Roots()) << "one batch";
    }

    EXPECT_EQ(Stored(qx::kDefaultModeName).Value, 0u);
    EXPECT_EQ(Stored(qx::kFrameTimeName).Value, 21u);
    EXPECT_EQ(Stored(qx::kFrameTimeName).Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Stored(changed).Value, 1u);
    EXPECT_EQ(Stored(unchanged).Value, 2u) << "listed applications are written, changed or not";
    EXPECT_EQ(Stored(later).Value, 2u) << "an application added after loading is left alone";
}

TEST_F(DriverSettings, SaveAfterLoadingNoKeyCreatesIt) {
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(Stored(qx::kDefaultModeName).Value, 1u);
    EXPECT_EQ(Stored(qx::kFrameTimeName).Value, 18u);
}

} // namespace
