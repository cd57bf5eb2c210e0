// Reading the settings and the application's mode on Wine's real registry, and when the
// shim's own functions read them.
#include "egl_functions.h"
#include "settings.h"
#include "settings_key.h"
#include "shim_state.h"

#include "common/registry_names.h"

#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

using namespace qx::shim;

namespace {

// Starts each test with no key and fresh Settings. Both are needed: Settings belongs to the whole
// process, and a value that counts as absent keeps the one read before, so an earlier test's frame
// time would show up in a later one.
class ShimSettings : public ::testing::Test {
protected:
    void SetUp() override {
        settings_key::Delete();
        Settings = TShimSettings();
    }
    void TearDown() override { settings_key::Delete(); }
    std::int32_t AppValue() {
        // A missing value leaves this number in place, which no test stores, so the caller can
        // tell "nothing written" from every mode.
        std::int32_t value = -12345;
        settings_key::GetDword(settings_key::ThisProgramPath(), value);
        return value;
    }
};

// Gives the key a DACL; each side of a test uses it to refuse or allow writing.
bool SetKeyAccess(const wchar_t* sddl) {
    HKEY key = nullptr;
    // Asks for WRITE_DAC alone. The read-only DACL still grants it, so the same function can open
    // the key again to give back full access.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, 0, WRITE_DAC, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool done = false;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                             nullptr)) {
        done = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
        // The conversion allocates the descriptor, and the caller has to release it with
        // LocalFree.
        LocalFree(descriptor);
    }
    RegCloseKey(key);
    return done;
}

// Everyone may read the key, change its DACL and delete it, but not write to it.
constexpr const wchar_t* kReadOnly = L"D:P(A;;KRRCWDSD;;;WD)";
// KA is every right to a key, and the last WD means Everyone. The WD among the rights in kReadOnly
// is another thing, the right to change the DACL, without which the key could not be brought back
// to this one.
constexpr const wchar_t* kFullAccess = L"D:P(A;;KA;;;WD)";

} // namespace

TEST_F(ShimSettings, MissingKeyGivesBuiltInsAndTheFirstApplicationCreatesIt) {
    // The result is the application's mode, the same number that lands in Settings.CurrentMode.
    // Storing it for the new application is what creates the key.
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(Settings.DefaultMode, 1);
    EXPECT_EQ(Settings.FrameTime, 17u);
    EXPECT_EQ(Settings.CurrentMode, 1);
    EXPECT_TRUE(settings_key::Exists());
    EXPECT_EQ(AppValue(), 1);
}

TEST_F(ShimSettings, EmptyKeyGivesBuiltIns) {
    // Creates the key with a value the shim does not look for, so the key exists while both
    // settings are missing.
    ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Unrelated", 3));
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(Settings.FrameTime, 17u);
    EXPECT_EQ(AppValue(), 1);
}

TEST_F(ShimSettings, StoredSettingsAreTakenAndANewApplicationGetsDefaultMode) {
    settings_key::SetDword(qx::kDefaultModeName, 2);
    settings_key::SetDword(qx::kFrameTimeName, 20);
    EXPECT_EQ(ReadSettings(), 2);
    EXPECT_EQ(Settings.DefaultMode, 2);
    EXPECT_EQ(Settings.FrameTime, 20u);
    EXPECT_EQ(AppValue(), 2);
}

TEST_F(ShimSettings, ApplicationValueWinsOverDefaultMode) {
    settings_key::SetDword(qx::kDefaultModeName, 2);
    settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    // Here 0 is a real mode, not a sign that nothing is stored, so it must win over DefaultMode 2.
    EXPECT_EQ(ReadSettings(), 0);
    EXPECT_EQ(Settings.CurrentMode, 0);
    EXPECT_EQ(AppValue(), 0);
}

TEST_F(ShimSettings, StoredNinetyNineCountsAsAbsent) {
    settings_key::SetDword(qx::kDefaultModeName, 99);
    settings_key::SetDword(qx::kFrameTimeName, 99);
    // With no earlier read, 99 leaves the built-in values: mode 1 and 17 ms.
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(Settings.FrameTime, 17u);

    // Absent keeps what was read last.
    settings_key::SetDword(qx::kFrameTimeName, 20);
    ReadSettings();
    settings_key::SetDword(qx::kFrameTimeName, 99);
    ReadSettings();
    EXPECT_EQ(Settings.FrameTime, 20u);
}

TEST_F(ShimSettings, ApplicationValueNinetyNineIsReplacedByDefaultMode) {
    settings_key::SetDword(qx::kDefaultModeName, 2);
    settings_key::SetDword(settings_key::ThisProgramPath(), 99);
    EXPECT_EQ(ReadSettings(), 2);
    // The stored 99 is overwritten, just as an application without a value is added.
    EXPECT_EQ(AppValue(), 2);
}

TEST_F(ShimSettings, FrameTimeZeroIsKept) {
    // Zero is a valid frame time and must not be taken for a missing one, which would give 17.
    settings_key::SetDword(qx::kFrameTimeName, 0);
    ReadSettings();
    EXPECT_EQ(Settings.FrameTime, 0u);
}

TEST_F(ShimSettings, NegativeFrameTimeCountsAsAbsent) {
    settings_key::SetDword(qx::kFrameTimeName, 20);
    ReadSettings();
    // FrameTime is unsigned, so -1 taken as it stands would become 4294967295 ms. The 20 read
    // before must remain.
    settings_key::SetDword(qx::kFrameTimeName, -1);
    ReadSettings();
    EXPECT_EQ(Settings.FrameTime, 20u);
}

TEST_F(ShimSettings, ValueOfAnotherTypeCountsAsAbsent) {
    // Both values would read as 2 if they were converted. The binary one even has the size and
    // bytes of a DWORD, so only its type tells it apart. Mode 1 and 17 ms show that neither was
    // used.
    const wchar_t text[] = L"2";
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, qx::kDefaultModeName, REG_SZ,
                              text, sizeof(text)),
              ERROR_SUCCESS);
    const std::uint8_t bytes[4] = {2, 0, 0, 0};
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, qx::kFrameTimeName,
                              REG_BINARY, bytes, sizeof(bytes)),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadSettings(), 1);
    EXPECT_EQ(Settings.FrameTime, 17u);
}

TEST_F(ShimSettings, ReadDwordFallsBackWhenKeyOrValueIsMissing) {
    // The key itself does not exist yet here; after the write below it does, and only the value is
    // missing.
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Nothing", 42), 42);
    ASSERT_TRUE(WriteDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Something", -7));
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Nothing", 42), 42);
    // A negative number comes back unchanged: ReadDword does not judge ranges, which shows only in
    // what ReadSettings accepts.
    EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Something", 42), -7);
}

// The key refuses writing: the write fails, the process runs with DefaultMode,
// and the next call, once the key allows it, adds the application.
TEST_F(ShimSettings, FailedWriteIsIgnoredAndTriedAgain) {
    settings_key::SetDword(qx::kDefaultModeName, 2);
    // Creates the application's value and loads DefaultMode. The value is then removed, so that
    // the next read has to write it again.
    ReadSettings();
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey,
                       settings_key::ThisProgramPath().c_str());
    ASSERT_TRUE(SetKeyAccess(kReadOnly));
    // Proves that the DACL works for this user. If writing still succeeded, the checks below would
    // say nothing about a failed write.
    ASSERT_FALSE(WriteDword(HKEY_LOCAL_MACHINE, qx::kSettingsSubkey, L"Probe", 1))
        << "the key does not refuse writing";

    EXPECT_EQ(ReadSettings(), 2);
    EXPECT_EQ(Settings.CurrentMode, 2);
    // AppValue's starting number shows that the value is still missing, although the read returned
    // mode 2.
    EXPECT_EQ(AppValue(), -12345) << "nothing written";

    ASSERT_TRUE(SetKeyAccess(kFullAccess));
    EXPECT_EQ(ReadSettings(), 2);
    EXPECT_EQ(AppValue(), 2);
}

namespace {

// How this application's own frame time is stored, beside FrameTime 20.
struct TOwnFrameTimeCase {
    const char* Name;
    DWORD Type;
    std::vector<std::uint8_t> Bytes; // empty: no value stored
    // The PacedFrameTime expected: the application's own value when it is valid, else the 20 of
    // FrameTime.
    std::uint32_t Paced;
};

// Gives the bytes as the registry stores a DWORD, lowest first: 33 becomes 33, 0, 0, 0.
std::vector<std::uint8_t> DwordBytes(std::int32_t value) {
    std::vector<std::uint8_t> bytes(sizeof(value));
    std::memcpy(bytes.data(), &value, sizeof(value));
    return bytes;
}

// Valid are 0 to 1000 except 99, with 1000 and 1001 marking the upper edge. The last four hold 33
// in a wrong form: as text, as binary, as a DWORD of two bytes and as a QWORD. Type and size must
// both be right, or the value gives way to 20.
const TOwnFrameTimeCase kOwnFrameTimeCases[] = {
    {"Own33", REG_DWORD, DwordBytes(33), 33},
    {"OwnZeroTurnsTheSleepOff", REG_DWORD, DwordBytes(0), 0},
    {"OwnAtTheCap", REG_DWORD, DwordBytes(1000), 1000},
    {"Absent", REG_DWORD, {}, 20},
    {"NinetyNine", REG_DWORD, DwordBytes(99), 20},
    {"Negative", REG_DWORD, DwordBytes(-1), 20},
    {"MostNegative", REG_DWORD, DwordBytes(INT32_MIN), 20},
    {"AboveTheCap", REG_DWORD, DwordBytes(1001), 20},
    {"Largest", REG_DWORD, DwordBytes(INT32_MAX), 20},
    {"Text", REG_SZ, {'3', 0, '3', 0, 0, 0}, 20},
    {"FourBinaryBytes", REG_BINARY, DwordBytes(33), 20},
    {"ShortDword", REG_DWORD, {33, 0}, 20},
    {"LongDword", REG_QWORD, {33, 0, 0, 0, 0, 0, 0, 0}, 20},
};

void PrintTo(const TOwnFrameTimeCase& c, std::ostream* out) {
    *out << c.Name;
}

class OwnFrameTime : public ShimSettings,
                     public ::testing::WithParamInterface<TOwnFrameTimeCase> {};

} // namespace

TEST_P(OwnFrameTime, TakesThePlaceOfFrameTimeOnlyWhenValid) {
    const TOwnFrameTimeCase& c = GetParam();
    settings_key::SetDword(qx::kFrameTimeName, 20);
    // Without bytes nothing is stored, so the subkey stays absent and the last check can see
    // whether the shim creates it.
    if (!c.Bytes.empty()) {
        ASSERT_TRUE(settings_key::SetAppFrameTimeRaw(settings_key::ThisProgramPath(), c.Type,
                                                     c.Bytes.data(), DWORD(c.Bytes.size())));
    }
    EXPECT_EQ(ReadSettings(), 1);
    // PacedFrameTime is the result of the choice, kept apart from FrameTime so that an own value
    // does not overwrite the common one.
    EXPECT_EQ(Settings.PacedFrameTime, c.Paced);
    EXPECT_EQ(Settings.FrameTime, 20u) << "FrameTime itself stays what the key says";
    EXPECT_EQ(settings_key::AppFrameTimeKeyExists(), !c.Bytes.empty()) << "the shim writes none";
}

INSTANTIATE_TEST_SUITE_P(Stored, OwnFrameTime, ::testing::ValuesIn(kOwnFrameTimeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShimSettings, AnotherApplicationsFrameTimeIsLeftAlone) {
    const std::wstring other = L"C:\\Games\\Other.exe";
    const std::wstring self = settings_key::ThisProgramPath();
    settings_key::SetAppFrameTime(other, 33);
    // Another spelling of this program's path is another application.
    settings_key::SetAppFrameTime(self + L" ", 25);
    EXPECT_EQ(ReadSettings(), 1);
    // Neither 33 nor 25 is taken. A lookup that trimmed the trailing space or matched only the
    // start of the path would give 25.
    EXPECT_EQ(Settings.PacedFrameTime, 17u);
    std::int32_t stored = 0;
    EXPECT_TRUE(settings_key::GetAppFrameTime(other, stored));
    EXPECT_EQ(stored, 33);
    std::int32_t mode = 0;
    // Modes sit in the settings key itself, frame times in its subkey. A frame time stored for a
    // program must not make it appear among the applications with a mode.
    EXPECT_FALSE(settings_key::GetDword(other, mode)) << "not added as an application";
}

TEST_F(ShimSettings, OwnFrameTimeDoesNotChangeTheMode) {
    settings_key::SetDword(qx::kDefaultModeName, 2);
    settings_key::SetAppFrameTime(settings_key::ThisProgramPath(), 33);
    EXPECT_EQ(ReadSettings(), 2);
    EXPECT_EQ(AppValue(), 2) << "the application is added with DefaultMode as before";
    settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    EXPECT_EQ(ReadSettings(), 0);
    // The own frame time is worked out even in mode 0, so it does not depend on the mode read
    // beside it.
    EXPECT_EQ(Settings.PacedFrameTime, 33u);
}

// Each refresh decides afresh: back at "Default" the application follows FrameTime,
// the last one read, and not the frame time it had of its own.
TEST_F(ShimSettings, OwnFrameTimeRemovedGivesFrameTimeBack) {
    const std::wstring self = settings_key::ThisProgramPath();
    settings_key::SetDword(qx::kFrameTimeName, 20);
    settings_key::SetAppFrameTime(self, 33);
    ReadSettings();
    EXPECT_EQ(Settings.PacedFrameTime, 33u);

    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, qx::kAppFrameTimeSubkey, self.c_str());
    // 99 counts as absent, so FrameTime keeps the 20 read before. The paced time must go back to
    // that 20, not stay at 33.
    settings_key::SetDword(qx::kFrameTimeName, 99);
    ReadSettings();
    EXPECT_EQ(Settings.PacedFrameTime, 20u);

    settings_key::SetAppFrameTime(self, 40);
    ReadSettings();
    // An own value that turns invalid is dropped at once: the result is 20, not the 40 of the read
    // before. Only FrameTime itself remembers its last valid value.
    settings_key::SetAppFrameTime(self, 99);
    ReadSettings();
    EXPECT_EQ(Settings.PacedFrameTime, 20u);
}

namespace {

// The shim's functions with no vendor bound, on a process that has read nothing yet.
class SettingsReadBy : public ShimSettings {
protected:
    void SetUp() override {
        // Has to come first, as it deletes the key that the values below are stored in.
        ShimSettings::SetUp();
        // Clears the vendor functions, which belong to the whole process, so the calls below work
        // on the shim alone and their null arguments reach no driver.
        Bindings = TShimBindings();
        // 2 and 40 differ from the built-in 1 and 17, so finding them in Settings proves that the
        // key was read.
        settings_key::SetDword(qx::kDefaultModeName, 2);
        settings_key::SetDword(qx::kFrameTimeName, 40);
    }
    void CreateWindowSurface() { ShimCreateWindowSurface(nullptr, nullptr, nullptr, nullptr); }
    void ChooseConfig() { ShimChooseConfig(nullptr, nullptr, nullptr, 0, nullptr); }
};

} // namespace

TEST_F(SettingsReadBy, WindowSurfaceOfAProcessThatChoseNoConfig) {
    CreateWindowSurface();
    EXPECT_EQ(Settings.CurrentMode, 2);
    EXPECT_EQ(Settings.PacedFrameTime, 40u);
    EXPECT_EQ(AppValue(), 2) << "added as eglChooseConfig adds it";

    // Both values change after the first surface, yet 2 and 40 must stay: only the first window
    // surface reads the settings, and a running program does not switch modes when it opens
    // another window.
    settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    settings_key::SetDword(qx::kFrameTimeName, 20);
    CreateWindowSurface();
    EXPECT_EQ(Settings.CurrentMode, 2) << "read again at a second window surface";
    EXPECT_EQ(Settings.PacedFrameTime, 40u);
}

TEST_F(SettingsReadBy, WindowSurfaceOfAProcessThatRunsOriginal) {
    // The value is there before the first read, so the surface has to prefer it to DefaultMode 2,
    // as eglChooseConfig does.
    settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    CreateWindowSurface();
    EXPECT_EQ(Settings.CurrentMode, 0);
}

// eglChooseConfig reads them at every call, as it always did; the window surface after it
// reads nothing.
TEST_F(SettingsReadBy, EveryChooseConfigAndNoWindowSurfaceAfterIt) {
    ChooseConfig();
    EXPECT_EQ(Settings.CurrentMode, 2);
    // The surface call that follows must not pick this up, because the settings were already read.
    // The next ChooseConfig does, so the mode goes 2, 2, 0.
    settings_key::SetDword(settings_key::ThisProgramPath(), 0);
    CreateWindowSurface();
    EXPECT_EQ(Settings.CurrentMode, 2);
    ChooseConfig();
    EXPECT_EQ(Settings.CurrentMode, 0);
}
