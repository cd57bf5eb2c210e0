/*
 * Fills each function pointer by its own name, using the same lists that declare the members, so
 * both stay matched.
 */
#include "desktop_gl2.h"

#include "desktop_proc.h"

void TDesktopGl2::Load() {
#define QX_ES2_FETCH(name) name = reinterpret_cast<decltype(name)>(qx_gl::DesktopProc(#name));
#define QX_ES2_PASS(ret, name, params, args) QX_ES2_FETCH(name)
#define QX_ES2_DESK(ret, name, params) QX_ES2_FETCH(name)
#include "desktop_only.inc"
#include "es2_passthrough.inc"
#undef QX_ES2_DESK
#undef QX_ES2_PASS
#undef QX_ES2_FETCH
}
