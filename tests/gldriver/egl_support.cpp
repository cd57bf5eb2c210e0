/*
 * Supplies what the EGL tests build on: scoped owners for a window and for the default display,
 * and helpers that read configs, pixel formats and pixels. Where calls are checked, it is by gtest
 * expectations that do not stop the test, which goes on with whatever came back. The config
 * helpers need a display already initialised, as TDisplay's constructor leaves it, and ReadPixel
 * needs a current context.
 */
#include "egl_support.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace egl_test {

namespace {

constexpr wchar_t kClass[] = L"EglTestWindow";

// Runs for each TWindow. After the first, RegisterClassW fails because the class exists; the
// result is ignored and the first registration serves them all.
void RegisterClassOnce() {
    WNDCLASSW type = {};
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kClass;
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassW(&type);
}

} // namespace

TWindow::TWindow(int width, int height) {
    RegisterClassOnce();
    // No frame: a framed window may not be as small as asked.
    Window_ = CreateWindowW(kClass, L"egl test", WS_POPUP | WS_VISIBLE, 10, 10, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(Window_, nullptr);
    UpdateWindow(Window_);
}

TWindow::~TWindow() {
    DestroyWindow(Window_);
}

TDisplay::TDisplay() : Display_(eglGetDisplay(EGL_DEFAULT_DISPLAY)) {
    EXPECT_NE(Display_, EGL_NO_DISPLAY);
    EXPECT_TRUE(eglInitialize(Display_, nullptr, nullptr));
}

TDisplay::~TDisplay() {
    // Releases what this thread has current, so that eglTerminate can free it.
    eglMakeCurrent(Display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(Display_);
}

EGLint Attrib(EGLDisplay display, EGLConfig config, EGLint attribute) {
    // A failed query leaves this value, which then fails the caller's comparison too.
    EGLint value = -12345;
    EXPECT_TRUE(eglGetConfigAttrib(display, config, attribute, &value)) << std::hex << attribute;
    return value;
}

std::vector<EGLConfig> AllConfigs(EGLDisplay display) {
    EGLint count = 0;
    // Without an array the call only counts; the second call fills, and the resize follows the
    // count it wrote.
    EXPECT_TRUE(eglGetConfigs(display, nullptr, 0, &count));
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    EXPECT_TRUE(eglGetConfigs(display, configs.data(), count, &count));
    configs.resize(static_cast<std::size_t>(count));
    return configs;
}

std::vector<EGLConfig> Choose(EGLDisplay display, const std::vector<EGLint>& list) {
    EGLint count = 0;
    EXPECT_TRUE(eglChooseConfig(display, list.data(), nullptr, 0, &count));
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    EXPECT_TRUE(eglChooseConfig(display, list.data(), configs.data(), count, &count));
    configs.resize(static_cast<std::size_t>(count));
    return configs;
}

std::vector<int> WindowFormats(HDC dc) {
    constexpr DWORD wanted = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    std::vector<int> formats;
    // Returns the highest format index, and indices start at 1; on failure it is 0 and the loop
    // does not run.
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    for (int i = 1; i <= count; ++i) {
        PIXELFORMATDESCRIPTOR format = {};
        DescribePixelFormat(dc, i, sizeof(format), &format);
        if ((format.dwFlags & wanted) == wanted && format.iPixelType == PFD_TYPE_RGBA) {
            formats.push_back(i);
        }
    }
    return formats;
}

unsigned ReadPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (unsigned{rgba[0]} << 16) | (unsigned{rgba[1]} << 8) | unsigned{rgba[2]};
}

COLORREF WindowPixel(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

} // namespace egl_test
