// EGL declarations from the Khronos headers. The shim itself defines six EGL
// functions, so its own sources build with EGLAPI empty (see CMakeLists.txt); every
// other includer sees the prototypes as imports.
#pragma once

#include <EGL/egl.h>
