// Scope guards for the GDI objects, DCs and local blocks the library uses for a while.
#pragma once

#include <windows.h>

// A memory DC compatible with the screen, deleted on scope exit.
class TMemoryDC {
public:
    TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
    ~TMemoryDC() {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// The screen DC, released on scope exit.
class TScreenDC {
public:
    TScreenDC() : dc_(GetDC(nullptr)) {}
    ~TScreenDC() {
        if (dc_ != nullptr) {
            ReleaseDC(nullptr, dc_);
        }
    }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// An object selected into a DC; the previous one goes back on scope exit.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ obj) : dc_(dc), previous_(SelectObject(dc, obj)) {}
    ~TSelection() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            SelectObject(dc_, previous_);
        }
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A GDI object deleted on scope exit unless released.
template <class H> class TGdiObject {
public:
    explicit TGdiObject(H obj = nullptr) : obj_(obj) {}
    ~TGdiObject() { reset(); }
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    H get() const { return obj_; }
    // Deletes the object held and holds the new one.
    void reset(H obj = nullptr) {
        if (obj_ != nullptr) {
            DeleteObject(obj_);
        }
        obj_ = obj;
    }
    H release() {
        H obj = obj_;
        obj_ = nullptr;
        return obj;
    }

private:
    H obj_;
};

// A LocalAlloc block freed on scope exit unless released.
template <class T> class TLocalBlock {
public:
    explicit TLocalBlock(SIZE_T bytes) : p_(static_cast<T*>(LocalAlloc(LPTR, bytes))) {}
    ~TLocalBlock() {
        if (p_ != nullptr) {
            LocalFree(p_);
        }
    }
    TLocalBlock(const TLocalBlock&) = delete;
    TLocalBlock& operator=(const TLocalBlock&) = delete;
    T* get() const { return p_; }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

private:
    T* p_;
};
