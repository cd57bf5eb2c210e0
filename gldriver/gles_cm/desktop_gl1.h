// The desktop GL 1.x entry points of one context that the Common profile is built on.
#pragma once

#include <GLES/gl.h>

struct TDesktopGl1 {
#define QX_GL1_PASS(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
#define QX_GL1_DESK(ret, name, params) ret(GL_APIENTRY* name) params = nullptr;
#include "desktop_only.inc"
#include "gl1_passthrough.inc"
#undef QX_GL1_DESK
#undef QX_GL1_PASS

    // Fetches every entry point with the context current; a missing one stays null.
    void Load();
};
