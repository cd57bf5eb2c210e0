#include "support/data_stream.h"
#include "support/file_utils.h"
#include "support/text_utils.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A file in the temporary folder, deleted again.
class TTempFile {
public:
    explicit TTempFile(const std::string& contents) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        wchar_t name[MAX_PATH];
        GetTempFileNameW(folder, L"qxs", 0, name);
        path_ = name;
        HANDLE f = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(f, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        CloseHandle(f);
    }
    ~TTempFile() { DeleteFileW(path_.c_str()); }
    const wchar_t* Path() const { return path_.c_str(); }

private:
    std::wstring path_;
};

std::vector<uint8_t> Counting(uint32_t n) {
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    return bytes;
}

} // namespace

TEST(SupportMemoryStream, SeekPastTheEndGrowsTheStream) {
    TOwned<TDataStream> s(NewMemoryStream());
    EXPECT_EQ(s->GetSize(), 0u);
    EXPECT_EQ(s->Seek(10, kSeekBegin), 10u);
    EXPECT_EQ(s->GetSize(), 10u);
    EXPECT_EQ(s->Seek(-4, kSeekEnd), 6u);
    EXPECT_EQ(s->Seek(2, kSeekCurrent), 8u);
    uint8_t grown[10];
    s->Seek(0, kSeekBegin);
    ASSERT_EQ(s->Read(grown, 10), 10u);
    for (uint8_t b : grown) {
        EXPECT_EQ(b, 0); // grown bytes read as zeros
    }
    // Before the start: refused, the position stays.
    EXPECT_EQ(s->Seek(-1, kSeekBegin), 0xFFFFFFFFu);
    EXPECT_EQ(s->GetPosition(), 10u);
}

TEST(SupportMemoryStream, ReadStopsAtTheEnd) {
    TOwned<TDataStream> s(NewMemoryStream());
    const std::vector<uint8_t> data = Counting(95);
    ASSERT_EQ(s->Write(data.data(), 95), 95u);
    EXPECT_EQ(s->Seek(90, kSeekBegin), 90u);
    uint8_t buffer[100] = {};
    EXPECT_EQ(s->Read(buffer, 100), 5u);
    EXPECT_EQ(s->GetPosition(), 95u);
    EXPECT_EQ(std::memcmp(buffer, data.data() + 90, 5), 0);
    EXPECT_EQ(s->Read(buffer, 100), 0u);
}

TEST(SupportMemoryStream, SetSizeZeroFreesTheBlockSmallerKeepsIt) {
    TOwned<TDataStream> s(NewMemoryStream());
    const std::vector<uint8_t> data = Counting(64);
    s->Write(data.data(), 64);
    uint8_t* block = s->Memory();
    ASSERT_NE(block, nullptr);
    s->SetSize(16);
    EXPECT_EQ(s->Memory(), block);
    EXPECT_EQ(s->Capacity, 64u);
    EXPECT_EQ(s->GetSize(), 16u);
    EXPECT_EQ(s->GetPosition(), 16u); // cut to the size
    s->SetSize(32);                   // regrown within the capacity: zeros, not old bytes
    EXPECT_EQ(s->Memory()[20], 0);
    s->SetSize(0);
    EXPECT_EQ(s->Memory(), nullptr);
    EXPECT_EQ(s->Capacity, 0u);
    EXPECT_EQ(s->GetSize(), 0u);
}

TEST(SupportMemoryStream, WriteAtAPositionOverwritesAndGrows) {
    TOwned<TDataStream> s(NewMemoryStream());
    s->Write("abcdef", 6);
    s->Seek(4, kSeekBegin);
    EXPECT_EQ(s->Write("XYZ", 3), 3u);
    EXPECT_EQ(s->GetSize(), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s->Memory()), 7), "abcdXYZ");
}

TEST(SupportFileStream, MissingFileGivesAnEmptyStream) {
    TOwned<TDataStream> s(OpenFileStream(L"C:\\no such folder\\no such file.bmp"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->File, INVALID_HANDLE_VALUE);
    EXPECT_EQ(s->GetSize(), 0u);
    uint8_t buffer[16];
    EXPECT_EQ(s->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(s->Write(buffer, sizeof(buffer)), 0u);
    TOwned<TDataStream> unnamed(OpenFileStream(nullptr));
    EXPECT_EQ(unnamed->GetSize(), 0u);
}

TEST(SupportFileStream, ReadsAndSeeksARealFile) {
    TTempFile file("0123456789");
    TOwned<TDataStream> s(OpenFileStream(file.Path()));
    EXPECT_EQ(s->GetSize(), 10u);
    EXPECT_EQ(s->Seek(3, kSeekBegin), 3u);
    char buffer[16] = {};
    EXPECT_EQ(s->Read(buffer, 16), 7u);
    EXPECT_STREQ(buffer, "3456789");
    EXPECT_EQ(s->GetPosition(), 10u);
    EXPECT_EQ(s->Seek(-2, kSeekEnd), 8u);
    EXPECT_EQ(s->Write("x", 1), 0u); // file streams are read-only
    // Shared for reading: a second reader opens it too.
    TOwned<TDataStream> second(OpenFileStream(file.Path()));
    EXPECT_EQ(second->GetSize(), 10u);
}

TEST(SupportFileUtils, FileExistsIsFalseForFoldersAndMissingFiles) {
    TTempFile file("x");
    EXPECT_TRUE(FileExists(file.Path()));
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(L"C:\\windows"));
    EXPECT_FALSE(FileExists(L"C:\\no such file"));
    EXPECT_FALSE(FileExists(nullptr));
}

TEST(SupportFileUtils, OpenModeWordSetsDisposition) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring name = std::wstring(folder) + L"qx_open_mode.tmp";
    DeleteFileW(name.c_str());
    // GENERIC_WRITE, no sharing, CREATE_NEW, normal attributes.
    HANDLE created = OpenFile(name.c_str(), 0x40000100u);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_EQ(OpenFile(name.c_str(), 0x40000100u), INVALID_HANDLE_VALUE); // exists already
    HANDLE opened = OpenFile(name.c_str(), kOpenReadShared);
    EXPECT_NE(opened, INVALID_HANDLE_VALUE);
    CloseHandle(opened);
    DeleteFileW(name.c_str());
    EXPECT_EQ(OpenFile(name.c_str(), kOpenReadShared), INVALID_HANDLE_VALUE);
}

TEST(SupportTextUtils, CaseAndTrimTouchOnlyTheirCharacters) {
    EXPECT_EQ(UpperCase("abz AZ09\xe4"), "ABZ AZ09\xe4");
    EXPECT_EQ(LowerCase("ABZ az09\xc4"), "abz az09\xc4");
    EXPECT_EQ(Trim(L" \t\r\n x y \x01"), L"x y");
    EXPECT_EQ(TrimLeft(L"  x "), L"x ");
    EXPECT_EQ(TrimRight(L"  x "), L"  x");
    EXPECT_EQ(Trim(L"   "), L"");
    EXPECT_EQ(Widen("Quessor"), L"Quessor");
    EXPECT_EQ(Narrow(L"Quessor"), "Quessor");
    EXPECT_EQ(Narrow(Widen("")), "");
}
