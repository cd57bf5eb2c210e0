// libgles_cm.dll double: every CM-profile name, each answering with its own identity.
#include "double_log.h"

#include <cstdint>

#define QX_DOUBLE_FUNCTION(name, place)                                                            \
    extern "C" __declspec(dllexport) std::intptr_t name() {                                        \
        return kGlesCmIdBase + place;                                                              \
    }
#include "gles_cm_functions.inc"
