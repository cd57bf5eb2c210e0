// What the EGL tests share: a visible window to draw into, the display initialised
// through libEGL.dll, config attributes read back, and the desktop's pixel formats
// as the test reads them itself, and pixels read back from GL or from the window.
#pragma once

#include <EGL/egl.h>
#include <windows.h>

#include <vector>

namespace egl_test {

// A visible top-level window with a client area of the given size.
class TWindow {
public:
    TWindow(int width = 64, int height = 48);
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND Get() const { return Window_; }

private:
    HWND Window_;
};

// The default display, initialised; terminated when the object goes.
class TDisplay {
public:
    TDisplay();
    ~TDisplay();
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    EGLDisplay Get() const { return Display_; }

private:
    EGLDisplay Display_;
};

EGLint Attrib(EGLDisplay display, EGLConfig config, EGLint attribute);
std::vector<EGLConfig> AllConfigs(EGLDisplay display);
std::vector<EGLConfig> Choose(EGLDisplay display, const std::vector<EGLint>& list);

// The pixel formats a window DC offers that draw to a window with OpenGL, RGBA and
// double-buffered, by index.
std::vector<int> WindowFormats(HDC dc);

// The colour of one pixel of the bound framebuffer, 0x00RRGGBB.
unsigned ReadPixel(int x, int y);

// The colour of one pixel of a window's client area, as GDI reads it.
COLORREF WindowPixel(HWND window, int x, int y);

} // namespace egl_test
