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
