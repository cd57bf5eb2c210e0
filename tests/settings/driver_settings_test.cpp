#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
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
const std::wstring kFrameTimeKey = kKey + L"\\AppFrameTime";
const std::wstring kStatsKey = kKey + L"\\AppFrameStats";

// Words as the record stores them: each little-endian, in order.
std::vector<BYTE> WordBytes(const std::vector<uint32_t>& words) {
    std::vector<BYTE> bytes;
    for (const uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<BYTE>(word >> shift));
        }
    }
    return bytes;
}

// 91 frames in 1.54 s, mean 17.111 ms, p99 24.38 ms, mode 1, 17 ms.
const std::vector<uint32_t> kGoodWords = {1, 91, 1540, 17111, 24380, 1, 17};

// The stored type and bytes of a value; empty bytes and REG_NONE when there is none.
struct RRawValue {
    DWORD Type = REG_NONE;
    std::vector<BYTE> Bytes;
    bool operator==(const RRawValue& other) const {
        return Type == other.Type && Bytes == other.Bytes;
    }
};
RRawValue GetRaw(HKEY root, const std::wstring& subkey, const std::wstring& name) {
    RRawValue raw;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return raw;
    }
    BYTE bytes[64] = {};
    DWORD size = sizeof(bytes);
    if (RegQueryValueExW(key, name.c_str(), nullptr, &raw.Type, bytes, &size) == ERROR_SUCCESS) {
        raw.Bytes.assign(bytes, bytes + size);
    } else {
        raw.Type = REG_NONE;
    }
    RegCloseKey(key);
    return raw;
}

// Each case starts from no settings key, the program's initial values and an empty
// folder of its own for the application files.
class DriverSettings : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKeyTree(kRoot, kKey);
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
    }

    void Load() { Settings = LoadSettings(); }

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
    static void SetOwnFrameTime(const std::wstring& name, DWORD value) {
        ASSERT_TRUE(SetDword(kRoot, kFrameTimeKey, name, value));
    }
    static RStoredValue StoredFrameTime(const std::wstring& name) {
        return GetStored(kRoot, kFrameTimeKey, name);
    }
    static void SetRecord(const std::wstring& name, DWORD type, const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(SetRaw(kRoot, kStatsKey, name, type, bytes.data(), DWORD(bytes.size())));
    }
    static RRawValue StoredRecord(const std::wstring& name) {
        return GetRaw(kRoot, kStatsKey, name);
    }
    TAppEntry* Listed(const std::wstring& path) {
        for (TAppEntry& entry : Settings.Apps) {
            if (entry.Path == Narrow(path)) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::vector<std::string> ListedPaths() const {
        std::vector<std::string> paths;
        for (const TAppEntry& entry : Settings.Apps) {
            paths.push_back(entry.Path);
        }
        return paths;
    }

    TDriverSettings Settings;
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
        Load();
        EXPECT_EQ(Settings.DefaultMode, 1);
        EXPECT_EQ(Settings.FrameTime, 18);
        EXPECT_TRUE(Settings.Apps.empty());
    }
}

TEST_F(DriverSettings, StoredSettingsAreReadAsTheyAreInMilliseconds) {
    struct RCase {
        DWORD StoredFrameTime;
        DWORD StoredMode;
        int32_t FrameTime;
        int32_t Mode;
    };
    const std::vector<RCase> cases = {
        {16, 0, 16, 0},  {17, 2, 17, 2},           {22, 1, 22, 1}, {30, 0, 30, 0}, // not clamped
        {99, 99, 18, 1},                           // 99 means no value
        {18, 3, 18, 3},                            // smooth
        {18, 4, 18, 1},  {18, 0xFFFFFFFFu, 18, 1}, // unknown modes
    };
    for (const RCase& test : cases) {
        SCOPED_TRACE(test.StoredFrameTime);
        SetValue(qx::kFrameTimeName, test.StoredFrameTime);
        SetValue(qx::kDefaultModeName, test.StoredMode);
        Load();
        EXPECT_EQ(Settings.FrameTime, test.FrameTime);
        EXPECT_EQ(Settings.DefaultMode, test.Mode);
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

    Load();

    EXPECT_EQ(ListedPaths(), std::vector<std::string>{Narrow(kept)});
    EXPECT_TRUE(Stored(kept).Exists);
    EXPECT_FALSE(Stored(gone).Exists);
    EXPECT_FALSE(Stored(folderOnly).Exists) << "a folder is not an application";
    EXPECT_FALSE(Stored(card).Exists);
}

TEST_F(DriverSettings, ModesAreReadWithOneForAnUnreadableOrUnknownValue) {
    const std::wstring original = MakeApp(L"a", L"Original.exe");
    const std::wstring slow = MakeApp(L"b", L"Slow.exe");
    const std::wstring text = MakeApp(L"c", L"Text.exe");
    const std::wstring smooth = MakeApp(L"d", L"Smooth.exe");
    const std::wstring four = MakeApp(L"e", L"Unknown4.exe");
    const std::wstring negative = MakeApp(L"f", L"UnknownNegative.exe");
    SetValue(original, 0);
    SetValue(slow, 2);
    ASSERT_TRUE(SetText(kRoot, kKey, text, L"2"));
    SetValue(smooth, 3);
    SetValue(four, 4);
    SetValue(negative, 0xFFFFFFFFu);
    SetValue(qx::kDefaultModeName, 0);

    Load();

    ASSERT_EQ(Settings.Apps.size(), 6u);
    EXPECT_EQ(Settings.Apps[0].Path, Narrow(original));
    EXPECT_EQ(Settings.Apps[0].Name, "original.exe");
    EXPECT_EQ(Settings.Apps[0].Mode, 0);
    EXPECT_EQ(Settings.Apps[1].Mode, 2);
    EXPECT_EQ(Settings.Apps[2].Path, Narrow(smooth));
    EXPECT_EQ(Settings.Apps[2].Mode, 3);
    EXPECT_EQ(Settings.Apps[3].Path, Narrow(text));
    EXPECT_EQ(Settings.Apps[3].Mode, 1) << "the default is 1, not DefaultMode";
    EXPECT_EQ(Settings.Apps[4].Path, Narrow(four));
    EXPECT_EQ(Settings.Apps[4].Mode, 1);
    EXPECT_EQ(Settings.Apps[5].Path, Narrow(negative));
    EXPECT_EQ(Settings.Apps[5].Mode, 1);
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

    Load();

    ASSERT_EQ(Settings.Apps.size(), 2u);
    EXPECT_EQ(ListedPaths(), listingOrder);
    for (const TAppEntry& entry : Settings.Apps) {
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

    Load();

    EXPECT_TRUE(Settings.Apps.empty());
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

    Load();

    std::vector<std::string> names;
    for (const TAppEntry& entry : Settings.Apps) {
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
    Load();
    ASSERT_EQ(Settings.Apps.size(), 2u);

    Settings.DefaultMode = 0;
    Settings.FrameTime = 21;
    Settings.Apps[0].Mode = 1;
    // Meanwhile another program changes a listed value and the shim adds an application.
    SetValue(unchanged, 0);
    SetValue(later, 2);

    {
        TFlushRecorder recorder;
        SaveSettings(Settings);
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
    Load();
    SaveSettings(Settings);
    EXPECT_EQ(Stored(qx::kDefaultModeName).Value, 1u);
    EXPECT_EQ(Stored(qx::kFrameTimeName).Value, 18u);
}

TEST_F(DriverSettings, OwnFrameTimesAreReadWithDefaultForAnythingElse) {
    struct RCase {
        const wchar_t* File;
        DWORD Type;
        std::vector<BYTE> Bytes; // empty: no value
        int32_t FrameTime;
    };
    auto dword = [](DWORD value) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&value);
        return std::vector<BYTE>(p, p + sizeof(value));
    };
    const std::vector<RCase> cases = {
        {L"Own.exe", REG_DWORD, dword(33), 33},
        {L"NotOffered.exe", REG_DWORD, dword(30), 30},
        {L"Zero.exe", REG_DWORD, dword(0), 0},
        {L"Cap.exe", REG_DWORD, dword(1000), 1000},
        {L"Absent.exe", REG_DWORD, {}, kFrameTimeDefault},
        {L"NinetyNine.exe", REG_DWORD, dword(99), kFrameTimeDefault},
        {L"Negative.exe", REG_DWORD, dword(static_cast<DWORD>(-5)), kFrameTimeDefault},
        {L"OverCap.exe", REG_DWORD, dword(1001), kFrameTimeDefault},
        {L"Largest.exe", REG_DWORD, dword(0x7FFFFFFF), kFrameTimeDefault},
        {L"Text.exe", REG_SZ, {'3', 0, '3', 0, 0, 0}, kFrameTimeDefault},
        {L"Binary.exe", REG_BINARY, dword(33), kFrameTimeDefault},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring app = MakeApp(std::to_wstring(i), cases[i].File);
        SetValue(app, 2);
        if (!cases[i].Bytes.empty()) {
            ASSERT_TRUE(SetRaw(kRoot, kFrameTimeKey, app, cases[i].Type, cases[i].Bytes.data(),
                               DWORD(cases[i].Bytes.size())));
        }
    }

    Load();

    ASSERT_EQ(Settings.Apps.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(Narrow(cases[i].File));
        const TAppEntry* entry =
            Listed(Folder + L"\\" + std::to_wstring(i) + L"\\" + cases[i].File);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->FrameTime, cases[i].FrameTime);
        EXPECT_EQ(entry->Mode, 2);
    }
}

TEST_F(DriverSettings, OwnFrameTimesMakeTheRoundTrip) {
    const std::wstring own = MakeApp(L"a", L"Own.exe");
    const std::wstring toDefault = MakeApp(L"b", L"ToDefault.exe");
    const std::wstring fromDefault = MakeApp(L"c", L"FromDefault.exe");
    const std::wstring bad = MakeApp(L"d", L"Bad.exe");
    const std::wstring untouched = MakeApp(L"e", L"Untouched.exe");
    for (const std::wstring& app : {own, toDefault, fromDefault, bad}) {
        SetValue(app, 1);
    }
    SetOwnFrameTime(own, 30);
    SetOwnFrameTime(toDefault, 25);
    SetOwnFrameTime(bad, 0x7FFFFFFF);
    SetOwnFrameTime(untouched, 40); // not an application value: not listed
    Load();
    ASSERT_EQ(Settings.Apps.size(), 4u);

    Listed(toDefault)->FrameTime = kFrameTimeDefault;
    Listed(fromDefault)->FrameTime = 33;
    {
        TFlushRecorder recorder;
        SaveSettings(Settings);
        EXPECT_EQ(TFlushRecorder::Flushed(), TFlushRecorder::Roots()) << "one batch";
    }

    EXPECT_EQ(StoredFrameTime(own).Value, 30u) << "a value the popup does not offer stays";
    EXPECT_EQ(StoredFrameTime(own).Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_FALSE(StoredFrameTime(toDefault).Exists) << "\"Default\" deletes the value";
    EXPECT_EQ(StoredFrameTime(fromDefault).Value, 33u);
    EXPECT_EQ(StoredFrameTime(fromDefault).Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_FALSE(StoredFrameTime(bad).Exists) << "read as \"Default\", saved as \"Default\"";
    EXPECT_EQ(StoredFrameTime(untouched).Value, 40u);
    EXPECT_FALSE(Stored(untouched).Exists) << "the save adds no application";

    Load();
    EXPECT_EQ(Listed(own)->FrameTime, 30);
    EXPECT_EQ(Listed(toDefault)->FrameTime, kFrameTimeDefault);
    EXPECT_EQ(Listed(fromDefault)->FrameTime, 33);
    EXPECT_EQ(Listed(bad)->FrameTime, kFrameTimeDefault);
}

TEST_F(DriverSettings, GoneApplicationsLoseTheirFrameTimesToo) {
    const std::wstring kept = MakeApp(L"kept", L"Kept.exe");
    const std::wstring gone = Folder + L"\\gone\\Old.exe";
    // Left behind by a configurator that removed only the application value.
    const std::wstring goneEarlier = Folder + L"\\gone\\Older.exe";
    const std::wstring noValueYet = MakeApp(L"new", L"New.exe");
    SetValue(kept, 1);
    SetValue(gone, 1);
    SetOwnFrameTime(kept, 33);
    SetOwnFrameTime(gone, 25);
    SetOwnFrameTime(goneEarlier, 40);
    SetOwnFrameTime(noValueYet, 20);
    SetOwnFrameTime(L"NoBackslash", 20);
    const std::wstring endsInBackslash = Folder + L"\\gone\\";
    SetOwnFrameTime(endsInBackslash, 20);

    Load();

    EXPECT_EQ(ListedPaths(), std::vector<std::string>{Narrow(kept)});
    EXPECT_EQ(StoredFrameTime(kept).Value, 33u);
    EXPECT_FALSE(Stored(gone).Exists);
    EXPECT_FALSE(StoredFrameTime(gone).Exists);
    EXPECT_FALSE(StoredFrameTime(goneEarlier).Exists);
    EXPECT_TRUE(StoredFrameTime(noValueYet).Exists) << "its file is there";
    EXPECT_TRUE(StoredFrameTime(L"NoBackslash").Exists) << "never an application";
    EXPECT_TRUE(StoredFrameTime(endsInBackslash).Exists) << "no file name: never an application";
}

TEST_F(DriverSettings, GoneApplicationsLoseTheirRecordsToo) {
    const std::wstring kept = MakeApp(L"kept", L"Kept.exe");
    const std::wstring gone = Folder + L"\\gone\\Old.exe";
    const std::wstring goneEarlier = Folder + L"\\gone\\Older.exe";
    const std::wstring noValueYet = MakeApp(L"new", L"New.exe");
    const std::wstring endsInBackslash = Folder + L"\\gone\\";
    SetValue(kept, 1);
    SetValue(gone, 1);
    const std::vector<BYTE> good = WordBytes(kGoodWords);
    const std::vector<BYTE> bad = WordBytes({2, 91, 1540, 17111, 24380, 1, 17});
    for (const std::wstring& name : {kept, gone, noValueYet, std::wstring(L"NoBackslash")}) {
        SetRecord(name, REG_BINARY, good);
    }
    SetRecord(goneEarlier, REG_BINARY, bad); // removed whatever it holds
    SetRecord(endsInBackslash, REG_BINARY, good);

    Load();

    EXPECT_EQ(ListedPaths(), std::vector<std::string>{Narrow(kept)});
    EXPECT_EQ(StoredRecord(kept).Bytes, good);
    EXPECT_FALSE(Stored(gone).Exists);
    EXPECT_EQ(StoredRecord(gone).Type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(StoredRecord(goneEarlier).Type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(StoredRecord(noValueYet).Bytes, good) << "its file is there";
    EXPECT_EQ(StoredRecord(L"NoBackslash").Bytes, good) << "never an application";
    EXPECT_EQ(StoredRecord(endsInBackslash).Bytes, good) << "no file name: never an application";
}

TEST_F(DriverSettings, AGoodRecordIsReadAsItsFigures) {
    const std::wstring app = MakeApp(L"a", L"Game.exe");
    const std::wstring none = MakeApp(L"b", L"Unmeasured.exe");
    SetValue(app, 0);
    SetValue(none, 0);
    SetRecord(app, REG_BINARY, WordBytes({1, 0x12345, 0x2B67, 0x95, 0x2000, 3, 0x21}));

    Load();

    ASSERT_EQ(Settings.Apps.size(), 2u);
    ASSERT_TRUE(Listed(app)->LastRun.has_value());
    const qx::RFrameStatsRecord& run = *Listed(app)->LastRun;
    EXPECT_EQ(run.Frames, 0x12345u);
    EXPECT_EQ(run.RunMs, 0x2B67u);
    EXPECT_EQ(run.MeanPeriodUs, 0x95u);
    EXPECT_EQ(run.P99PeriodUs, 0x2000u);
    EXPECT_EQ(run.Mode, 3u);
    EXPECT_EQ(run.FrameTimeMs, 0x21u);
    EXPECT_FALSE(Listed(none)->LastRun.has_value());
}

// Each record the shim cannot have written gives no figures, and the application, its mode
// and frame time load and save as they would without it; the record itself stays as it is.
TEST_F(DriverSettings, ABadRecordGivesNoFiguresAndDisturbsNothingElse) {
    struct RCase {
        const wchar_t* File;
        DWORD Type;
        std::vector<BYTE> Bytes;
    };
    std::vector<BYTE> short27 = WordBytes(kGoodWords);
    short27.pop_back();
    std::vector<BYTE> long32 = WordBytes(kGoodWords);
    long32.insert(long32.end(), 4, 0);
    const std::vector<RCase> cases = {
        {L"Dword.exe", REG_DWORD, WordBytes(kGoodWords)},
        {L"Text.exe", REG_SZ, WordBytes(kGoodWords)},
        {L"Short.exe", REG_BINARY, short27},
        {L"Long.exe", REG_BINARY, long32},
        {L"Empty.exe", REG_BINARY, {}},
        {L"Version0.exe", REG_BINARY, WordBytes({0, 91, 1540, 17111, 24380, 1, 17})},
        {L"Version2.exe", REG_BINARY, WordBytes({2, 91, 1540, 17111, 24380, 1, 17})},
        {L"ZeroMean.exe", REG_BINARY, WordBytes({1, 91, 0, 0, 24380, 1, 17})},
        {L"ZeroLow.exe", REG_BINARY, WordBytes({1, 91, 1540, 17111, 0, 1, 17})},
        {L"MinuteMean.exe", REG_BINARY, WordBytes({1, 31, 1800000, 60000001, 60000001, 1, 17})},
        {L"Crowded.exe", REG_BINARY, WordBytes({1, 1000, 1540, 17111, 24380, 1, 17})},
        {L"TooFew.exe", REG_BINARY, WordBytes({1, 29, 479, 17111, 24380, 1, 17})},
        {L"Mode4.exe", REG_BINARY, WordBytes({1, 91, 1540, 17111, 24380, 4, 17})},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring app = MakeApp(std::to_wstring(i), cases[i].File);
        SetValue(app, 2);
        SetOwnFrameTime(app, 25);
        SetRecord(app, cases[i].Type, cases[i].Bytes);
    }
    SetValue(qx::kFrameTimeName, 20);
    SetValue(qx::kDefaultModeName, 0);

    Load();

    EXPECT_EQ(Settings.FrameTime, 20);
    EXPECT_EQ(Settings.DefaultMode, 0);
    ASSERT_EQ(Settings.Apps.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(Narrow(cases[i].File));
        TAppEntry* entry = Listed(Folder + L"\\" + std::to_wstring(i) + L"\\" + cases[i].File);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->LastRun.has_value());
        EXPECT_EQ(entry->Mode, 2);
        EXPECT_EQ(entry->FrameTime, 25);
        entry->Mode = 3;
    }
    SaveSettings(Settings);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(Narrow(cases[i].File));
        const std::wstring app = Folder + L"\\" + std::to_wstring(i) + L"\\" + cases[i].File;
        EXPECT_EQ(Stored(app).Value, 3u);
        EXPECT_EQ(StoredFrameTime(app).Value, 25u);
        const RRawValue record = StoredRecord(app);
        EXPECT_EQ(record.Type, cases[i].Type);
        EXPECT_EQ(record.Bytes, cases[i].Bytes);
    }
}

TEST_F(DriverSettings, SaveNeverWritesARecord) {
    const std::wstring measured = MakeApp(L"a", L"Measured.exe");
    const std::wstring unmeasured = MakeApp(L"b", L"Unmeasured.exe");
    SetValue(measured, 1);
    SetValue(unmeasured, 1);
    const std::vector<BYTE> good = WordBytes(kGoodWords);
    SetRecord(measured, REG_BINARY, good);
    Load();
    ASSERT_TRUE(Listed(measured)->LastRun.has_value());
    // The shim writes a newer record while the configurator runs: it stays.
    const std::vector<BYTE> newer = WordBytes({1, 300, 9999, 33444, 40000, 2, 33});
    SetRecord(measured, REG_BINARY, newer);

    SaveSettings(Settings);

    EXPECT_EQ(StoredRecord(measured).Bytes, newer);
    EXPECT_EQ(StoredRecord(unmeasured).Type, static_cast<DWORD>(REG_NONE));

    DeleteKeyTree(kRoot, kStatsKey);
    SaveSettings(Settings);
    EXPECT_FALSE(KeyExists(kRoot, kStatsKey));
}

// A key written before frame times of their own existed: every application is at
// "Default", and saving it unchanged adds nothing.
TEST_F(DriverSettings, AnOldKeyWithoutTheSubkeyReadsAsDefault) {
    const std::wstring first = MakeApp(L"a", L"First.exe");
    const std::wstring second = MakeApp(L"b", L"Second.exe");
    SetValue(first, 0);
    SetValue(second, 2);
    SetValue(qx::kFrameTimeName, 20);
    SetValue(qx::kDefaultModeName, 2);

    Load();
    ASSERT_EQ(Settings.Apps.size(), 2u);
    for (const TAppEntry& entry : Settings.Apps) {
        EXPECT_EQ(entry.FrameTime, kFrameTimeDefault) << entry.Path;
    }
    EXPECT_EQ(Settings.FrameTime, 20);
    SaveSettings(Settings);

    EXPECT_FALSE(KeyExists(kRoot, kFrameTimeKey));
    EXPECT_EQ(Stored(first).Value, 0u);
    EXPECT_EQ(Stored(second).Value, 2u);
    EXPECT_EQ(Stored(qx::kFrameTimeName).Value, 20u);
    EXPECT_EQ(Stored(qx::kDefaultModeName).Value, 2u);
}

} // namespace
