// Test programs that misbehave, one case each, for the harness's own checks
// (misbehaving.sh): each case passes, and only what it does besides must fail its run.
// With QX_MISBEHAVING_REPORT set, each case first writes its X display into that file.
#include "process_start.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Report() {
    const char* report = std::getenv("QX_MISBEHAVING_REPORT");
    if (report == nullptr || *report == '\0') {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    std::FILE* file = std::fopen(report, "wb");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "%s\n", display != nullptr ? display : "");
    ASSERT_EQ(std::fclose(file), 0);
}

std::wstring Lingering() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"lingering.exe";
}

// A plain CreateProcessW: the program is not this process's to end.
bool StartUnowned(const wchar_t* application, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Starts lingering.exe as a test starts a program, and waits until its window shows.
void StartOwned() {
    const std::wstring lingering = Lingering();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(StartProcess(lingering.c_str(), L"\"" + lingering + L"\"", false, nullptr, startup,
                             process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; FindWindowW(nullptr, L"lingering") == nullptr; waited += 50) {
        ASSERT_LT(waited, 30000) << "lingering.exe shows no window";
        Sleep(50);
    }
}

TEST(Misbehaving, LeavesAProgramRunning) {
    ASSERT_NO_FATAL_FAILURE(Report());
    const std::wstring lingering = Lingering();
    EXPECT_TRUE(StartUnowned(lingering.c_str(), L"\"" + lingering + L"\""));
}

TEST(Misbehaving, LeavesAHostProgramRunning) {
    ASSERT_NO_FATAL_FAILURE(Report());
    EXPECT_TRUE(StartUnowned(L"Z:\\bin\\sh", L"/bin/sh -c \"sleep 60\""));
}

// Hangs, or dies when the check kills it as an X error ends a process: then nothing of it
// cleans up, and Wine reports exit code 0.
TEST(Misbehaving, WaitsForeverWithAProgramRunning) {
    ASSERT_NO_FATAL_FAILURE(StartOwned());
    ASSERT_NO_FATAL_FAILURE(Report());
    Sleep(INFINITE);
}

} // namespace
