#include "config.h"

namespace qx::gldriver {

bool TConfig::Get(EGLint attribute, EGLint& value) const {
    const int index = RuleIndex(attribute);
    if (index < 0 || !kConfigRules[index].Queryable) {
        return false;
    }
    value = Values[index];
    return true;
}

void TConfig::Set(EGLint attribute, EGLint value) {
    const int index = RuleIndex(attribute);
    if (index >= 0) {
        Values[index] = value;
    }
}

EGLint TConfig::Id() const {
    EGLint id = 0;
    Get(EGL_CONFIG_ID, id);
    return id;
}

} // namespace qx::gldriver
