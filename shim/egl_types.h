// The few EGL declarations the shim needs, written from the EGL ABI: 32-bit
// integers and booleans, opaque handles, and the attribute names it reads.
#pragma once

#include <cstdint>

using EGLint = std::int32_t;
using EGLBoolean = unsigned int;
using EGLDisplay = void*;
using EGLConfig = void*;
using EGLSurface = void*;
using EGLNativeWindowType = void*;

#define EGLAPIENTRY __stdcall

// Importing from the shim by plain name: its import library comes from its module
// definition, which has no 32-bit __stdcall decorations (eglSwapBuffers@8).
#define QX_PLAIN_IMPORT(name) __asm__(#name)

inline constexpr EGLBoolean EGL_FALSE = 0;
inline constexpr EGLBoolean EGL_TRUE = 1;
inline constexpr EGLSurface EGL_NO_SURFACE = nullptr;

inline constexpr EGLint EGL_DONT_CARE = -1;
inline constexpr EGLint EGL_BLUE_SIZE = 0x3022;
inline constexpr EGLint EGL_GREEN_SIZE = 0x3023;
inline constexpr EGLint EGL_RED_SIZE = 0x3024;
inline constexpr EGLint EGL_DEPTH_SIZE = 0x3025;
inline constexpr EGLint EGL_CONFIG_ID = 0x3028;
inline constexpr EGLint EGL_NONE = 0x3038;
