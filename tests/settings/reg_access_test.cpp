#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "registry_fixture.h"
#include "settings/reg_access.h"
#include "support/text_utils.h"

namespace {

std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

std::wstring Ascii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Every case has keys of its own under each root, deleted before and after.
class RegAccess : public ::testing::Test {
protected:
    void SetUp() override {
        Subkey = "Software\\QxRegAccessTest\\" + TestName();
        ClassesSubkey = "QxRegAccessTest_" + TestName();
        DeleteAll();
    }
    void TearDown() override { DeleteAll(); }

    void DeleteAll() {
        DeleteKeyTree(HKEY_CURRENT_USER, Ascii(Subkey));
        DeleteKeyTree(HKEY_LOCAL_MACHINE, Ascii(Subkey));
        DeleteKeyTree(HKEY_CLASSES_ROOT, Ascii(ClassesSubkey));
    }

    std::string Subkey;
    std::string ClassesSubkey;
};

// Where a path points, and (when it names a value) that reading it finds the value there.
TEST_F(RegAccess, PathsSelectRootSubkeyAndValue) {
    struct RCase {
        std::string Path;
        HKEY Root;
        std::string Subkey;
        std::string ValueName;
    };
    const std::string k = Subkey;
    const std::string c = ClassesSubkey;
    const std::vector<RCase> cases = {
        {"HKCU\\" + k + "\\Y", HKEY_CURRENT_USER, k, "Y"},
        {"HKCR\\" + c + "\\Y", HKEY_CLASSES_ROOT, c, "Y"},
        {"HKLM\\" + k + "\\Y", HKEY_LOCAL_MACHINE, k, "Y"},
        {"Foo\\" + k + "\\Y", HKEY_LOCAL_MACHINE, k, "Y"},
        {"hkcu\\" + k + "\\Lower", HKEY_LOCAL_MACHINE, k, "Lower"},
        {"HKLM\\" + k + "\\Deeper\\Still\\Z", HKEY_LOCAL_MACHINE, k + "\\Deeper\\Still", "Z"},
        {"HKCU\\" + k + "\\Default", HKEY_CURRENT_USER, k, ""},
        {"HKCU\\" + k + "\\default", HKEY_CURRENT_USER, k, "default"},
        {"HKLM\\" + k + "\\", HKEY_LOCAL_MACHINE, k, ""},
        {"HKLM\\Software", HKEY_LOCAL_MACHINE, "", ""},
        {"HKCU\\Default", HKEY_CURRENT_USER, "", ""},
        {"HKCR", HKEY_CLASSES_ROOT, "", ""},
        {"", HKEY_LOCAL_MACHINE, "", ""},
    };
    DWORD stored = 100;
    for (const RCase& test : cases) {
        SCOPED_TRACE(test.Path);
        const RRegPath parsed = ParseRegPath(test.Path);
        EXPECT_EQ(parsed.Root, test.Root);
        EXPECT_EQ(parsed.Subkey, test.Subkey);
        EXPECT_EQ(parsed.ValueName, test.ValueName);
        if (test.Subkey.empty()) {
            continue; // a root's own unnamed value is no place for a test
        }
        ++stored;
        ASSERT_TRUE(SetDword(test.Root, Ascii(test.Subkey), Ascii(test.ValueName), stored));
        EXPECT_EQ(RegReadInt(test.Path, -1), static_cast<int32_t>(stored));
    }
}

TEST_F(RegAccess, ReadGivesTheDefaultForAnythingButAWholeDword) {
    const std::wstring key = Ascii(Subkey);
    const std::string path = "HKCU\\" + Subkey + "\\";
    EXPECT_EQ(RegReadInt(path + "Missing", 42), 42) << "missing key";
    const BYTE twoBytes[2] = {7, 7};
    const BYTE eightBytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const DWORD four = 5;
    ASSERT_TRUE(SetRaw(HKEY_CURRENT_USER, key, L"Short", REG_BINARY, twoBytes, 2));
    ASSERT_TRUE(SetRaw(HKEY_CURRENT_USER, key, L"Long", REG_BINARY, eightBytes, 8));
    ASSERT_TRUE(SetRaw(HKEY_CURRENT_USER, key, L"Binary", REG_BINARY, &four, 4));
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, key, L"Text", L"1"));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"Negative", static_cast<DWORD>(-3)));
    EXPECT_EQ(RegReadInt(path + "Missing", 42), 42);
    EXPECT_EQ(RegReadInt(path + "Short", 42), 42);
    EXPECT_EQ(RegReadInt(path + "Long", 42), 42);
    EXPECT_EQ(RegReadInt(path + "Binary", 42), 42);
    EXPECT_EQ(RegReadInt(path + "Text", 42), 42);
    EXPECT_EQ(RegReadInt(path + "Negative", 42), -3);
    EXPECT_EQ(RegReadIntAt(HKEY_CURRENT_USER, Subkey, "Negative", 42), -3);
}

// A raw value comes whole with its type, or not at all: for a longer one than the buffer
// the type and size stay as they were.
TEST_F(RegAccess, RawReadGivesTypeAndBytesUpToTheCapacity) {
    const std::wstring key = Ascii(Subkey);
    const BYTE five[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(SetRaw(HKEY_CURRENT_USER, key, L"Five", REG_BINARY, five, 5));
    ASSERT_TRUE(SetText(HKEY_CURRENT_USER, key, L"Text", L"ab"));
    struct RCase {
        const char* Name;
        size_t Capacity;
        bool Read;
        uint32_t Type;
        size_t Size;
        std::vector<uint8_t> Bytes;
    };
    const std::vector<RCase> cases = {
        {"Five", 5, true, REG_BINARY, 5, {1, 2, 3, 4, 5}},
        {"Five", 8, true, REG_BINARY, 5, {1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE}},
        {"Five", 4, false, 77, 99, {}},
        {"Text", 8, true, REG_SZ, 6, {'a', 0, 'b', 0, 0, 0, 0xEE, 0xEE}},
        {"Missing", 8, false, 77, 99, {}},
    };
    for (const RCase& test : cases) {
        SCOPED_TRACE(std::string(test.Name) + " in " + std::to_string(test.Capacity));
        std::vector<uint8_t> bytes(test.Capacity, 0xEE);
        uint32_t type = 77;
        size_t size = 99;
        EXPECT_EQ(RegReadRawAt(HKEY_CURRENT_USER, Subkey, test.Name, bytes.data(), bytes.size(),
                               type, size),
                  test.Read);
        EXPECT_EQ(type, test.Type);
        EXPECT_EQ(size, test.Size);
        if (test.Read) {
            EXPECT_EQ(bytes, test.Bytes);
        }
    }
    uint8_t byte = 0;
    uint32_t type = 0;
    size_t size = 0;
    EXPECT_FALSE(
        RegReadRawAt(HKEY_CURRENT_USER, Subkey + "\\Missing", "Five", &byte, 1, type, size))
        << "missing key";
}

TEST_F(RegAccess, WriteCreatesTheKeyAndStoresADword) {
    RegWriteInt("HKCU\\" + Subkey + "\\Deep\\Value", -7);
    const RStoredValue stored = GetStored(HKEY_CURRENT_USER, Ascii(Subkey + "\\Deep"), L"Value");
    EXPECT_TRUE(stored.Exists);
    EXPECT_EQ(stored.Type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(static_cast<int32_t>(stored.Value), -7);

    RegWriteIntAt(HKEY_LOCAL_MACHINE, Subkey, "C:\\Apps\\Game.exe", 2);
    EXPECT_EQ(GetStored(HKEY_LOCAL_MACHINE, Ascii(Subkey), L"C:\\Apps\\Game.exe").Value, 2u);
    EXPECT_EQ(RegReadIntAt(HKEY_LOCAL_MACHINE, Subkey, "C:\\Apps\\Game.exe", 9), 2);

    RegRemoveValueAt(HKEY_LOCAL_MACHINE, Subkey, "C:\\Apps\\Game.exe");
    EXPECT_FALSE(GetStored(HKEY_LOCAL_MACHINE, Ascii(Subkey), L"C:\\Apps\\Game.exe").Exists);
    RegRemoveValue("HKCU\\" + Subkey + "\\Deep\\Value");
    EXPECT_FALSE(GetStored(HKEY_CURRENT_USER, Ascii(Subkey + "\\Deep"), L"Value").Exists);
}

// A NUL inside the text would cut the name short on the way to the registry.
TEST_F(RegAccess, PathWithANulAddressesNothing) {
    const std::wstring key = Ascii(Subkey);
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"ab", 5));
    const std::string path = "HKCU\\" + Subkey + "\\ab" + std::string(1, '\0') + "cd";
    EXPECT_EQ(RegReadInt(path, 42), 42);
    RegWriteInt(path, 9);
    EXPECT_EQ(GetStored(HKEY_CURRENT_USER, key, L"ab").Value, 5u);
    RegRemoveValue(path);
    EXPECT_TRUE(GetStored(HKEY_CURRENT_USER, key, L"ab").Exists);
}

TEST_F(RegAccess, ListedPathsWorkUnchangedWithReadWriteAndRemove) {
    const std::wstring key = Ascii(Subkey);
    const std::string keyPath = "HKCU\\" + Subkey;
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"One", 1));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"Two", 2));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"Three", 3));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"", 4));
    // A subkey is not a value and is not listed.
    RegCloseKey(CreateKey(HKEY_CURRENT_USER, key + L"\\Sub"));

    const TOwned<TStrList> list = RegListValues(keyPath);
    std::vector<std::string> items = ToVector(*list);
    std::sort(items.begin(), items.end());
    const std::vector<std::string> expected = {keyPath + "\\", keyPath + "\\One",
                                               keyPath + "\\Three", keyPath + "\\Two"};
    ASSERT_EQ(items, expected);

    for (const std::string& path : items) {
        SCOPED_TRACE(path);
        const std::wstring name = Ascii(path.substr(keyPath.size() + 1));
        const int32_t stored = static_cast<int32_t>(GetStored(HKEY_CURRENT_USER, key, name).Value);
        EXPECT_EQ(RegReadInt(path, -1), stored);
        RegWriteInt(path, stored + 10);
        EXPECT_EQ(GetStored(HKEY_CURRENT_USER, key, name).Value, static_cast<DWORD>(stored + 10));
        RegRemoveValue(path);
        EXPECT_FALSE(GetStored(HKEY_CURRENT_USER, key, name).Exists);
    }
    EXPECT_EQ(RegListValues(keyPath)->StrCount(), 0);
}

TEST_F(RegAccess, ListingAMissingKeyGivesAnEmptyList) {
    const TOwned<TStrList> list = RegListValues("HKLM\\" + Subkey);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->StrCount(), 0);
}

// Names with "\" (application paths) are listed whole; the text after the key path
// addresses them with the ...At operations.
TEST_F(RegAccess, ListedNamesWithBackslashesWorkWithTheAtOperations) {
    const std::wstring key = Ascii(Subkey);
    const std::string keyPath = "HKLM\\" + Subkey;
    ASSERT_TRUE(SetDword(HKEY_LOCAL_MACHINE, key, L"C:\\Games\\a\\Game.exe", 2));
    const std::vector<std::string> items = ToVector(*RegListValues(keyPath));
    ASSERT_EQ(items, std::vector<std::string>{keyPath + "\\C:\\Games\\a\\Game.exe"});
    const std::string name = items[0].substr(keyPath.size() + 1);
    EXPECT_EQ(RegReadIntAt(HKEY_LOCAL_MACHINE, Subkey, name, -1), 2);
    RegRemoveValueAt(HKEY_LOCAL_MACHINE, Subkey, name);
    EXPECT_EQ(RegListValues(keyPath)->StrCount(), 0);
}

// A name that the 8-bit text would change (best fit, no such character) is left out, so a
// listed path never names another value.
TEST_F(RegAccess, ListingLeavesOutNamesTheCodePageCannotCarry) {
    const std::wstring key = Ascii(Subkey);
    const std::string keyPath = "HKCU\\" + Subkey;
    const std::wstring macronA = L"\x0100";        // best fit in single-byte code pages: "A"
    const std::wstring loneSurrogate = L"\xD800x"; // no code page carries it
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"A", 1));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, macronA, 2));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, loneSurrogate, 3));

    std::vector<std::string> expected = {keyPath + "\\A"};
    if (GetACP() == CP_UTF8) {
        expected.push_back(keyPath + "\\" + Narrow(macronA));
    }
    std::vector<std::string> items = ToVector(*RegListValues(keyPath));
    std::sort(items.begin(), items.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);
}

TEST_F(RegAccess, ANameLongerThanTheBufferDoesNotEndTheListing) {
    const std::wstring key = Ascii(Subkey);
    const std::string keyPath = "HKCU\\" + Subkey;
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"A", 1));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, std::wstring(3000, L'M'), 2));
    ASSERT_TRUE(SetDword(HKEY_CURRENT_USER, key, L"Z", 3));
    std::vector<std::string> items = ToVector(*RegListValues(keyPath));
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{keyPath + "\\A", keyPath + "\\Z"}));
}

class RegAccessBatch : public RegAccess {
protected:
    TFlushRecorder Recorder;
    std::vector<HKEY>& Flushed = TFlushRecorder::Flushed();
};

TEST_F(RegAccessBatch, WritesOutsideABatchAreFlushedEach) {
    const std::string path = "HKCU\\" + Subkey + "\\V";
    RegWriteInt(path, 1);
    EXPECT_EQ(Flushed.size(), 1u);
    RegRemoveValue(path);
    EXPECT_EQ(Flushed.size(), 2u);
    EXPECT_EQ(RegUpdateDepth(), 0);
}

TEST_F(RegAccessBatch, TheOutermostEndFlushesTheThreeRootsOnce) {
    const std::string path = "HKCU\\" + Subkey + "\\";
    RegBeginUpdate();
    RegBeginUpdate();
    EXPECT_EQ(RegUpdateDepth(), 2);
    RegWriteInt(path + "A", 1);
    RegWriteIntAt(HKEY_CURRENT_USER, Subkey, "B", 2);
    RegRemoveValue(path + "A");
    RegEndUpdate();
    EXPECT_TRUE(Flushed.empty()) << "the inner end flushed";
    RegWriteInt(path + "C", 3);
    EXPECT_TRUE(Flushed.empty()) << "a write inside the batch flushed";
    RegEndUpdate();
    EXPECT_EQ(Flushed, TFlushRecorder::Roots());
    EXPECT_EQ(RegUpdateDepth(), 0);
    // The writes themselves were not held back.
    EXPECT_EQ(RegReadInt(path + "B", 0), 2);
    EXPECT_EQ(RegReadInt(path + "C", 0), 3);
    EXPECT_EQ(RegReadInt(path + "A", 0), 0);
}

TEST_F(RegAccessBatch, AnUnmatchedEndKeepsTheDepthAtZeroAndFlushes) {
    RegEndUpdate();
    EXPECT_EQ(RegUpdateDepth(), 0);
    EXPECT_EQ(Flushed, TFlushRecorder::Roots());
    Flushed.clear();
    // Depth 0, not -1: one begin opens a batch and one end closes it.
    RegBeginUpdate();
    RegWriteInt("HKCU\\" + Subkey + "\\V", 1);
    EXPECT_TRUE(Flushed.empty());
    RegEndUpdate();
    EXPECT_EQ(Flushed, TFlushRecorder::Roots());
    Flushed.clear();
    RegWriteInt("HKCU\\" + Subkey + "\\V", 2);
    EXPECT_EQ(Flushed.size(), 1u);
}

} // namespace
