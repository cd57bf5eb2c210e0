// A window's bounds as the phone sees them. A top-level window on the phone has no
// frame of its own: its rectangle is its client area. On the desktop a caption and a
// border stand around the client area, so the bounds here are the client area, in the
// coordinates of the window's parent (the screen for a top-level window).
#pragma once

#include <windows.h>

// The client area of the window in its parent's coordinates.
RECT CeGetWindowBounds(HWND window);

// The record (the window's outer rectangle, as WM_WINDOWPOSCHANGED gives it) turned
// into bounds: the frame the window has now is taken off. Flags and handles stay.
WINDOWPOS CeWindowPosBounds(HWND window, const WINDOWPOS& pos);

// SetWindowPos given bounds: the window's frame is put around them.
BOOL CeSetWindowBounds(HWND window, HWND insertAfter, int x, int y, int width, int height,
                       UINT flags);
