#include "import_hook.h"
#include "process_start.h"
#include "starting_threads.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// The build's deliverables are on the DLL path, so tests load them as an application would.
TEST(Harness, DeliverablesFolderIsOnThePath) {
    const char* path = std::getenv("PATH");
    ASSERT_NE(path, nullptr);
    std::string bin = QX_BIN_DIR_A; // this build's own, Z:/.../bin
    std::replace(bin.begin(), bin.end(), '/', '\\');
    EXPECT_NE(std::string(path).find(bin), std::string::npos) << path;
}

// A 32-bit program runs in a 32-bit prefix of its own, not as a guest of a 64-bit one.
TEST(Harness, RunsInAPrefixOfItsOwnWordSize) {
    BOOL guest = TRUE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &guest));
    EXPECT_FALSE(guest) << "a 32-bit program in a 64-bit prefix";
}

// Tests run in the project's own prefix, whose registry this process can write.
TEST(Harness, RegistryIsWritable) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\QxHarnessTest", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QxHarnessTest"), ERROR_SUCCESS);
}

// A test program ends only once its threads have started: one that Wine is still
// starting when the process ends can crash the process after its tests have passed.
static DWORD WINAPI EndAtOnce(void*) {
    return 0;
}

TEST(Harness, EndWaitsForAThreadStillStarting) {
    HANDLE thread = CreateThread(nullptr, 0, EndAtOnce, nullptr, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_FALSE(WaitForStartingThreads(50)) << "a suspended thread counted as started";
    ResumeThread(thread);
    EXPECT_TRUE(WaitForStartingThreads(5000));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_TRUE(WaitForStartingThreads(5000)) << "an ended thread still counted";
}

// A start that Wine's new process did not survive is made once more, and only that.
struct RStartCase {
    const char* Name;
    DWORD FirstErrors[2]; // the errors of the first starts, 0 = start for real
    bool Started;
    int Calls;
};

void PrintTo(const RStartCase& start, std::ostream* out) {
    *out << start.Name;
}

class StartProcessTest : public ::testing::TestWithParam<RStartCase> {
protected:
    static BOOL WINAPI StandIn(LPCWSTR application, LPWSTR line, LPSECURITY_ATTRIBUTES pa,
                               LPSECURITY_ATTRIBUTES ta, BOOL inherit, DWORD flags, LPVOID env,
                               LPCWSTR folder, LPSTARTUPINFOW startup,
                               LPPROCESS_INFORMATION process) {
        const DWORD error = Calls < 2 ? GetParam().FirstErrors[Calls] : 0;
        ++Calls;
        if (error != 0) {
            SetLastError(error);
            return FALSE;
        }
        return Real(application, line, pa, ta, inherit, flags, env, folder, startup, process);
    }
    static inline int Calls = 0;
    static inline decltype(&CreateProcessW) Real = nullptr;
};

TEST_P(StartProcessTest, StartsOnceMoreOnlyWhenWinesProcessDiedFirst) {
    TImportHook hook("kernel32.dll", "CreateProcessW", reinterpret_cast<void*>(&StandIn));
    ASSERT_TRUE(hook.Installed());
    Real = reinterpret_cast<decltype(&CreateProcessW)>(hook.Original());
    Calls = 0;
    const std::wstring program = QX_TEST_DIR_W L"\\thread_at_exit.exe";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const bool started =
        StartProcess(program.c_str(), L"\"" + program + L"\"", false, nullptr, startup, process);
    const DWORD error = GetLastError();
    EXPECT_EQ(started, GetParam().Started);
    EXPECT_EQ(Calls, GetParam().Calls);
    if (started) {
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        EXPECT_EQ(error, GetParam().FirstErrors[Calls - 1]) << "the error was not passed on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Harness, StartProcessTest,
    ::testing::Values(RStartCase{"FirstTimeWorks", {0, 0}, true, 1},
                      RStartCase{"DiedOnce", {ERROR_INTERNAL_ERROR, 0}, true, 2},
                      RStartCase{
                          "DiedTwice", {ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR}, false, 2},
                      RStartCase{"NoSuchFile", {ERROR_FILE_NOT_FOUND, 0}, false, 1}),
    [](const ::testing::TestParamInfo<RStartCase>& info) { return info.param.Name; });
