// EGL configs made from the desktop's pixel formats: the RGBA, double-buffered ones
// that draw to a window with OpenGL, in pixel format order.
#pragma once

#include "config.h"
#include "wgl_functions.h"

#include <vector>

namespace qx::gldriver {

std::vector<TConfig> ConfigsFromPixelFormats(HDC dc, const TWglFunctions& wgl);

} // namespace qx::gldriver
