// One EGL config: the value of every config attribute, and the desktop pixel format
// it stands for.
#pragma once

#include "config_rules.h"

namespace qx::gldriver {

struct TConfig {
    EGLint Values[kConfigRuleCount] = {};
    int PixelFormat = 0;

    // False for an attribute that is not a config attribute.
    bool Get(EGLint attribute, EGLint& value) const;
    void Set(EGLint attribute, EGLint value);
    EGLint Id() const;
};

} // namespace qx::gldriver
