/*
 * Creates and releases the window, GL and GDI objects the driver works with. Each owner acquires
 * or takes over its object in the constructor and gives it back in the destructor, undoing the
 * steps in reverse. A failed acquisition in the helper window or memory DC leaves a null handle
 * that the destructor skips.
 */
#include "native_objects.h"

namespace qx::gldriver {

namespace {

constexpr wchar_t kHelperClass[] = L"QuessorGlDriverHelper";

// Finds the module by an address inside it, which is right for a DLL as well as a program. The
// reference count is left unchanged, so there is nothing to free.
HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// Registered once per process; a second registration fails harmlessly.
void RegisterHelperClass() {
    WNDCLASSW type = {};
    // The window keeps one DC of its own for life, and with it the pixel format set there.
    type.style = CS_OWNDC;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = ThisModule();
    type.lpszClassName = kHelperClass;
    RegisterClassW(&type);
}

} // namespace

THelperWindow::THelperWindow() {
    RegisterHelperClass();
    Window_ = CreateWindowExW(0, kHelperClass, L"", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                              ThisModule(), nullptr);
    if (Window_ != nullptr) {
        Dc_ = GetDC(Window_);
    }
}

THelperWindow::~THelperWindow() {
    if (Dc_ != nullptr) {
        // The DC goes back while its window still exists.
        ReleaseDC(Window_, Dc_);
    }
    if (Window_ != nullptr) {
        DestroyWindow(Window_);
    }
}

bool THelperWindow::SetFormat(int pixelFormat) {
    return Dc_ != nullptr && UsePixelFormat(Dc_, pixelFormat);
}

TGlContext::~TGlContext() {
    if (Rc_ != nullptr) {
        // Unbinds only if this very context is current here; another context's binding is left as
        // it is.
        if (wglGetCurrentContext() == Rc_) {
            wglMakeCurrent(nullptr, nullptr);
        }
        wglDeleteContext(Rc_);
    }
}

// Only a reference to wgl is kept, so the function table must outlive the pbuffer.
TPbuffer::TPbuffer(const TWglFunctions& wgl, HPBUFFERARB pbuffer)
    : Wgl_(wgl), Pbuffer_(pbuffer), Dc_(wgl.GetPbufferDc(pbuffer)) {}

TPbuffer::~TPbuffer() {
    if (Dc_ != nullptr) {
        Wgl_.ReleasePbufferDc(Pbuffer_, Dc_);
    }
    Wgl_.DestroyPbuffer(Pbuffer_);
}

TMemoryDc::TMemoryDc(HBITMAP bitmap) : Dc_(CreateCompatibleDC(nullptr)) {
    if (Dc_ != nullptr) {
        Previous_ = SelectObject(Dc_, bitmap);
    }
}

TMemoryDc::~TMemoryDc() {
    if (Dc_ != nullptr) {
        // A bitmap selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(Dc_, Previous_);
        DeleteDC(Dc_);
    }
}

bool UsePixelFormat(HDC dc, int pixelFormat) {
    const int current = GetPixelFormat(dc);
    // Windows lets a window's pixel format be set only once, so an existing one is compared and
    // not replaced: with 7 set, asking for 7 succeeds and 9 fails.
    if (current != 0) {
        return current == pixelFormat;
    }
    PIXELFORMATDESCRIPTOR format = {};
    return DescribePixelFormat(dc, pixelFormat, sizeof(format), &format) != 0 &&
           SetPixelFormat(dc, pixelFormat, &format) != FALSE;
}

} // namespace qx::gldriver
