// The Khronos EGL declarations; this library defines them, so the build gives them
// no import attribute (EGLAPI is empty).
#pragma once

#include <EGL/egl.h>
