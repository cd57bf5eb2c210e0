// A shown window with a desktop GL context current on it, made with WGL directly, for
// driving a GLES library without EGL.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class TGlesTestWindow {
public:
    TGlesTestWindow(int width, int height);
    TGlesTestWindow(const TGlesTestWindow&) = delete;
    TGlesTestWindow& operator=(const TGlesTestWindow&) = delete;
    ~TGlesTestWindow();

    // True when the window, its pixel format and the current context are there.
    bool Ready() const { return Context != nullptr; }
    HDC Dc() const { return Dc_; }
    HGLRC Current() const { return Context; }
    // Another context on the same window, owned by this object.
    HGLRC MakeSecondContext();
    void MakeCurrent(HGLRC context) const { wglMakeCurrent(Dc_, context); }

private:
    HWND Window = nullptr;
    HDC Dc_ = nullptr;
    HGLRC Context = nullptr;
    HGLRC Second = nullptr;
};

// A level of the texture bound to GL_TEXTURE_2D as the desktop holds it, read with the
// desktop's own calls: its size and its texels as RGBA bytes (0xAABBGGRR).
struct RDesktopLevel {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Rgba;
};
RDesktopLevel DesktopTextureLevel(int level);
