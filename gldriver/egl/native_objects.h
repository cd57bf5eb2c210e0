// Owners of the desktop objects the driver holds: a hidden window with its DC, a GL
// rendering context, a pbuffer with its DC, and the thread's current GL binding
// kept across a temporary change.
#pragma once

#include "wgl_functions.h"

namespace qx::gldriver {

// A hidden window whose DC can take a pixel format, for work that needs one.
class THelperWindow {
public:
    THelperWindow();
    ~THelperWindow();
    THelperWindow(const THelperWindow&) = delete;
    THelperWindow& operator=(const THelperWindow&) = delete;

    HDC Dc() const { return Dc_; }
    bool SetFormat(int pixelFormat);

private:
    HWND Window_ = nullptr;
    HDC Dc_ = nullptr;
};

class TGlContext {
public:
    explicit TGlContext(HGLRC rc) : Rc_(rc) {}
    ~TGlContext();
    TGlContext(const TGlContext&) = delete;
    TGlContext& operator=(const TGlContext&) = delete;

    HGLRC Get() const { return Rc_; }

private:
    HGLRC Rc_;
};

class TPbuffer {
public:
    TPbuffer(const TWglFunctions& wgl, HPBUFFERARB pbuffer);
    ~TPbuffer();
    TPbuffer(const TPbuffer&) = delete;
    TPbuffer& operator=(const TPbuffer&) = delete;

    HDC Dc() const { return Dc_; }

private:
    const TWglFunctions& Wgl_;
    HPBUFFERARB Pbuffer_;
    HDC Dc_;
};

// A memory DC with a bitmap selected into it for the DC's life.
class TMemoryDc {
public:
    explicit TMemoryDc(HBITMAP bitmap);
    ~TMemoryDc();
    TMemoryDc(const TMemoryDc&) = delete;
    TMemoryDc& operator=(const TMemoryDc&) = delete;

    HDC Dc() const { return Dc_; }

private:
    HDC Dc_;
    HGDIOBJ Previous_ = nullptr;
};

// Restores the calling thread's GL binding when it goes.
class TKeepCurrent {
public:
    TKeepCurrent() : Dc_(wglGetCurrentDC()), Rc_(wglGetCurrentContext()) {}
    ~TKeepCurrent() { wglMakeCurrent(Dc_, Rc_); }
    TKeepCurrent(const TKeepCurrent&) = delete;
    TKeepCurrent& operator=(const TKeepCurrent&) = delete;

private:
    HDC Dc_;
    HGLRC Rc_;
};

// Sets the pixel format of dc unless it has one; false when it has another one.
bool UsePixelFormat(HDC dc, int pixelFormat);

} // namespace qx::gldriver
