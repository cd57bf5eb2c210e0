#include "window_bounds.h"

namespace {

// How far the client area lies inside the window's rectangle on each side.
RECT FrameInsets(HWND window) {
    RECT outer{};
    RECT client{};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
        return RECT{};
    }
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {client.left - outer.left, client.top - outer.top, outer.right - client.right,
            outer.bottom - client.bottom};
}

// A child's coordinates are its parent's client coordinates; a top-level window's
// (also an owned one) are the screen's.
HWND CoordinateParent(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
}

} // namespace

RECT CeGetWindowBounds(HWND window) {
    RECT client{};
    if (!GetClientRect(window, &client)) {
        return RECT{};
    }
    MapWindowPoints(window, CoordinateParent(window), reinterpret_cast<POINT*>(&client), 2);
    return client;
}

WINDOWPOS CeWindowPosBounds(HWND window, const WINDOWPOS& pos) {
    const RECT insets = FrameInsets(window);
    WINDOWPOS bounds = pos;
    bounds.x += insets.left;
    bounds.y += insets.top;
    bounds.cx -= insets.left + insets.right;
    bounds.cy -= insets.top + insets.bottom;
    return bounds;
}

BOOL CeSetWindowBounds(HWND window, HWND insertAfter, int x, int y, int width, int height,
                       UINT flags) {
    const RECT insets = FrameInsets(window);
    return SetWindowPos(window, insertAfter, x - insets.left, y - insets.top,
                        width + insets.left + insets.right, height + insets.top + insets.bottom,
                        flags);
}
