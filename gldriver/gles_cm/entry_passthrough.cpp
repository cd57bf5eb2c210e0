// Entry points the desktop has with the same meaning and signature.
#include "gles1_context.h"

#define QX_GL1_PASS(ret, name, params, args)                                                       \
    extern "C" ret GL_APIENTRY name params {                                                       \
        const TDesktopGl1& gl = CurrentGles1().Gl;                                                 \
        return gl.name != nullptr ? gl.name args : ret();                                          \
    }
#include "gl1_passthrough.inc"
#undef QX_GL1_PASS
