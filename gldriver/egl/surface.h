// Drawing surfaces: a window's DC with the config's pixel format, or a pbuffer.
#pragma once

#include "config.h"
#include "native_objects.h"

#include <memory>

namespace qx::gldriver {

class TSurface {
public:
    explicit TSurface(const TConfig& config) : Config(config) {}
    virtual ~TSurface() = default;
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    virtual HDC Dc() const = 0;
    virtual HWND Window() const { return nullptr; }
    virtual EGLint Width() const = 0;
    virtual EGLint Height() const = 0;
    // False when the desktop object behind the surface is gone.
    virtual bool Alive() const { return true; }

    const TConfig Config;
    EGLSurface Handle = EGL_NO_SURFACE;
    DWORD BoundThread = 0; // the thread whose current context draws to it
    EGLint MipmapLevel = 0;
};

class TWindowSurface : public TSurface {
public:
    // dc comes from GetDC(window) and is released by the surface.
    TWindowSurface(const TConfig& config, HWND window, HDC dc)
        : TSurface(config), Window_(window), Dc_(dc) {}
    ~TWindowSurface() override;

    HDC Dc() const override { return Dc_; }
    HWND Window() const override { return Window_; }
    EGLint Width() const override;
    EGLint Height() const override;
    bool Alive() const override;

private:
    HWND Window_;
    HDC Dc_;
};

class TPbufferSurface : public TSurface {
public:
    TPbufferSurface(const TConfig& config, std::unique_ptr<TPbuffer> pbuffer, EGLint width,
                    EGLint height, bool largest)
        : TSurface(config), Pbuffer_(std::move(pbuffer)), Width_(width), Height_(height),
          Largest_(largest) {}

    HDC Dc() const override { return Pbuffer_->Dc(); }
    EGLint Width() const override { return Width_; }
    EGLint Height() const override { return Height_; }
    bool Largest() const { return Largest_; }

private:
    std::unique_ptr<TPbuffer> Pbuffer_;
    EGLint Width_;
    EGLint Height_;
    bool Largest_;
};

} // namespace qx::gldriver
