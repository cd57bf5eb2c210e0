// What would be installed on a phone must need nothing but the system's own DLLs.
#include "pe_image.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Deliverables() {
    std::vector<std::wstring> files;
    for (const wchar_t* pattern : {L"/*.dll", L"/*.exe"}) {
        WIN32_FIND_DATAW found;
        const HANDLE find = FindFirstFileW((std::wstring(QX_BIN_DIR_W) + pattern).c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            files.push_back(std::wstring(QX_BIN_DIR_W) + L"/" + found.cFileName);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    return files;
}

bool IsSystemDll(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const kSystem[] = {
        "kernel32.dll", "user32.dll",  "gdi32.dll",   "advapi32.dll", "msvcrt.dll",
        "winmm.dll",    "shell32.dll", "ole32.dll",   "oleaut32.dll", "comctl32.dll",
        "comdlg32.dll", "shlwapi.dll", "version.dll", "imm32.dll",    "uxtheme.dll",
        "ucrtbase.dll", "ws2_32.dll",  "ntdll.dll",   "aygshell.dll", "coredll.dll"};
    for (const char* system : kSystem) {
        if (name == system) {
            return true;
        }
    }
    return name.rfind("api-ms-win-", 0) == 0;
}

} // namespace

TEST(DeliverableImports, OnlySystemDlls) {
    const std::vector<std::wstring> files = Deliverables();
    ASSERT_FALSE(files.empty()) << "nothing built into the deliverables folder";
    for (const std::wstring& file : files) {
        TPeImage image;
        ASSERT_TRUE(image.Load(file)) << std::string(file.begin(), file.end());
        for (const std::string& dll : image.ImportedDlls()) {
            EXPECT_TRUE(IsSystemDll(dll))
                << std::string(file.begin(), file.end()) << " imports " << dll;
        }
    }
}

// The shell library is large and only the donation page needs it: the configurator
// loads it then, never at start.
TEST(DeliverableImports, ConfiguratorStartsWithoutTheShellLibrary) {
    TPeImage image;
    ASSERT_TRUE(image.Load(std::wstring(QX_BIN_DIR_W) + L"/drvconf.exe"));
    for (std::string dll : image.ImportedDlls()) {
        std::transform(dll.begin(), dll.end(), dll.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_NE(dll, "shell32.dll");
    }
}
