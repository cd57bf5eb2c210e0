// The desktop GL 2.0 entry points of one context, fetched when it is first current.
#pragma once

#include <GLES2/gl2.h>

struct TDesktopGl2 {
#define QX_ES2_PASS(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
#define QX_ES2_DESK(ret, name, params) ret(GL_APIENTRY* name) params = nullptr;
#include "desktop_only.inc"
#include "es2_passthrough.inc"
#undef QX_ES2_DESK
#undef QX_ES2_PASS

    // Fetches every entry point with the context current; a missing one stays null.
    void Load();
};
