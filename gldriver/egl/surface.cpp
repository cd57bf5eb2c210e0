/*
 * Answers a window surface's size and liveness by asking Windows at each call, so a resized or
 * closed window shows at once.
 */
#include "surface.h"

namespace qx::gldriver {

TWindowSurface::~TWindowSurface() {
    ReleaseDC(Window_, Dc_);
}

EGLint TWindowSurface::Width() const {
    RECT client = {};
    // If this fails, the zeroed rectangle gives a width of 0.
    GetClientRect(Window_, &client);
    return client.right - client.left;
}

EGLint TWindowSurface::Height() const {
    RECT client = {};
    GetClientRect(Window_, &client);
    return client.bottom - client.top;
}

bool TWindowSurface::Alive() const {
    return IsWindow(Window_) != FALSE;
}

} // namespace qx::gldriver
