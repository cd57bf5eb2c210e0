#include "config_request.h"

#include <algorithm>

namespace qx::gldriver {

namespace {

// Better first: no caveat, then slow, then non-conformant.
int CaveatRank(EGLint caveat) {
    switch (caveat) {
    case EGL_NONE:
        return 0;
    case EGL_SLOW_CONFIG:
        return 1;
    default:
        return 2;
    }
}

int ColorTypeRank(EGLint type) {
    return type == EGL_RGB_BUFFER ? 0 : 1;
}

bool IsTransparentValue(EGLint attribute) {
    return attribute == EGL_TRANSPARENT_RED_VALUE || attribute == EGL_TRANSPARENT_GREEN_VALUE ||
           attribute == EGL_TRANSPARENT_BLUE_VALUE;
}

int Order(EGLint a, EGLint b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

constexpr EGLint kColorComponents[] = {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE,
                                       EGL_LUMINANCE_SIZE};

} // namespace

TConfigRequest::TConfigRequest() {
    for (int i = 0; i < kConfigRuleCount; ++i) {
        Values_[i] = kConfigRules[i].Default;
    }
}

EGLint TConfigRequest::Read(const EGLint* list) {
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        const int index = RuleIndex(pair[0]);
        if (index < 0) {
            return EGL_BAD_ATTRIBUTE;
        }
        Values_[index] = pair[1];
    }
    return EGL_SUCCESS;
}

EGLint TConfigRequest::Value(EGLint attribute) const {
    return Values_[RuleIndex(attribute)];
}

bool TConfigRequest::Selects(const TConfig& config) const {
    // An id names one config; everything else in the list is then ignored.
    const EGLint id = Value(EGL_CONFIG_ID);
    if (id != EGL_DONT_CARE) {
        return config.Id() == id;
    }
    // No config renders into a native pixmap.
    if (Value(EGL_MATCH_NATIVE_PIXMAP) != EGL_NONE) {
        return false;
    }
    for (int i = 0; i < kConfigRuleCount; ++i) {
        if (!SelectsBy(i, config.Values[i])) {
            return false;
        }
    }
    return true;
}

bool TConfigRequest::SelectsBy(int index, EGLint have) const {
    const TConfigRule& rule = kConfigRules[index];
    const EGLint want = Values_[index];
    if (IsTransparentValue(rule.Attribute)) {
        // The transparent colour counts only in a request for transparent configs.
        return want == EGL_DONT_CARE || Value(EGL_TRANSPARENT_TYPE) != EGL_TRANSPARENT_RGB ||
               want == have;
    }
    if (want == EGL_DONT_CARE) {
        return true;
    }
    switch (rule.Match) {
    case TMatch::AtLeast:
        return have >= want;
    case TMatch::Exact:
        return have == want;
    case TMatch::Mask:
        return (have & want) == want;
    case TMatch::Special:
    case TMatch::Ignore:
        return true;
    }
    return true;
}

EGLint TConfigRequest::ColorBits(const TConfig& config) const {
    EGLint bits = 0;
    for (EGLint component : kColorComponents) {
        const EGLint want = Value(component);
        if (want != 0 && want != EGL_DONT_CARE) {
            EGLint have = 0;
            config.Get(component, have);
            bits += have;
        }
    }
    return bits;
}

int TConfigRequest::CompareSpecial(EGLint attribute, const TConfig& a, const TConfig& b) const {
    EGLint va = 0;
    EGLint vb = 0;
    a.Get(attribute, va);
    b.Get(attribute, vb);
    switch (attribute) {
    case EGL_CONFIG_CAVEAT:
        return Order(CaveatRank(va), CaveatRank(vb));
    case EGL_COLOR_BUFFER_TYPE:
        return Order(ColorTypeRank(va), ColorTypeRank(vb));
    case EGL_NATIVE_VISUAL_TYPE:
        return 0; // every config has the same native visual type
    default:
        // The colour components: more requested colour bits first.
        return Order(ColorBits(b), ColorBits(a));
    }
}

int TConfigRequest::Compare(int priority, const TConfig& a, const TConfig& b) const {
    for (int i = 0; i < kConfigRuleCount; ++i) {
        const TConfigRule& rule = kConfigRules[i];
        if (rule.Priority != priority) {
            continue;
        }
        // Rows sharing a priority (the colour components) are compared once together.
        return rule.Sort == TSort::Smaller ? Order(a.Values[i], b.Values[i])
                                           : CompareSpecial(rule.Attribute, a, b);
    }
    return 0;
}

bool TConfigRequest::SortsBefore(const TConfig& a, const TConfig& b) const {
    for (int priority = 1; priority <= kLastSortPriority; ++priority) {
        const int order = Compare(priority, a, b);
        if (order != 0) {
            return order < 0;
        }
    }
    return false;
}

std::vector<const TConfig*> TConfigRequest::Choose(const std::vector<TConfig>& configs) const {
    std::vector<const TConfig*> chosen;
    for (const TConfig& config : configs) {
        if (Selects(config)) {
            chosen.push_back(&config);
        }
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [this](const TConfig* a, const TConfig* b) { return SortsBefore(*a, *b); });
    return chosen;
}

} // namespace qx::gldriver
