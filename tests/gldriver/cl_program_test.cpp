// A Common-Lite program as a phone runs one: linked against libgles_cl.dll alone, EGL
// and fixed-point GL through it, in the phone layout with the shim installed. It draws a
// triangle in a known colour, checked in read-back pixels, and the shim records it; it
// draws a sprite with draw texture, whose entry points it asks eglGetProcAddress for.
#include "pe_image.h"
#include "settings_key.h"
#include "surface_pixels.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Side of the window, the viewport and the projection volume alike, which makes one drawing unit
// one pixel.
constexpr int kSize = 64;
// 1.0 in 16.16 fixed point; a coordinate of 8 is 8 * kOne = 0x80000.
constexpr GLfixed kOne = 0x10000;

class TClWindow {
public:
    TClWindow() {
        WNDCLASSW wc = {};
        // Gives the window a device context of its own for its whole life.
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QX_CL_TEST";
        // The class is never unregistered. When both drawing tests run in one process, the second
        // registration fails because the name exists, and the window is created from the first
        // one; hence the result is not checked.
        RegisterClassW(&wc);
        // A popup has no frame or caption, so the client area is the full kSize by kSize that the
        // pixel checks count on.
        Handle = CreateWindowExW(0, wc.lpszClassName, L"cl test", WS_POPUP | WS_VISIBLE, 0, 0,
                                 kSize, kSize, nullptr, nullptr, wc.hInstance, nullptr);
    }
    TClWindow(const TClWindow&) = delete;
    TClWindow& operator=(const TClWindow&) = delete;
    ~TClWindow() {
        if (Handle != nullptr) {
            DestroyWindow(Handle);
        }
    }
    HWND Handle = nullptr;
};

// EGL objects of the program, released in reverse order on every path.
class TClEgl {
public:
    TClEgl() = default;
    TClEgl(const TClEgl&) = delete;
    TClEgl& operator=(const TClEgl&) = delete;
    ~TClEgl() {
        if (Display == EGL_NO_DISPLAY) {
            return;
        }
        // Nothing may stay current while it is destroyed: EGL would only mark a current context or
        // surface for deletion and keep it alive.
        eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (Context != EGL_NO_CONTEXT) {
            eglDestroyContext(Display, Context);
        }
        if (Surface != EGL_NO_SURFACE) {
            eglDestroySurface(Display, Surface);
        }
        eglTerminate(Display);
    }
    // The initial values mean "not created". StartEgl fills the members in as it goes, so after a
    // failure half way the destructor releases just what was reached.
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;
};

// Initialises EGL and makes a window surface and a context current, as a program does.
void StartEgl(const TClWindow& window, TClEgl& egl) {
    // A failed ASSERT leaves only this function, not the test that called it, which is why callers
    // look at HasFatalFailure before drawing.
    ASSERT_NE(window.Handle, nullptr);
    egl.Display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    ASSERT_NE(egl.Display, EGL_NO_DISPLAY);
    EGLint major = 0, minor = 0;
    ASSERT_TRUE(eglInitialize(egl.Display, &major, &minor));
    // Folds the version into one number: major 1 and minor 4 give 14.
    EXPECT_EQ(major * 10 + minor, 14);
    // The colour sizes are minimums, so a deeper configuration such as 8 bits per channel may be
    // returned too.
    const EGLint request[] = {EGL_RED_SIZE,  5, EGL_GREEN_SIZE,   6,
                              EGL_BLUE_SIZE, 5, EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
                              EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    ASSERT_TRUE(eglChooseConfig(egl.Display, request, &config, 1, &count));
    // eglChooseConfig succeeds even when nothing matches and then reports a count of 0, so its
    // result alone does not prove there is a configuration.
    ASSERT_EQ(count, 1);
    egl.Surface = eglCreateWindowSurface(egl.Display, config, window.Handle, nullptr);
    ASSERT_NE(egl.Surface, EGL_NO_SURFACE) << std::hex << eglGetError();
    egl.Context = eglCreateContext(egl.Display, config, EGL_NO_CONTEXT, nullptr);
    ASSERT_NE(egl.Context, EGL_NO_CONTEXT) << std::hex << eglGetError();
    ASSERT_TRUE(eglMakeCurrent(egl.Display, egl.Surface, egl.Surface, egl.Context));
    EXPECT_EQ(eglGetCurrentContext(), egl.Context);
}

TEST(ClProgram, DrawsAFixedPointTriangleThroughTheForwarderAndIsRecorded) {
    // Has to come before StartEgl, whose eglChooseConfig call writes the record. With the key
    // gone, the mode read at the end stems from this run.
    settings_key::Delete();
    // Declared before the EGL objects so that it is destroyed after them; the surface is released
    // while its window still exists.
    TClWindow window;
    TClEgl egl;
    StartEgl(window, egl);
    if (HasFatalFailure()) {
        return;
    }

    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Multiplies the current matrix, hence the identity loaded first. It maps 0 to 64 onto the 64
    // pixel viewport with the origin at the bottom left.
    glOrthox(0, kSize * kOne, 0, kSize * kOne, -kOne, kOne);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColorx(0, 0, 0, kOne);
    glClear(GL_COLOR_BUFFER_BIT);
    // A right triangle: corner at (8, 8), legs of 48 along x and y.
    const GLfixed triangle[] = {8 * kOne, 8 * kOne, 56 * kOne, 8 * kOne, 8 * kOne, 56 * kOne};
    glColor4x(0, kOne, 0, kOne);
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL keeps the pointer and reads the array at the draw call, so the array must live until
    // then. Two components per vertex, tightly packed.
    glVertexPointer(2, GL_FIXED, 0, triangle);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const std::string green = "FF00FF00", black = "FF000000";
    // The long side is the line x + y = 64: (16, 16) sums to 32 and (30, 24) to 54, both inside,
    // while (48, 48) sums to 96. The pixels are read before the swap, after which the back
    // buffer's content is undefined.
    EXPECT_EQ(Hex(Pixel(16, 16)), green) << "inside, near the corner";
    EXPECT_EQ(Hex(Pixel(30, 24)), green) << "inside";
    EXPECT_EQ(Hex(Pixel(48, 48)), black) << "beyond the long side";
    EXPECT_EQ(Hex(Pixel(4, 30)), black) << "left of the triangle";
    EXPECT_TRUE(eglSwapBuffers(egl.Display, egl.Surface));

    std::int32_t mode = -1;
    EXPECT_TRUE(settings_key::GetDword(settings_key::ThisProgramPath(), mode))
        << "the shim records the program at its first eglChooseConfig";
    EXPECT_EQ(mode, 1) << "with the built-in default mode";
}

// File name of the module that contains an address. For null or an address in no module the path
// stays empty, find_last_of gives npos, npos + 1 wraps to 0 and the result is an empty string.
std::wstring ModuleOf(const void* address) {
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH] = L"";
    if (address != nullptr && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                 static_cast<LPCWSTR>(address), &module)) {
        GetModuleFileNameW(module, path, MAX_PATH);
    }
    const std::wstring full = path;
    return full.substr(full.find_last_of(L'\\') + 1);
}

TEST(ClProgram, DrawsASpriteWithDrawTextureFoundThroughEglGetProcAddress) {
    TClWindow window;
    TClEgl egl;
    StartEgl(window, egl);
    if (HasFatalFailure()) {
        return;
    }
    for (const char* name :
         {"glDrawTexsOES", "glDrawTexiOES", "glDrawTexxOES", "glDrawTexfOES", "glDrawTexsvOES",
          "glDrawTexivOES", "glDrawTexxvOES", "glDrawTexfvOES"}) {
        SCOPED_TRACE(name);
        const auto address = reinterpret_cast<const void*>(eglGetProcAddress(name));
        EXPECT_EQ(ModuleOf(address), L"libgles_cm.dll");
    }
    const auto drawTex = reinterpret_cast<PFNGLDRAWTEXXOESPROC>(eglGetProcAddress("glDrawTexxOES"));
    ASSERT_NE(drawTex, nullptr);

    // A 2 x 2 texture: red, green / blue, white; the sprite is its right column.
    const GLubyte texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Only level 0 is uploaded, and the default minification filter wants mipmaps, so without this
    // the texture would be incomplete. Nearest sampling also keeps the texel colours unmixed.
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Left, bottom, width and height in texels: column 1, from row 0, 1 wide and 2 high.
    const GLfixed crop[] = {kOne, 0, kOne, 2 * kOne};
    glTexParameterxv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop);
    glEnable(GL_TEXTURE_2D);
    glViewport(0, 0, kSize, kSize);
    glClearColorx(0, 0, 0, kOne);
    glClear(GL_COLOR_BUFFER_BIT);
    // Draw texture takes window coordinates and ignores the matrices, so no projection is set. The
    // sprite covers x 8 to 24 and y 8 to 40; each texel is 16 pixels high, so y = 12 falls in the
    // lower one and y = 36 in the upper.
    drawTex(8 * kOne, 8 * kOne, 0, 16 * kOne, 32 * kOne);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Hex(Pixel(12, 12)), "FF00FF00") << "green, the bottom right texel";
    EXPECT_EQ(Hex(Pixel(20, 36)), "FFFFFFFF") << "white, the top right texel";
    EXPECT_EQ(Hex(Pixel(26, 12)), "FF000000") << "right of the sprite";
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
}

TEST(ClProgram, ImportsOnlyTheCommonLiteLibrary) {
    TPeImage image;
    ASSERT_TRUE(image.Load(settings_key::ThisProgramPath()));
    bool cl = false;
    // Taken by value because the name is lowered in place; the case of DLL names in an import
    // table is not significant.
    for (std::string dll : image.ImportedDlls()) {
        std::transform(dll.begin(), dll.end(), dll.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        SCOPED_TRACE(dll);
        cl = cl || dll == "libgles_cl.dll";
        EXPECT_NE(dll, "libegl.dll");
        EXPECT_NE(dll, "libgles_cm.dll");
        EXPECT_NE(dll, "opengl32.dll");
    }
    // Without this an empty import list would pass, since the checks in the loop only rule names
    // out.
    EXPECT_TRUE(cl);
}

} // namespace
