// The configs are the desktop's window formats, and eglChooseConfig selects and
// orders them by EGL's rules. The expectations come from DescribePixelFormat and
// from the rules as written out in this test, applied to the attributes read back.
#include "egl_support.h"
#include "settings_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

using egl_test::Attrib;

// A config's attributes as read back, keyed by attribute.
using TAttributes = std::map<EGLint, EGLint>;

// Wanted looks a requested key up with at(), which throws for a key missing here. A new request
// case with another attribute therefore needs it added to this list, or skipped in Wanted as
// EGL_MAX_PBUFFER_WIDTH is.
constexpr EGLint kRead[] = {EGL_CONFIG_ID,
                            EGL_BUFFER_SIZE,
                            EGL_RED_SIZE,
                            EGL_GREEN_SIZE,
                            EGL_BLUE_SIZE,
                            EGL_ALPHA_SIZE,
                            EGL_LUMINANCE_SIZE,
                            EGL_ALPHA_MASK_SIZE,
                            EGL_DEPTH_SIZE,
                            EGL_STENCIL_SIZE,
                            EGL_SAMPLE_BUFFERS,
                            EGL_SAMPLES,
                            EGL_CONFIG_CAVEAT,
                            EGL_COLOR_BUFFER_TYPE,
                            EGL_LEVEL,
                            EGL_SURFACE_TYPE,
                            EGL_RENDERABLE_TYPE,
                            EGL_CONFORMANT,
                            EGL_NATIVE_VISUAL_ID,
                            EGL_TRANSPARENT_TYPE,
                            EGL_TRANSPARENT_RED_VALUE,
                            EGL_TRANSPARENT_GREEN_VALUE,
                            EGL_TRANSPARENT_BLUE_VALUE};

// Reads the attributes of all configs once per test, so that the tests can work out by themselves
// what EGL should answer. Mode 0 is set for this program before the configs are read, since in
// that mode the shim passes requests through untouched.
class EglConfigs : public testing::Test {
protected:
    void SetUp() override {
        settings_key::Delete();
        settings_key::SetDword(settings_key::ThisProgramPath(), 0);
        for (EGLConfig config : egl_test::AllConfigs(Display.Get())) {
            TAttributes attributes;
            for (EGLint attribute : kRead) {
                attributes[attribute] = Attrib(Display.Get(), config, attribute);
            }
            All.emplace(config, attributes);
        }
    }
    void TearDown() override { settings_key::Delete(); }

    egl_test::TDisplay Display;
    // Ordered by handle value, which says nothing about EGL's order; an expected list built from
    // it has to be sorted.
    std::map<EGLConfig, TAttributes> All;
};

// Attributes where the request is a minimum: a wanted red size of 4 accepts a config with 8.
bool IsSize(EGLint key) {
    switch (key) {
    case EGL_BUFFER_SIZE:
    case EGL_RED_SIZE:
    case EGL_GREEN_SIZE:
    case EGL_BLUE_SIZE:
    case EGL_ALPHA_SIZE:
    case EGL_LUMINANCE_SIZE:
    case EGL_ALPHA_MASK_SIZE:
    case EGL_DEPTH_SIZE:
    case EGL_STENCIL_SIZE:
    case EGL_SAMPLE_BUFFERS:
    case EGL_SAMPLES:
        return true;
    default:
        return false;
    }
}

// Attributes that are bit masks: the config must have all the requested bits and may have more.
bool IsBits(EGLint key) {
    return key == EGL_SURFACE_TYPE || key == EGL_RENDERABLE_TYPE || key == EGL_CONFORMANT;
}

// The request with EGL's defaults for what it leaves out.
std::map<EGLint, EGLint> WithDefaults(const std::vector<EGLint>& list) {
    // Sizes, caveat and conformance have no entry here. A key absent from the map puts no
    // condition on a config, which has the same effect as their EGL defaults.
    std::map<EGLint, EGLint> request = {{EGL_SURFACE_TYPE, EGL_WINDOW_BIT},
                                        {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT},
                                        {EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER},
                                        {EGL_LEVEL, 0},
                                        {EGL_TRANSPARENT_TYPE, EGL_NONE}};
    // Looks for the end marker at key positions alone, so EGL_NONE as a value, as in the
    // CaveatNone case, does not end the list. A later pair overwrites an earlier one or a default:
    // depth 99 followed by depth 16 asks for 16.
    for (std::size_t i = 0; i + 1 < list.size() && list[i] != EGL_NONE; i += 2) {
        request[list[i]] = list[i + 1];
    }
    return request;
}

bool IsTransparentValue(EGLint key) {
    return key == EGL_TRANSPARENT_RED_VALUE || key == EGL_TRANSPARENT_GREEN_VALUE ||
           key == EGL_TRANSPARENT_BLUE_VALUE;
}

// Tells whether a config meets all conditions of the request. The request must come from
// WithDefaults, since the transparent type is read with at() and would throw if it were absent.
bool Wanted(const TAttributes& config, const std::map<EGLint, EGLint>& request) {
    // The transparent colour counts only in a request for transparent configs.
    const bool transparent = request.at(EGL_TRANSPARENT_TYPE) == EGL_TRANSPARENT_RGB;
    for (const auto& [key, want] : request) {
        // EGL_DONT_CARE is -1 and has to be skipped before the comparison: taken as a mask it
        // would demand all bits, and taken as an exact value it would match nothing sensible.
        if (want == EGL_DONT_CARE || key == EGL_NATIVE_VISUAL_ID || key == EGL_MAX_PBUFFER_WIDTH ||
            (IsTransparentValue(key) && !transparent)) {
            continue;
        }
        const EGLint have = config.at(key);
        // Sizes are minimums, masks need their bits, and the rest must be equal. A request for
        // window and pbuffer refuses a config that has the window bit alone.
        const bool ok = IsSize(key)   ? have >= want
                        : IsBits(key) ? (have & want) == want
                                      : have == want;
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Smaller sorts first: caveat, then more of the requested colour bits, then the
// smaller buffer, sample buffers, samples, depth, stencil, alpha mask and id.
auto SortKey(const TAttributes& c, const std::map<EGLint, EGLint>& request) {
    const int caveat = c.at(EGL_CONFIG_CAVEAT) == EGL_NONE          ? 0
                       : c.at(EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG ? 1
                                                                    : 2;
    // Counts a colour component only when the request asks for more than 0 bits of it. With red 8
    // and alpha 8 requested, an 8-8-8-8 config scores 16, not 32; a component given as
    // EGL_DONT_CARE adds nothing.
    EGLint colour = 0;
    for (EGLint key : {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE}) {
        const auto asked = request.find(key);
        if (asked != request.end() && asked->second > 0) {
            colour += c.at(key);
        }
    }
    // Tuples compare from left to right, so a later field matters only when all before it are
    // equal. The colour sum is negated to put deeper colours first. The id comes last and breaks
    // any tie, which gives std::sort one possible result.
    return std::make_tuple(caveat, -colour, c.at(EGL_BUFFER_SIZE), c.at(EGL_SAMPLE_BUFFERS),
                           c.at(EGL_SAMPLES), c.at(EGL_DEPTH_SIZE), c.at(EGL_STENCIL_SIZE),
                           c.at(EGL_ALPHA_MASK_SIZE), c.at(EGL_CONFIG_ID));
}

// Checks the configs in both directions: each one agrees with the pixel format it names, and
// together they cover exactly the formats that WindowFormats lists for the window's DC.
TEST_F(EglConfigs, AreTheDesktopsDoubleBufferedRgbaWindowFormats) {
    const egl_test::TWindow window;
    const HDC dc = GetDC(window.Get());
    std::set<int> formats;
    std::set<EGLint> ids;
    for (const auto& [config, c] : All) {
        // The native visual id serves as the pixel format index for DescribePixelFormat.
        const int index = c.at(EGL_NATIVE_VISUAL_ID);
        formats.insert(index);
        ids.insert(c.at(EGL_CONFIG_ID));
        PIXELFORMATDESCRIPTOR format = {};
        // Stops the test here if the index is not a real format, as the comparisons below would
        // then read an empty descriptor.
        ASSERT_NE(DescribePixelFormat(dc, index, sizeof(format), &format), 0);
        EXPECT_EQ(c.at(EGL_RED_SIZE), format.cRedBits) << index;
        EXPECT_EQ(c.at(EGL_GREEN_SIZE), format.cGreenBits) << index;
        EXPECT_EQ(c.at(EGL_BLUE_SIZE), format.cBlueBits) << index;
        EXPECT_EQ(c.at(EGL_ALPHA_SIZE), format.cAlphaBits) << index;
        // Alpha counts towards the buffer size: 8 bits in each of the four components make 32.
        EXPECT_EQ(c.at(EGL_BUFFER_SIZE),
                  format.cRedBits + format.cGreenBits + format.cBlueBits + format.cAlphaBits);
        EXPECT_EQ(c.at(EGL_DEPTH_SIZE), format.cDepthBits) << index;
        EXPECT_EQ(c.at(EGL_STENCIL_SIZE), format.cStencilBits) << index;
        EXPECT_EQ(c.at(EGL_RENDERABLE_TYPE), EGL_OPENGL_ES_BIT | EGL_OPENGL_ES2_BIT);
        EXPECT_NE(c.at(EGL_SURFACE_TYPE) & EGL_WINDOW_BIT, 0);
        EXPECT_EQ(c.at(EGL_COLOR_BUFFER_TYPE), EGL_RGB_BUFFER);
    }
    const std::vector<int> expected = egl_test::WindowFormats(dc);
    // The set holds each index once and in ascending order, so the expected list has to be
    // ascending as well.
    EXPECT_EQ(std::vector<int>(formats.begin(), formats.end()), expected);
    // Fewer ids than configs would mean that two configs share one, and then neither the choice by
    // id nor the last field of SortKey would be unambiguous.
    EXPECT_EQ(ids.size(), All.size());
    EXPECT_GT(All.size(), 1u);
    ReleaseDC(window.Get(), dc);
}

// A named attribute list; the name becomes the last part of the test's name.
struct TRequestCase {
    const char* Name;
    std::vector<EGLint> List;
};

// No case states its expected configs: they are worked out from the attributes read back, whatever
// the name suggests. Each list must end in EGL_NONE, because it is handed to EGL as it stands.
const TRequestCase kRequests[] = {
    {"Empty", {EGL_NONE}},
    {"Es1FourFourFourDepth16",
     {EGL_RED_SIZE, 4, EGL_GREEN_SIZE, 4, EGL_BLUE_SIZE, 4, EGL_DEPTH_SIZE, 16, EGL_NONE}},
    {"RedAndAlphaEight", {EGL_RED_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE}},
    {"DepthAndStencil", {EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE}},
    {"DontCareSizes", {EGL_RED_SIZE, EGL_DONT_CARE, EGL_DEPTH_SIZE, EGL_DONT_CARE, EGL_NONE}},
    {"DontCareSurfaceType", {EGL_SURFACE_TYPE, EGL_DONT_CARE, EGL_NONE}},
    {"BufferSize32", {EGL_BUFFER_SIZE, 32, EGL_NONE}},
    {"WindowAndPbuffer", {EGL_SURFACE_TYPE, EGL_WINDOW_BIT | EGL_PBUFFER_BIT, EGL_NONE}},
    {"PixmapNever", {EGL_SURFACE_TYPE, EGL_PIXMAP_BIT, EGL_NONE}},
    {"WindowAndPixmapNever", {EGL_SURFACE_TYPE, EGL_WINDOW_BIT | EGL_PIXMAP_BIT, EGL_NONE}},
    {"Es2", {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE}},
    {"OpenVgNever", {EGL_RENDERABLE_TYPE, EGL_OPENVG_BIT, EGL_NONE}},
    {"ConformantEs1", {EGL_CONFORMANT, EGL_OPENGL_ES_BIT, EGL_NONE}},
    {"CaveatNone", {EGL_CONFIG_CAVEAT, EGL_NONE, EGL_NONE}},
    {"CaveatSlow", {EGL_CONFIG_CAVEAT, EGL_SLOW_CONFIG, EGL_NONE}},
    {"TooManyRedBits", {EGL_RED_SIZE, 9, EGL_NONE}},
    {"LevelOne", {EGL_LEVEL, 1, EGL_NONE}},
    {"SampleBuffers", {EGL_SAMPLE_BUFFERS, 1, EGL_NONE}},
    {"IgnoredVisualAndPbufferSize",
     {EGL_NATIVE_VISUAL_ID, 99999, EGL_MAX_PBUFFER_WIDTH, 1 << 30, EGL_NONE}},
    {"TransparentValueOfAnOpaqueRequest", {EGL_TRANSPARENT_RED_VALUE, 5, EGL_NONE}},
    {"TransparentNever",
     {EGL_TRANSPARENT_TYPE, EGL_TRANSPARENT_RGB, EGL_TRANSPARENT_RED_VALUE, 0, EGL_NONE}},
    {"KeyGivenTwiceKeepsTheLast", {EGL_DEPTH_SIZE, 99, EGL_DEPTH_SIZE, 16, EGL_NONE}},
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const TRequestCase& c, std::ostream* out) {
    *out << c.Name;
}

// Inherits the fixture's SetUp, so the configs are read afresh for each request.
class EglChooseConfig : public EglConfigs, public testing::WithParamInterface<TRequestCase> {};

TEST_P(EglChooseConfig, SelectsWhatTheRulesSelectInTheirOrder) {
    const std::vector<EGLint>& list = GetParam().List;
    const auto request = WithDefaults(list);
    std::vector<EGLConfig> expected;
    for (const auto& [config, c] : All) {
        if (Wanted(c, request)) {
            expected.push_back(config);
        }
    }
    // Both keys are built with the same request, as the colour part depends on which components it
    // asks for.
    std::sort(expected.begin(), expected.end(), [&](EGLConfig a, EGLConfig b) {
        return SortKey(All.at(a), request) < SortKey(All.at(b), request);
    });
    // Compares whole vectors, so a wrong order fails just as a missing or surplus config does.
    EXPECT_EQ(egl_test::Choose(Display.Get(), list), expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, EglChooseConfig, testing::ValuesIn(kRequests),
                         [](const testing::TestParamInfo<TRequestCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ from each other.
                             return std::string(info.param.Name);
                         });

TEST_F(EglConfigs, AnIdChoosesThatConfigWhateverElseIsAsked) {
    // Takes a config from the middle of the map, so that an answer which merely returns the first
    // one is unlikely to pass.
    const EGLConfig some = std::next(All.begin(), All.size() / 2)->first;
    const EGLint id = All.at(some).at(EGL_CONFIG_ID);
    // A red size of 100 would rule out the config if it were applied; with an id in the list the
    // other conditions are ignored.
    EXPECT_EQ(egl_test::Choose(Display.Get(), {EGL_RED_SIZE, 100, EGL_CONFIG_ID, id, EGL_NONE}),
              std::vector<EGLConfig>{some});
    // An id that no config has gives a successful call with no configs.
    EXPECT_TRUE(egl_test::Choose(Display.Get(), {EGL_CONFIG_ID, 1 << 20, EGL_NONE}).empty());
}

TEST_F(EglConfigs, HandsAtMostTheRoomGivenAndCountsWithoutRoom) {
    const std::vector<EGLint> list = {EGL_DEPTH_SIZE, 16, EGL_NONE};
    const std::vector<EGLConfig> all = egl_test::Choose(Display.Get(), list);
    // More than three matches are needed, or a room of three would cut nothing off.
    ASSERT_GT(all.size(), 3u);
    // The fourth element is not offered to EGL and must still be null afterwards, which shows that
    // nothing was written past the room.
    EGLConfig three[4] = {nullptr, nullptr, nullptr, nullptr};
    EGLint count = -1;
    EXPECT_TRUE(eglChooseConfig(Display.Get(), list.data(), three, 3, &count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::vector<EGLConfig>(three, three + 3),
              std::vector<EGLConfig>(all.begin(), all.begin() + 3));
    EXPECT_EQ(three[3], nullptr);
    // A negative room counts as none: the call succeeds and reports 0 configs.
    EXPECT_TRUE(eglChooseConfig(Display.Get(), list.data(), three, -5, &count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(eglGetConfigs(Display.Get(), three, 2, &count));
    EXPECT_EQ(count, 2);
    // Without an array the call reports how many configs match, and a null list means the same as
    // an empty one.
    EXPECT_TRUE(eglChooseConfig(Display.Get(), nullptr, nullptr, 0, &count));
    EXPECT_EQ(count, static_cast<EGLint>(egl_test::Choose(Display.Get(), {EGL_NONE}).size()));
}

} // namespace
