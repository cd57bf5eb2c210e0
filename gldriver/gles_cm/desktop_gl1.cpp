/*
 * Expands the same lists that declare the table's members, so each pointer is fetched by its own
 * name and type.
 */
#include "desktop_gl1.h"

#include "desktop_proc.h"

void TDesktopGl1::Load() {
#define QX_GL1_FETCH(name) name = reinterpret_cast<decltype(name)>(qx_gl::DesktopProc(#name));
#define QX_GL1_PASS(ret, name, params, args) QX_GL1_FETCH(name)
#define QX_GL1_DESK(ret, name, params) QX_GL1_FETCH(name)
#include "desktop_only.inc"
#include "gl1_passthrough.inc"
#undef QX_GL1_DESK
#undef QX_GL1_PASS
#undef QX_GL1_FETCH
}
