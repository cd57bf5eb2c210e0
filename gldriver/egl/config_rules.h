// Every config attribute with its default in a request, how a request selects on it
// and where it ranks in the sort order of chosen configs.
#pragma once

#include "egl_api.h"

#include <iterator>

namespace qx::gldriver {

enum class TMatch {
    AtLeast, // the config's value is at least the requested one
    Exact,   // equal
    Mask,    // the config has every requested bit
    Special, // handled by name in the matcher
    Ignore,  // accepted in a request, never selects
};

enum class TSort {
    None,
    Smaller, // smaller values first
    Special, // ranked by name in the matcher
};

struct TConfigRule {
    EGLint Attribute;
    EGLint Default;
    TMatch Match;
    TSort Sort;
    int Priority;   // 1 sorts first; 0 when the attribute does not sort
    bool Queryable; // a config attribute, not only a request key
};

// clang-format off
inline constexpr TConfigRule kConfigRules[] = {
    // attribute                  default             match            sort           prio query
    {EGL_BUFFER_SIZE,              0,                  TMatch::AtLeast, TSort::Smaller,  4, true},
    {EGL_RED_SIZE,                 0,                  TMatch::AtLeast, TSort::Special,  3, true},
    {EGL_GREEN_SIZE,               0,                  TMatch::AtLeast, TSort::Special,  3, true},
    {EGL_BLUE_SIZE,                0,                  TMatch::AtLeast, TSort::Special,  3, true},
    {EGL_LUMINANCE_SIZE,           0,                  TMatch::AtLeast, TSort::Special,  3, true},
    {EGL_ALPHA_SIZE,               0,                  TMatch::AtLeast, TSort::Special,  3, true},
    {EGL_ALPHA_MASK_SIZE,          0,                  TMatch::AtLeast, TSort::Smaller,  9, true},
    {EGL_BIND_TO_TEXTURE_RGB,      EGL_DONT_CARE,      TMatch::Exact,   TSort::None,     0, true},
    {EGL_BIND_TO_TEXTURE_RGBA,     EGL_DONT_CARE,      TMatch::Exact,   TSort::None,     0, true},
    {EGL_COLOR_BUFFER_TYPE,        EGL_RGB_BUFFER,     TMatch::Exact,   TSort::Special,  2, true},
    {EGL_CONFIG_CAVEAT,            EGL_DONT_CARE,      TMatch::Exact,   TSort::Special,  1, true},
    {EGL_CONFIG_ID,                EGL_DONT_CARE,      TMatch::Special, TSort::Smaller, 11, true},
    {EGL_CONFORMANT,               0,                  TMatch::Mask,    TSort::None,     0, true},
    {EGL_DEPTH_SIZE,               0,                  TMatch::AtLeast, TSort::Smaller,  7, true},
    {EGL_LEVEL,                    0,                  TMatch::Exact,   TSort::None,     0, true},
    {EGL_MATCH_NATIVE_PIXMAP,      EGL_NONE,           TMatch::Special, TSort::None,     0, false},
    {EGL_MAX_PBUFFER_WIDTH,        0,                  TMatch::Ignore,  TSort::None,     0, true},
    {EGL_MAX_PBUFFER_HEIGHT,       0,                  TMatch::Ignore,  TSort::None,     0, true},
    {EGL_MAX_PBUFFER_PIXELS,       0,                  TMatch::Ignore,  TSort::None,     0, true},
    {EGL_MAX_SWAP_INTERVAL,        EGL_DONT_CARE,      TMatch::Exact,   TSort::None,     0, true},
    {EGL_MIN_SWAP_INTERVAL,        EGL_DONT_CARE,      TMatch::Exact,   TSort::None,     0, true},
    {EGL_NATIVE_RENDERABLE,        EGL_DONT_CARE,      TMatch::Exact,   TSort::None,     0, true},
    {EGL_NATIVE_VISUAL_ID,         0,                  TMatch::Ignore,  TSort::None,     0, true},
    {EGL_NATIVE_VISUAL_TYPE,       EGL_DONT_CARE,      TMatch::Exact,   TSort::Special, 10, true},
    {EGL_RENDERABLE_TYPE,          EGL_OPENGL_ES_BIT,  TMatch::Mask,    TSort::None,     0, true},
    {EGL_SAMPLE_BUFFERS,           0,                  TMatch::AtLeast, TSort::Smaller,  5, true},
    {EGL_SAMPLES,                  0,                  TMatch::AtLeast, TSort::Smaller,  6, true},
    {EGL_STENCIL_SIZE,             0,                  TMatch::AtLeast, TSort::Smaller,  8, true},
    {EGL_SURFACE_TYPE,             EGL_WINDOW_BIT,     TMatch::Mask,    TSort::None,     0, true},
    {EGL_TRANSPARENT_TYPE,         EGL_NONE,           TMatch::Exact,   TSort::None,     0, true},
    {EGL_TRANSPARENT_RED_VALUE,    EGL_DONT_CARE,      TMatch::Special, TSort::None,     0, true},
    {EGL_TRANSPARENT_GREEN_VALUE,  EGL_DONT_CARE,      TMatch::Special, TSort::None,     0, true},
    {EGL_TRANSPARENT_BLUE_VALUE,   EGL_DONT_CARE,      TMatch::Special, TSort::None,     0, true},
};
// clang-format on

inline constexpr int kConfigRuleCount = static_cast<int>(std::size(kConfigRules));
inline constexpr int kLastSortPriority = 11;

// Place of the attribute in kConfigRules, -1 when it is not a config attribute.
int RuleIndex(EGLint attribute);

} // namespace qx::gldriver
