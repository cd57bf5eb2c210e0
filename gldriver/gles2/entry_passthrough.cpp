// Entry points the desktop has with the same meaning and signature.
#include "gles2_context.h"

#define QX_ES2_PASS(ret, name, params, args)                                                       \
    extern "C" ret GL_APIENTRY name params {                                                       \
        const TDesktopGl2& gl = CurrentGl2();                                                      \
        return gl.name != nullptr ? gl.name args : ret();                                          \
    }
#include "es2_passthrough.inc"
#undef QX_ES2_PASS
