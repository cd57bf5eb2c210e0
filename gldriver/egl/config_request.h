// An eglChooseConfig attribute list read against the config rules: which configs it
// selects and in which order they are returned.
#pragma once

#include "config.h"

#include <vector>

namespace qx::gldriver {

class TConfigRequest {
public:
    TConfigRequest();

    // EGL_SUCCESS, or EGL_BAD_ATTRIBUTE for a key that is no config attribute.
    EGLint Read(const EGLint* list);
    bool Selects(const TConfig& config) const;
    bool SortsBefore(const TConfig& a, const TConfig& b) const;

    // The selected configs in sort order.
    std::vector<const TConfig*> Choose(const std::vector<TConfig>& configs) const;

private:
    EGLint Value(EGLint attribute) const;
    bool SelectsBy(int index, EGLint have) const;
    int Compare(int priority, const TConfig& a, const TConfig& b) const;
    int CompareSpecial(EGLint attribute, const TConfig& a, const TConfig& b) const;
    EGLint ColorBits(const TConfig& config) const;

    EGLint Values_[kConfigRuleCount];
};

} // namespace qx::gldriver
