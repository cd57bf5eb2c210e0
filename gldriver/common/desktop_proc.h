// Desktop OpenGL entry points by name, for the context current on the calling thread.
#pragma once

namespace qx_gl {

// The context's extension or core entry point, else opengl32's own export; null when
// neither has it.
void* DesktopProc(const char* name);

} // namespace qx_gl
