#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

// The build's deliverables are on the DLL path, so tests load them as an application would.
TEST(Harness, DeliverablesFolderIsOnThePath) {
    const char* path = std::getenv("PATH");
    ASSERT_NE(path, nullptr);
    EXPECT_NE(std::string(path).find("build\\bin"), std::string::npos) << path;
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
