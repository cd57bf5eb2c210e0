#include "config_rules.h"

namespace qx::gldriver {

int RuleIndex(EGLint attribute) {
    for (int i = 0; i < kConfigRuleCount; ++i) {
        if (kConfigRules[i].Attribute == attribute) {
            return i;
        }
    }
    return -1;
}

} // namespace qx::gldriver
