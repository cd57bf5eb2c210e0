// Rewriting an application's configuration request: at least 5-6-5 colour bits,
// and 24 depth bits wherever any depth buffer is asked for.
#pragma once

#include "egl_types.h"

#include <cstddef>

namespace qx::shim {

// Room of the rewritten list, terminators included.
inline constexpr std::size_t kRewrittenListEntries = 256;

// Returns the list to hand to the vendor: buffer holding the rewritten request, or
// list itself when it names an EGL_CONFIG_ID or would not fit into buffer.
const EGLint* RewriteAttribList(const EGLint* list, EGLint (&buffer)[kRewrittenListEntries]);

} // namespace qx::shim
