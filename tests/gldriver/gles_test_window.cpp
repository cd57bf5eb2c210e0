#include "gles_test_window.h"

namespace {

const wchar_t kClass[] = L"QX_GLES_TEST";

// Desktop names the GLES headers lack.
constexpr unsigned kTexture2d = 0x0DE1;
constexpr unsigned kTextureWidth = 0x1000;
constexpr unsigned kTextureHeight = 0x1001;
constexpr unsigned kRgba = 0x1908;
constexpr unsigned kUnsignedByte = 0x1401;

template <class F> F DesktopCall(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"opengl32.dll"), name)));
}

void RegisterOnce() {
    WNDCLASSW wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc); // fails harmlessly when already registered
}

} // namespace

TGlesTestWindow::TGlesTestWindow(int width, int height) {
    RegisterOnce();
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, WS_POPUP, FALSE);
    Window = CreateWindowExW(0, kClass, L"gles test", WS_POPUP | WS_VISIBLE, 0, 0,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (Window == nullptr) {
        return;
    }
    Dc_ = GetDC(Window);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 24;
    const int format = ChoosePixelFormat(Dc_, &pfd);
    if (format == 0 || !SetPixelFormat(Dc_, format, &pfd)) {
        return;
    }
    HGLRC context = wglCreateContext(Dc_);
    if (context != nullptr && wglMakeCurrent(Dc_, context)) {
        Context = context;
    } else if (context != nullptr) {
        wglDeleteContext(context);
    }
}

HGLRC TGlesTestWindow::MakeSecondContext() {
    if (Second == nullptr && Dc_ != nullptr) {
        Second = wglCreateContext(Dc_);
    }
    return Second;
}

TGlesTestWindow::~TGlesTestWindow() {
    wglMakeCurrent(nullptr, nullptr);
    if (Second != nullptr) {
        wglDeleteContext(Second);
    }
    if (Context != nullptr) {
        wglDeleteContext(Context);
    }
    if (Dc_ != nullptr) {
        ReleaseDC(Window, Dc_);
    }
    if (Window != nullptr) {
        DestroyWindow(Window);
    }
}

RDesktopLevel DesktopTextureLevel(int level) {
    using TLevelParameter = void(WINAPI*)(unsigned, int, unsigned, int*);
    using TTexImage = void(WINAPI*)(unsigned, int, unsigned, unsigned, void*);
    const auto parameter = DesktopCall<TLevelParameter>("glGetTexLevelParameteriv");
    const auto image = DesktopCall<TTexImage>("glGetTexImage");
    RDesktopLevel out;
    if (parameter == nullptr || image == nullptr) {
        return out;
    }
    parameter(kTexture2d, level, kTextureWidth, &out.Width);
    parameter(kTexture2d, level, kTextureHeight, &out.Height);
    if (out.Width > 0 && out.Height > 0) {
        out.Rgba.resize(static_cast<std::size_t>(out.Width) * out.Height);
        image(kTexture2d, level, kRgba, kUnsignedByte, out.Rgba.data());
    }
    return out;
}
