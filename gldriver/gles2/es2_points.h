// Points as ES 2 draws them: every point is as wide as its gl_PointSize and runs
// gl_PointCoord across itself. The desktop's context does so only with its program point
// size and point sprite switches on, which no ES 2 program knows of; and the desktop's
// point state is none of ES 2's, so its names are refused as ES 2 refuses them.
#pragma once

#include "gles2_context.h"

namespace qx_points {

// True for a capability or state name of the desktop's points that ES 2 lacks.
bool IsDesktopOnly(GLenum name);

// Switches the context's desktop points to ES 2's; later calls do nothing.
void UseEs2Points(TGles2Context& context);

} // namespace qx_points
