// eglshim.dll loaded as a GL application loads it, with the vendor doubles beside
// it and the mode taken from Wine's registry: what the vendor receives.
#include "double_log.h"
#include "own_functions.h"
#include "settings_key.h"

#include "common/registry_names.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr EGLint B = EGL_BLUE_SIZE, G = EGL_GREEN_SIZE, R = EGL_RED_SIZE, D = EGL_DEPTH_SIZE;
constexpr EGLint NONE = EGL_NONE;

EGLDisplay const kDisplay = reinterpret_cast<EGLDisplay>(0xD15);

// Sets this program's mode and the frame time, and lets the shim read them.
void UseMode(std::int32_t mode, std::int32_t frameTime = 0) {
    settings_key::Delete();
    settings_key::SetDword(qx::kFrameTimeName, frameTime);
    settings_key::SetDword(settings_key::ThisProgramPath(), mode);
    eglChooseConfig(kDisplay, nullptr, nullptr, 0, nullptr);
    DoubleReset();
}

std::vector<EGLint> Events() {
    const TDoubleRecord& r = *DoubleRecord();
    return std::vector<EGLint>(r.Events, r.Events + r.EventTotal);
}

std::vector<EGLint> VendorList() {
    const TDoubleRecord& r = *DoubleRecord();
    return std::vector<EGLint>(r.ChooseListCopy, r.ChooseListCopy + r.ChooseListLength);
}

// Lists end in two EGL_NONE: the vendor double reads the terminating pair whole.
std::vector<EGLint> Terminated(std::vector<EGLint> list) {
    list.push_back(NONE);
    list.push_back(NONE);
    return list;
}

// key/value pairs that the rewrite copies unchanged.
std::vector<EGLint> OtherPairs(int count) {
    std::vector<EGLint> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(EGL_RENDERABLE_TYPE);
        list.push_back(i);
    }
    return list;
}

std::vector<EGLint> Concat(std::vector<EGLint> a, const std::vector<EGLint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct TListCase {
    const char* Name;
    std::int32_t Mode;
    bool NullList;
    std::vector<EGLint> Input; // without its terminator
    std::vector<EGLint>
        Expected; // what the vendor gets, terminators included; empty = the same pointer
};

const std::vector<EGLint> kFiveSixFive = {B, 5, G, 6, R, 5, NONE, NONE};
const std::vector<EGLint> kExample = {R, 8, D, 16, EGL_SURFACE_TYPE, EGL_WINDOW_BIT};
const std::vector<EGLint> kExampleRewritten = {
    B, 5, G, 6, R, 8, D, 24, EGL_SURFACE_TYPE, EGL_WINDOW_BIT, NONE, NONE};

const TListCase kListCases[] = {
    {"Example", 1, false, kExample, kExampleRewritten},
    {"Empty", 1, false, {}, kFiveSixFive},
    {"Null", 1, true, {}, kFiveSixFive},
    {"DontCareColours",
     1,
     false,
     {R, EGL_DONT_CARE, G, EGL_DONT_CARE, B, EGL_DONT_CARE},
     kFiveSixFive},
    {"EnoughColourStays", 1, false, {R, 8, G, 5, B, 8}, {B, 8, G, 6, R, 8, NONE, NONE}},
    {"Depth0Dropped", 1, false, {D, 0}, kFiveSixFive},
    {"DepthDontCareDropped", 1, false, {D, EGL_DONT_CARE}, kFiveSixFive},
    {"Depth1Becomes24", 1, false, {D, 1}, {B, 5, G, 6, R, 5, D, 24, NONE, NONE}},
    {"Depth32Becomes24", 1, false, {D, 32}, {B, 5, G, 6, R, 5, D, 24, NONE, NONE}},
    {"SizeKeyTwiceKeepsLast",
     1,
     false,
     {R, 8, R, 3, D, 16, D, 0, G, 8},
     {B, 5, G, 8, R, 5, NONE, NONE}},
    {"OtherKeyTwiceCopiedInOrder",
     1,
     false,
     {EGL_SAMPLES, 4, R, 8, EGL_SAMPLES, 2},
     {B, 5, G, 6, R, 8, EGL_SAMPLES, 4, EGL_SAMPLES, 2, NONE, NONE}},
    {"ValueNoneDoesNotEnd",
     1,
     false,
     {EGL_CONFIG_CAVEAT, NONE, EGL_ALPHA_SIZE, 8},
     {B, 5, G, 6, R, 5, EGL_CONFIG_CAVEAT, NONE, EGL_ALPHA_SIZE, 8, NONE, NONE}},
    {"ConfigIdPassedThrough", 1, false, {R, 1, EGL_CONFIG_ID, 7, D, 8}, {}},
    {"ConfigIdPassedThroughInMode2", 2, false, {EGL_CONFIG_ID, 7, R, 1}, {}},
    {"Mode0PassedThrough", 0, false, kExample, {}},
    {"Mode2Rewrites", 2, false, kExample, kExampleRewritten},
    {"Mode3Rewrites", 3, false, kExample, kExampleRewritten},
    {"Mode4AsMode1", 4, false, kExample, kExampleRewritten},
    {"Mode5AsMode1", 5, false, kExample, kExampleRewritten},
    {"NegativeModeAsMode1", -1, false, kExample, kExampleRewritten},
    // 256 entries hold the colour pairs, the terminators and 124 further pairs, or 123 with depth.
    {"LongestListFits", 1, false, Concat({R, 8}, OtherPairs(124)),
     Concat(Concat({B, 5, G, 6, R, 8}, OtherPairs(124)), {NONE, NONE})},
    {"LongestListWithDepthFits", 1, false, Concat({D, 16}, OtherPairs(123)),
     Concat(Concat({B, 5, G, 6, R, 5, D, 24}, OtherPairs(123)), {NONE, NONE})},
    {"OverLongPassedThrough", 1, false, OtherPairs(125), {}},
    {"OverLongWithDepthPassedThrough", 1, false, Concat({D, 16}, OtherPairs(124)), {}},
};

void PrintTo(const TListCase& c, std::ostream* out) {
    *out << c.Name;
}

class ChooseConfigList : public ::testing::TestWithParam<TListCase> {
protected:
    void TearDown() override { settings_key::Delete(); }
};

} // namespace

TEST_P(ChooseConfigList, VendorReceives) {
    const TListCase& c = GetParam();
    UseMode(c.Mode);
    const std::vector<EGLint> input = Terminated(c.Input);
    const std::vector<EGLint> before = input;
    const EGLint* list = c.NullList ? nullptr : input.data();
    EGLConfig configs[4] = {};
    EGLint count = -5;
    DoubleRecord()->ChooseConfigResult = 0x77;

    EXPECT_EQ(eglChooseConfig(kDisplay, list, configs, 4, &count), 0x77u);

    const TDoubleRecord& r = *DoubleRecord();
    EXPECT_EQ(r.EventCounts[kEventChooseConfig], 1);
    EXPECT_EQ(r.ChooseDisplay, kDisplay);
    EXPECT_EQ(r.ChooseConfigs, configs);
    EXPECT_EQ(r.ChooseConfigSize, 4);
    EXPECT_EQ(r.ChooseNumConfig, &count);
    EXPECT_FALSE(r.ChooseListCut);
    if (c.Expected.empty()) {
        EXPECT_EQ(r.ChooseList, list) << "the application's own list is handed on";
    } else {
        EXPECT_NE(r.ChooseList, list);
        EXPECT_EQ(VendorList(), c.Expected);
    }
    EXPECT_EQ(input, before) << "the application's list was written to";
}

INSTANTIATE_TEST_SUITE_P(Lists, ChooseConfigList, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// A small phone's driver: 5-6-5 only, without depth or with 16 bits of it.
void OfferPhoneConfigs() {
    TDoubleRecord& r = *DoubleRecord();
    r.Configs[0] = {1, 5, 6, 5, 0};
    r.Configs[1] = {2, 5, 6, 5, 16};
    r.ConfigCount = 2;
}

struct TFallbackCase {
    const char* Name;
    std::int32_t Mode;
    std::vector<EGLint> Request; // without its terminator
    std::int32_t Failures;       // of the vendor's next calls, before each of the shim's
    EGLBoolean Result;
    std::vector<std::intptr_t> Ids; // the configs the application gets
    int VendorCalls;                // for each of the shim's calls
};

const std::vector<EGLint> kPhoneRequest = {R, 5, G, 6, B, 5, D, 16};

const TFallbackCase kFallbackCases[] = {
    {"RaisedDepthNotOfferedGivesTheRequestAsked", 1, kPhoneRequest, 0, EGL_TRUE, {2}, 2},
    {"InMode2", 2, kPhoneRequest, 0, EGL_TRUE, {2}, 2},
    {"InMode3", 3, kPhoneRequest, 0, EGL_TRUE, {2}, 2},
    {"RaisedRequestMetIsKept", 1, {R, 4, G, 4, B, 4}, 0, EGL_TRUE, {1, 2}, 1},
    {"VendorFailingTheRaisedRequest", 1, kPhoneRequest, 1, EGL_TRUE, {2}, 2},
    {"VendorFailingBothGivesItsFailure", 1, kPhoneRequest, 2, EGL_FALSE, {}, 2},
    {"NeitherMetGivesNone", 1, {R, 8}, 0, EGL_TRUE, {}, 2},
    {"Mode0AsksOnce", 0, kPhoneRequest, 1, EGL_FALSE, {}, 1},
    {"ConfigIdAsksOnce", 1, {EGL_CONFIG_ID, 7}, 0, EGL_TRUE, {}, 1},
};

void PrintTo(const TFallbackCase& c, std::ostream* out) {
    *out << c.Name;
}

class ChooseConfigFallback : public ::testing::TestWithParam<TFallbackCase> {
protected:
    void TearDown() override {
        settings_key::Delete();
        DoubleReset();
    }
};

} // namespace

// The count query and the call that fills the configs, as a program makes them, on a driver
// that offers less than the shim asks for.
TEST_P(ChooseConfigFallback, CountAndConfigsAgree) {
    const TFallbackCase& c = GetParam();
    UseMode(c.Mode);
    OfferPhoneConfigs();
    const std::vector<EGLint> request = Terminated(c.Request);
    TDoubleRecord& r = *DoubleRecord();

    r.ChooseFailures = c.Failures;
    EGLint counted = -5;
    EXPECT_EQ(eglChooseConfig(kDisplay, request.data(), nullptr, 0, &counted), c.Result);
    EXPECT_EQ(r.EventCounts[kEventChooseConfig], c.VendorCalls);
    if (c.VendorCalls == 2) {
        EXPECT_EQ(r.ChooseList, request.data()) << "asked again with the application's list";
    }

    r.ChooseFailures = c.Failures;
    EGLConfig configs[4] = {};
    EGLint filled = -5;
    EXPECT_EQ(eglChooseConfig(kDisplay, request.data(), configs, 4, &filled), c.Result);
    EXPECT_EQ(r.EventCounts[kEventChooseConfig], 2 * c.VendorCalls);

    if (c.Result == EGL_FALSE) {
        EXPECT_EQ(counted, -5) << "outputs untouched";
        EXPECT_EQ(filled, -5);
        return;
    }
    EXPECT_EQ(counted, EGLint(c.Ids.size()));
    ASSERT_EQ(filled, EGLint(c.Ids.size()));
    for (std::size_t i = 0; i < c.Ids.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(configs[i]), c.Ids[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneDriver, ChooseConfigFallback, ::testing::ValuesIn(kFallbackCases),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

class Swap : public ::testing::Test {
protected:
    // The run of the test's swaps ends with it, so that none leaves its record behind.
    void TearDown() override {
        eglTerminate(kDisplay);
        settings_key::Delete();
        DoubleReset();
    }
    EGLSurface Create(std::uintptr_t surface) {
        DoubleRecord()->CreateWindowSurfaceResult = reinterpret_cast<void*>(surface);
        return eglCreateWindowSurface(kDisplay, nullptr, nullptr, nullptr);
    }
    // One swap of surface, and the vendor calls it made.
    std::vector<EGLint> SwapEvents(EGLSurface surface) {
        DoubleReset();
        EXPECT_EQ(eglSwapBuffers(kDisplay, surface), DoubleRecord()->SwapBuffersResult);
        EXPECT_EQ(DoubleRecord()->SwapSurface, surface);
        return Events();
    }
};

const std::vector<EGLint> kStraight = {kEventSwapBuffers};
const std::vector<EGLint> kPaced = {kEventGlFlush, kEventSwapBuffers};
const std::vector<EGLint> kPacedWaiting = {kEventGlFlush, kEventSwapBuffers, kEventWaitClient};

} // namespace

TEST_F(Swap, CreateWindowSurfaceHandsOnAndReturnsTheVendorsSurface) {
    UseMode(1);
    const EGLint attribs[] = {NONE, NONE};
    EGLConfig config = reinterpret_cast<EGLConfig>(0xC0F);
    EGLNativeWindowType window = reinterpret_cast<EGLNativeWindowType>(0x1D0);
    DoubleRecord()->CreateWindowSurfaceResult = reinterpret_cast<void*>(0x5A);
    EXPECT_EQ(eglCreateWindowSurface(kDisplay, config, window, attribs),
              reinterpret_cast<void*>(0x5A));
    const TDoubleRecord& r = *DoubleRecord();
    EXPECT_EQ(r.SurfaceDisplay, kDisplay);
    EXPECT_EQ(r.SurfaceConfig, config);
    EXPECT_EQ(r.SurfaceWindow, window);
    EXPECT_EQ(r.SurfaceAttribs, attribs);
}

TEST_F(Swap, Mode1FlushesThenSwaps) {
    UseMode(1);
    EXPECT_EQ(SwapEvents(Create(0x51)), kPaced);
}

TEST_F(Swap, Mode2FlushesSwapsThenWaitsForTheClient) {
    UseMode(2);
    EXPECT_EQ(SwapEvents(Create(0x51)), kPacedWaiting);
}

TEST_F(Swap, Mode3FlushesThenSwaps) {
    UseMode(3);
    EXPECT_EQ(SwapEvents(Create(0x51)), kPaced);
}

TEST_F(Swap, Mode0GoesStraightToTheVendor) {
    UseMode(0);
    EXPECT_EQ(SwapEvents(Create(0x51)), kStraight);
}

TEST_F(Swap, OtherSurfacesGoStraightToTheVendor) {
    UseMode(2);
    Create(0x51);
    EXPECT_EQ(SwapEvents(reinterpret_cast<EGLSurface>(0x9B)), kStraight) << "a pbuffer";
}

TEST_F(Swap, FailedCreateEndsThePacingOfTheOlderSurface) {
    UseMode(1);
    const EGLSurface older = Create(0x51);
    EXPECT_EQ(Create(0), EGL_NO_SURFACE);
    EXPECT_EQ(SwapEvents(older), kStraight);
}

TEST_F(Swap, NewerWindowSurfaceTakesOverThePacing) {
    UseMode(1);
    const EGLSurface first = Create(0x51);
    const EGLSurface second = Create(0x52);
    EXPECT_EQ(SwapEvents(first), kStraight);
    EXPECT_EQ(SwapEvents(second), kPaced);
}

// Real time under Wine: swaps with 5 ms of work come FrameTime apart (loose bounds).
TEST_F(Swap, PacesToTheFrameTimeInRealTime) {
    constexpr int kFrameTime = 20;
    constexpr int kFrames = 10;
    UseMode(1, kFrameTime);
    const EGLSurface surface = Create(0x51);
    eglSwapBuffers(kDisplay, surface); // starts the clock
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kFrames; ++i) {
        Sleep(5);
        eglSwapBuffers(kDisplay, surface);
    }
    QueryPerformanceCounter(&end);
    const double period = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart / kFrames;
    EXPECT_GT(period, kFrameTime - 2.0);
    EXPECT_LT(period, kFrameTime + 10.0);
    EXPECT_EQ(DoubleRecord()->EventCounts[kEventGlFlush], kFrames + 1);
}

namespace {

double CounterMs(std::int64_t count) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count) / static_cast<double>(frequency.QuadPart);
}

double NowMs() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return CounterMs(now.QuadPart);
}

} // namespace

// Where the wait lies, on real time: a swap right after the one that started the clock
// waits nearly the whole frame time, in mode 3 before the vendor's swap, in every other
// paced mode (unknown ones too) after it. Each bound leaves most of the frame for the load.
TEST_F(Swap, Mode3WaitsBeforeTheVendorsSwapAndTheOtherModesAfterIt) {
    constexpr int kFrameTime = 80;
    constexpr double kWaited = 50;
    for (const std::int32_t mode : {3, 1, 2, 4, -1}) {
        SCOPED_TRACE(mode);
        UseMode(mode, kFrameTime);
        const EGLSurface surface = Create(0x51);
        eglSwapBuffers(kDisplay, surface); // starts the clock
        DoubleReset();
        const double called = NowMs();
        eglSwapBuffers(kDisplay, surface);
        const double returned = NowMs();
        ASSERT_EQ(DoubleRecord()->EventCounts[kEventSwapBuffers], 1);
        const double swapped = CounterMs(DoubleRecord()->SwapCounters[0]);
        if (mode == 3) {
            EXPECT_GT(swapped - called, kWaited);
        } else {
            EXPECT_GT(returned - swapped, kWaited);
        }
    }
}

namespace {

using SwapBuffersFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, EGLSurface);
using ChooseConfigFn = EGLBoolean(EGLAPIENTRY*)(EGLDisplay, const EGLint*, EGLConfig*, EGLint,
                                                EGLint*);
using CreateWindowSurfaceFn = EGLSurface(EGLAPIENTRY*)(EGLDisplay, EGLConfig, EGLNativeWindowType,
                                                       const EGLint*);

void* ProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

void* Export(const wchar_t* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(module), name));
}

} // namespace

// The shim's own names give its own functions, not the ones the vendor would answer with.
TEST(ProcAddress, OwnNamesGiveTheShimsFunctions) {
    for (const char* name : {"eglChooseConfig", "eglCreateWindowSurface", "eglSwapBuffers",
                             "eglDestroySurface", "eglTerminate"}) {
        SCOPED_TRACE(name);
        DoubleReset();
        void* const got = ProcAddress(name);
        EXPECT_EQ(got, Export(L"eglshim.dll", name));
        EXPECT_NE(got, Export(L"eglshim_org.dll", name));
        EXPECT_EQ(DoubleRecord()->EventCounts[kEventGetProcAddress], 0) << "asked the vendor";
    }
}

// Every other name, and a null one, goes to the vendor as it is, and its answer comes back.
TEST(ProcAddress, OtherNamesAreTheVendorsToAnswer) {
    const char* const names[] = {"eglGetDisplay",  "eglWaitClient",
                                 "glDrawTexiOES",  "eglSwapBuffersWithDamageKHR",
                                 "eglswapbuffers", nullptr};
    for (const char* name : names) {
        SCOPED_TRACE(name != nullptr ? name : "null");
        DoubleReset();
        void* const got = ProcAddress(name);
        const TDoubleRecord& r = *DoubleRecord();
        EXPECT_EQ(r.EventCounts[kEventGetProcAddress], 1);
        EXPECT_EQ(r.ProcName, name) << "not the program's own name";
        EXPECT_EQ(got, name != nullptr ? Export(L"eglshim_org.dll", name) : nullptr);
    }
    EXPECT_NE(ProcAddress("eglGetDisplay"), nullptr);
    EXPECT_EQ(ProcAddress("eglswapbuffers"), nullptr) << "the vendor has no such name";
}

// A program that fetches the three by name, as many engines do, goes through the shim.
TEST_F(Swap, ProgramFetchingTheFunctionsByNameIsRewrittenTrackedAndPaced) {
    UseMode(1);
    const auto choose = reinterpret_cast<ChooseConfigFn>(eglGetProcAddress("eglChooseConfig"));
    const auto create =
        reinterpret_cast<CreateWindowSurfaceFn>(eglGetProcAddress("eglCreateWindowSurface"));
    const auto swap = reinterpret_cast<SwapBuffersFn>(eglGetProcAddress("eglSwapBuffers"));
    OfferPhoneConfigs();
    const std::vector<EGLint> request = Terminated({R, 4, G, 4, B, 4, EGL_SAMPLES, 0});
    EGLConfig config = nullptr;
    EGLint count = 0;
    EXPECT_TRUE(choose(kDisplay, request.data(), &config, 1, &count));
    EXPECT_EQ(VendorList(), (std::vector<EGLint>{B, 5, G, 6, R, 5, EGL_SAMPLES, 0, NONE, NONE}));
    EXPECT_EQ(count, 1);
    DoubleRecord()->CreateWindowSurfaceResult = reinterpret_cast<void*>(0x51);
    const EGLSurface surface = create(kDisplay, config, nullptr, nullptr);
    DoubleReset();
    EXPECT_EQ(swap(kDisplay, surface), DoubleRecord()->SwapBuffersResult);
    EXPECT_EQ(Events(), kPaced);
}

namespace {

// An application's own frame time on the doubles, with FrameTime 0 (no sleep at all), so
// that a paced run and an unpaced one lie far apart whatever the machine's load.
constexpr std::int32_t kOwnFrameTime = 40;
constexpr int kTimedSwaps = 4;

struct TOwnCase {
    const char* Name;
    std::int32_t Mode;
    std::wstring Application; // whose value is stored; empty: this program's
    DWORD Type;
    std::vector<std::uint8_t> Bytes; // empty: none stored
    bool Paced;                      // to kOwnFrameTime, or not at all
};

std::vector<std::uint8_t> Bytes(std::int32_t value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    return std::vector<std::uint8_t>(p, p + sizeof(value));
}

// Each value that must not count would, taken for a frame time, pace the swaps to 40 ms
// or longer (the text reads as 0x00340034 when taken for a DWORD).
const TOwnCase kOwnCases[] = {
    {"Own", 1, L"", REG_DWORD, Bytes(kOwnFrameTime), true},
    {"OwnInMode2", 2, L"", REG_DWORD, Bytes(kOwnFrameTime), true},
    {"Absent", 1, L"", REG_DWORD, {}, false},
    {"NinetyNine", 1, L"", REG_DWORD, Bytes(99), false},
    {"Negative", 1, L"", REG_DWORD, Bytes(-kOwnFrameTime), false},
    {"AnotherApplications", 1, L"C:\\Games\\Other.exe", REG_DWORD, Bytes(kOwnFrameTime), false},
    {"AnotherType", 1, L"", REG_BINARY, Bytes(kOwnFrameTime), false},
    {"Text", 1, L"", REG_SZ, {'4', 0, '4', 0, 0, 0}, false},
    {"Absurd", 1, L"", REG_DWORD, Bytes(0x7FFFFFFF), false},
    {"Mode0PassesThrough", 0, L"", REG_DWORD, Bytes(kOwnFrameTime), false},
};

void PrintTo(const TOwnCase& c, std::ostream* out) {
    *out << c.Name;
}

class OwnFrameTimeSwap : public Swap, public ::testing::WithParamInterface<TOwnCase> {};

} // namespace

TEST_P(OwnFrameTimeSwap, PacesToTheApplicationsOwnFrameTimeOnlyWhenValid) {
    const TOwnCase& c = GetParam();
    const std::wstring application =
        c.Application.empty() ? settings_key::ThisProgramPath() : c.Application;
    settings_key::Delete();
    settings_key::SetDword(qx::kFrameTimeName, 0);
    settings_key::SetDword(settings_key::ThisProgramPath(), c.Mode);
    if (!c.Bytes.empty()) {
        ASSERT_TRUE(settings_key::SetAppFrameTimeRaw(application, c.Type, c.Bytes.data(),
                                                     DWORD(c.Bytes.size())));
    }
    eglChooseConfig(kDisplay, nullptr, nullptr, 0, nullptr);
    const EGLSurface surface = Create(0x51);
    eglSwapBuffers(kDisplay, surface); // starts the clock
    DoubleReset();
    const double start = NowMs();
    for (int i = 0; i < kTimedSwaps; ++i) {
        eglSwapBuffers(kDisplay, surface);
    }
    const double took = NowMs() - start;

    EXPECT_EQ(DoubleRecord()->EventCounts[kEventSwapBuffers], kTimedSwaps);
    EXPECT_EQ(DoubleRecord()->EventCounts[kEventGlFlush], c.Mode == 0 ? 0 : kTimedSwaps);
    if (c.Paced) {
        EXPECT_GT(took, kTimedSwaps * (kOwnFrameTime - 2.0));
    } else {
        EXPECT_LT(took, kOwnFrameTime) << "paced although FrameTime is 0";
    }
    if (!c.Application.empty()) {
        std::int32_t stored = 0;
        EXPECT_TRUE(settings_key::GetAppFrameTime(c.Application, stored));
        EXPECT_EQ(stored, kOwnFrameTime) << "another application's value was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(OwnFrameTime, OwnFrameTimeSwap, ::testing::ValuesIn(kOwnCases),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// The record of this program's last run: its 28 bytes' words; empty when there is none.
std::vector<std::uint32_t> RecordWords() {
    DWORD type = 0;
    std::vector<std::uint8_t> bytes;
    if (!settings_key::GetFrameStatsRaw(settings_key::ThisProgramPath(), type, bytes) ||
        type != REG_BINARY) {
        return {};
    }
    std::vector<std::uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

} // namespace

// The shim's own eglTerminate and eglDestroySurface hand on to the vendor's, having ended the
// run: 30 swaps leave their record in the real registry, 29 none. In mode 0 the swaps go
// straight to the vendor, and are counted all the same.
TEST_F(Swap, TerminateAndTheWindowSurfacesDestructionEndTheRunAndHandOn) {
    EGLSurface const pbuffer = reinterpret_cast<EGLSurface>(0x9B);
    for (const int swaps : {30, 29}) {
        for (const bool terminate : {true, false}) {
            SCOPED_TRACE(std::to_string(swaps) +
                         (terminate ? " swaps, terminate" : " swaps, destroy"));
            UseMode(0);
            const EGLSurface surface = Create(0x51);
            for (int i = 0; i < swaps; ++i) {
                eglSwapBuffers(kDisplay, surface);
                eglSwapBuffers(kDisplay, pbuffer);
            }
            EXPECT_EQ(DoubleRecord()->EventCounts[kEventSwapBuffers], 2 * swaps);
            EXPECT_EQ(DoubleRecord()->EventCounts[kEventGlFlush], 0);
            EXPECT_EQ(eglDestroySurface(kDisplay, pbuffer),
                      static_cast<unsigned>(kVendorEglIdBase + 19));
            EXPECT_TRUE(RecordWords().empty()) << "another surface's destruction ended the run";
            if (terminate) {
                EXPECT_EQ(eglTerminate(kDisplay), static_cast<unsigned>(kVendorEglIdBase + 62));
                EXPECT_EQ(DoubleRecord()->TerminateDisplay, kDisplay);
            } else {
                EXPECT_EQ(eglDestroySurface(kDisplay, surface),
                          static_cast<unsigned>(kVendorEglIdBase + 19));
                EXPECT_EQ(DoubleRecord()->DestroyDisplay, kDisplay);
                EXPECT_EQ(DoubleRecord()->DestroyedSurface, surface);
            }
            const std::vector<std::uint32_t> words = RecordWords();
            if (swaps < 30) {
                EXPECT_TRUE(words.empty());
                continue;
            }
            ASSERT_EQ(words.size(), 7u);
            EXPECT_EQ(words[0], 1u);
            EXPECT_EQ(words[1], std::uint32_t(swaps));
            EXPECT_EQ(words[5], 0u) << "mode";
            EXPECT_EQ(words[6], 0u) << "frame time";
        }
    }
}
