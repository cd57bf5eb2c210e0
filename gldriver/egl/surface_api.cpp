// Entry points for surfaces: window surfaces, pbuffers, their queries and swaps.
#include "driver.h"

using namespace qx::gldriver;

namespace {

// Tests one bit of the config's surface type mask. The mask starts at 0, so a Get that leaves it
// untouched counts as supporting no surface type.
bool HasSurfaceType(const TConfig& config, EGLint bit) {
    EGLint types = 0;
    config.Get(EGL_SURFACE_TYPE, types);
    return (types & bit) != 0;
}

// The window surface attributes; each may take only the values a double-buffered
// desktop window has.
EGLint ReadWindowAttributes(const EGLint* list) {
    // The list is name and value pairs ended by EGL_NONE, hence the step of two. A null list
    // counts as empty and succeeds.
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        switch (pair[0]) {
        case EGL_RENDER_BUFFER:
            // Either value passes and neither is kept: SurfaceAttribute answers EGL_BACK_BUFFER
            // whatever was asked for here.
            if (pair[1] != EGL_BACK_BUFFER && pair[1] != EGL_SINGLE_BUFFER) {
                return EGL_BAD_ATTRIBUTE;
            }
            break;
        case EGL_VG_COLORSPACE:
        case EGL_VG_ALPHA_FORMAT:
            break;
        default:
            return EGL_BAD_ATTRIBUTE;
        }
    }
    return EGL_SUCCESS;
}

// What a pbuffer attribute list asked for. The defaults stand for attributes the list leaves out,
// so an empty list asks for a pbuffer of 0 by 0.
struct TPbufferRequest {
    EGLint Width = 0;
    EGLint Height = 0;
    bool Largest = false;
    bool Texture = false;
};

// Fills request pair by pair and stops at the first unknown name, with the earlier pairs already
// written, so callers must drop the request on failure. A repeated size overwrites the one before
// it.
EGLint ReadPbufferAttributes(const EGLint* list, TPbufferRequest& request) {
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        switch (pair[0]) {
        case EGL_WIDTH:
            request.Width = pair[1];
            break;
        case EGL_HEIGHT:
            request.Height = pair[1];
            break;
        case EGL_LARGEST_PBUFFER:
            request.Largest = pair[1] != EGL_FALSE;
            break;
        case EGL_TEXTURE_FORMAT:
        case EGL_TEXTURE_TARGET:
            // Sticky on purpose of the two names sharing one flag: a format or a target other than
            // EGL_NO_TEXTURE sets it, and a later EGL_NO_TEXTURE does not clear it.
            request.Texture = request.Texture || pair[1] != EGL_NO_TEXTURE;
            break;
        case EGL_MIPMAP_TEXTURE:
        case EGL_VG_COLORSPACE:
        case EGL_VG_ALPHA_FORMAT:
            break;
        default:
            return EGL_BAD_ATTRIBUTE;
        }
    }
    // Signs are checked only after the whole list is read, so the last value counts: a width of -1
    // followed by a width of 4 passes. Zero is a valid size.
    return request.Width < 0 || request.Height < 0 ? EGL_BAD_PARAMETER : EGL_SUCCESS;
}

// Puts the surface in the display's table and writes the resulting handle back into it. The
// reference is taken first because the move empties the pointer. Finish in thread_api.cpp later
// uses the stored handle to see whether a current surface is still in the table.
EGLSurface Keep(TDisplay& display, std::shared_ptr<TSurface> surface) {
    TSurface& kept = *surface;
    kept.Handle = MakeHandle<EGLSurface>(display.Surfaces.Add(std::move(surface)));
    return kept.Handle;
}

// The attributes eglQuerySurface answers; false for any other.
bool SurfaceAttribute(const TSurface& surface, EGLint attribute, EGLint& value) {
    switch (attribute) {
    case EGL_CONFIG_ID:
        value = surface.Config.Id();
        return true;
    case EGL_WIDTH:
        value = surface.Width();
        return true;
    case EGL_HEIGHT:
        value = surface.Height();
        return true;
    case EGL_LARGEST_PBUFFER:
        // For a surface that is not a pbuffer the attribute is still known, so the result is true,
        // but value is left as it was. This is why eglQuerySurface loads its answer from the
        // caller's variable first.
        if (const auto* pbuffer = dynamic_cast<const TPbufferSurface*>(&surface)) {
            value = pbuffer->Largest() ? EGL_TRUE : EGL_FALSE;
        }
        return true;
    case EGL_TEXTURE_FORMAT:
    case EGL_TEXTURE_TARGET:
        // A constant, since eglCreatePbufferSurface refuses a request for a texture and the window
        // attributes do not accept one.
        value = EGL_NO_TEXTURE;
        return true;
    case EGL_MIPMAP_TEXTURE:
        value = EGL_FALSE;
        return true;
    case EGL_MIPMAP_LEVEL:
        value = surface.MipmapLevel;
        return true;
    case EGL_RENDER_BUFFER:
        value = EGL_BACK_BUFFER;
        return true;
    case EGL_SWAP_BEHAVIOR:
        value = EGL_BUFFER_DESTROYED;
        return true;
    case EGL_MULTISAMPLE_RESOLVE:
        value = EGL_MULTISAMPLE_RESOLVE_DEFAULT;
        return true;
    case EGL_HORIZONTAL_RESOLUTION:
    case EGL_VERTICAL_RESOLUTION:
    case EGL_PIXEL_ASPECT_RATIO:
        value = EGL_UNKNOWN;
        return true;
    case EGL_VG_ALPHA_FORMAT:
        value = EGL_VG_ALPHA_FORMAT_NONPRE;
        return true;
    case EGL_VG_COLORSPACE:
        value = EGL_VG_COLORSPACE_sRGB;
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" {

EGLSurface EGLAPIENTRY eglCreateWindowSurface(EGLDisplay dpy, EGLConfig config,
                                              EGLNativeWindowType window, const EGLint* list) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    // The config is looked up only on a display that was found, so one null test covers both
    // lookups.
    const TConfig* found = display != nullptr ? call.Config(*display, config) : nullptr;
    if (found == nullptr) {
        return EGL_NO_SURFACE;
    }
    if (window == nullptr || !IsWindow(window)) {
        call.Fail(EGL_BAD_NATIVE_WINDOW);
        return EGL_NO_SURFACE;
    }
    const EGLint read = ReadWindowAttributes(list);
    // Both checks share one exit, and a bad attribute list takes precedence over a config that
    // cannot draw to windows.
    if (read != EGL_SUCCESS || !HasSurfaceType(*found, EGL_WINDOW_BIT)) {
        call.Fail(read != EGL_SUCCESS ? read : EGL_BAD_MATCH);
        return EGL_NO_SURFACE;
    }
    // A window may back only one surface in this display's table. Pbuffers never match, because
    // their Window() is null and window has been checked not to be.
    if (display->Surfaces.Any([window](const TSurface& s) { return s.Window() == window; })) {
        call.Fail(EGL_BAD_ALLOC);
        return EGL_NO_SURFACE;
    }
    // The surface receives the device context before it is tested, so a failed GetDC shows up as a
    // null Dc() just below.
    auto surface = std::make_shared<TWindowSurface>(*found, window, GetDC(window));
    // A window takes one pixel format for its life.
    if (surface->Dc() == nullptr || !UsePixelFormat(surface->Dc(), found->PixelFormat)) {
        call.Fail(EGL_BAD_MATCH);
        return EGL_NO_SURFACE;
    }
    call.Succeed();
    return Keep(*display, std::move(surface));
}

EGLSurface EGLAPIENTRY eglCreatePbufferSurface(EGLDisplay dpy, EGLConfig config,
                                               const EGLint* list) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const TConfig* found = display != nullptr ? call.Config(*display, config) : nullptr;
    if (found == nullptr) {
        return EGL_NO_SURFACE;
    }
    TPbufferRequest request;
    const EGLint read = ReadPbufferAttributes(list, request);
    if (read != EGL_SUCCESS) {
        call.Fail(read);
        return EGL_NO_SURFACE;
    }
    // No config binds to textures; without desktop pbuffers no config has the bit.
    if (request.Texture || !HasSurfaceType(*found, EGL_PBUFFER_BIT)) {
        call.Fail(EGL_BAD_MATCH);
        return EGL_NO_SURFACE;
    }
    const TWglFunctions& wgl = call.Driver.Wgl;
    // Attribute pairs ended by 0. With the flag set, WGL may return a smaller pbuffer when the
    // asked size is not available, instead of failing.
    const int largest[] = {WGL_PBUFFER_LARGEST_ARB, request.Largest ? 1 : 0, 0};
    // wglCreatePbufferARB needs a device context to work from, and a pbuffer has no window to
    // supply one, so a helper window lends its own until this function returns.
    THelperWindow helper;
    // Sizes are raised to at least 1 for WGL while the surface is given the requested ones: a
    // request of 0 by 16 creates 1 by 16, and TPbufferSurface receives 0 and 16. CreatePbuffer is
    // called without a null test, relying on the config's pbuffer bit checked above.
    const HPBUFFERARB created =
        helper.Dc() == nullptr
            ? nullptr
            : wgl.CreatePbuffer(helper.Dc(), found->PixelFormat, std::max<EGLint>(request.Width, 1),
                                std::max<EGLint>(request.Height, 1), largest);
    // Null here means either that the helper had no device context or that WGL refused the
    // pbuffer; both are reported as a failed allocation.
    if (created == nullptr) {
        call.Fail(EGL_BAD_ALLOC);
        return EGL_NO_SURFACE;
    }
    // Wrapped at once so that the handle has an owner on the path below that gives up; on success
    // the ownership moves into the surface.
    auto pbuffer = std::make_unique<TPbuffer>(wgl, created);
    if (pbuffer->Dc() == nullptr) {
        call.Fail(EGL_BAD_ALLOC);
        return EGL_NO_SURFACE;
    }
    call.Succeed();
    return Keep(*display,
                std::make_shared<TPbufferSurface>(*found, std::move(pbuffer), request.Width,
                                                  request.Height, request.Largest));
}

// Creates nothing in any case; the checks only decide which error is reported. Display and config
// come before the pixmap, and the attribute list is not read.
EGLSurface EGLAPIENTRY eglCreatePixmapSurface(EGLDisplay dpy, EGLConfig config,
                                              EGLNativePixmapType pixmap, const EGLint*) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr || call.Config(*display, config) == nullptr) {
        return EGL_NO_SURFACE;
    }
    // No config renders into a bitmap.
    call.Fail(GetObjectType(pixmap) == OBJ_BITMAP ? EGL_BAD_MATCH : EGL_BAD_NATIVE_PIXMAP);
    return EGL_NO_SURFACE;
}

EGLSurface EGLAPIENTRY eglCreatePbufferFromClientBuffer(EGLDisplay dpy, EGLenum type,
                                                        EGLClientBuffer, EGLConfig config,
                                                        const EGLint*) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr || call.Config(*display, config) == nullptr) {
        return EGL_NO_SURFACE;
    }
    // Only OpenVG images can back such a pbuffer, and there is no OpenVG.
    call.Fail(type == EGL_OPENVG_IMAGE ? EGL_BAD_ACCESS : EGL_BAD_PARAMETER);
    return EGL_NO_SURFACE;
}

EGLBoolean EGLAPIENTRY eglDestroySurface(EGLDisplay dpy, EGLSurface surface) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    // A surface current to a thread goes when that thread releases it.
    if (!display->Surfaces.Remove(HandleValue(surface))) {
        return call.Fail(EGL_BAD_SURFACE);
    }
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglQuerySurface(EGLDisplay dpy, EGLSurface surface, EGLint attribute,
                                       EGLint* value) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const auto found = display != nullptr ? call.Surface(*display, surface) : nullptr;
    if (found == nullptr) {
        return EGL_FALSE;
    }
    // Tested after the handles, so a bad surface is reported ahead of a null pointer.
    if (value == nullptr) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    // Works on a copy and writes back only on success, so an unknown attribute leaves the caller's
    // variable unchanged.
    EGLint answer = *value;
    if (!SurfaceAttribute(*found, attribute, answer)) {
        return call.Fail(EGL_BAD_ATTRIBUTE);
    }
    *value = answer;
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglSurfaceAttrib(EGLDisplay dpy, EGLSurface surface, EGLint attribute,
                                        EGLint value) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const auto found = display != nullptr ? call.Surface(*display, surface) : nullptr;
    if (found == nullptr) {
        return EGL_FALSE;
    }
    switch (attribute) {
    case EGL_MIPMAP_LEVEL:
        // Stored without a range check and handed back by eglQuerySurface.
        found->MipmapLevel = value;
        return call.Succeed();
    case EGL_SWAP_BEHAVIOR:
        // No config keeps the colour buffer across swaps.
        return value == EGL_BUFFER_DESTROYED   ? call.Succeed()
               : value == EGL_BUFFER_PRESERVED ? call.Fail(EGL_BAD_MATCH)
                                               : call.Fail(EGL_BAD_PARAMETER);
    // A value EGL defines but no surface supports is a mismatch, while an unknown value is a bad
    // parameter.
    case EGL_MULTISAMPLE_RESOLVE:
        return value == EGL_MULTISAMPLE_RESOLVE_DEFAULT ? call.Succeed()
               : value == EGL_MULTISAMPLE_RESOLVE_BOX   ? call.Fail(EGL_BAD_MATCH)
                                                        : call.Fail(EGL_BAD_PARAMETER);
    default:
        return call.Fail(EGL_BAD_ATTRIBUTE);
    }
}

EGLBoolean EGLAPIENTRY eglBindTexImage(EGLDisplay dpy, EGLSurface surface, EGLint buffer) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr || call.Surface(*display, surface) == nullptr) {
        return EGL_FALSE;
    }
    // No surface has a texture format.
    return call.Fail(buffer != EGL_BACK_BUFFER ? EGL_BAD_PARAMETER : EGL_BAD_MATCH);
}

// Since nothing can be bound, a release fails with the same errors as a bind.
EGLBoolean EGLAPIENTRY eglReleaseTexImage(EGLDisplay dpy, EGLSurface surface, EGLint buffer) {
    return eglBindTexImage(dpy, surface, buffer);
}

EGLBoolean EGLAPIENTRY eglSwapBuffers(EGLDisplay dpy, EGLSurface surface) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const auto found = display != nullptr ? call.Surface(*display, surface) : nullptr;
    if (found == nullptr) {
        return EGL_FALSE;
    }
    // Only the calling thread's current draw surface can be swapped; a valid surface that is not
    // current here fails as a bad surface.
    if (call.Thread.Draw != found) {
        return call.Fail(EGL_BAD_SURFACE);
    }
    if (found->Window() == nullptr) {
        return call.Succeed(); // a pbuffer has no front buffer
    }
    // Alive() is asked first so that SwapBuffers is not reached for a surface that fails it.
    if (!found->Alive() || !SwapBuffers(found->Dc())) {
        return call.Fail(EGL_BAD_NATIVE_WINDOW);
    }
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglSwapInterval(EGLDisplay dpy, EGLint interval) {
    TCall call;
    if (call.InitializedDisplay(dpy) == nullptr) {
        return EGL_FALSE;
    }
    // The interval belongs to the current draw surface, so a context and then a surface are
    // required, each with its own error.
    if (call.Thread.Context == nullptr) {
        return call.Fail(EGL_BAD_CONTEXT);
    }
    if (call.Thread.Draw == nullptr) {
        return call.Fail(EGL_BAD_SURFACE);
    }
    const TConfig& config = call.Thread.Draw->Config;
    // Both limits start at 1, so if the config supplies neither, every interval becomes 1.
    EGLint lowest = 1;
    EGLint highest = 1;
    config.Get(EGL_MIN_SWAP_INTERVAL, lowest);
    config.Get(EGL_MAX_SWAP_INTERVAL, highest);
    // With limits of 0 and 1, an interval of 5 becomes 1 and one of -3 becomes 0; out of range
    // values are clamped and not refused.
    const EGLint clamped = std::max(lowest, std::min(highest, interval));
    // Without the swap control extension the pointer is null, and the call succeeds with no
    // effect.
    if (call.Driver.Wgl.SwapInterval != nullptr) {
        call.Driver.Wgl.SwapInterval(clamped);
    }
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglCopyBuffers(EGLDisplay dpy, EGLSurface surface,
                                      EGLNativePixmapType pixmap) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const auto found = display != nullptr ? call.Surface(*display, surface) : nullptr;
    if (found == nullptr) {
        return EGL_FALSE;
    }
    BITMAP bitmap = {};
    if (GetObjectType(pixmap) != OBJ_BITMAP || GetObjectW(pixmap, sizeof(bitmap), &bitmap) == 0) {
        return call.Fail(EGL_BAD_NATIVE_PIXMAP);
    }
    // The copy never scales or crops: a 64 by 32 bitmap is refused for a 64 by 64 surface.
    if (bitmap.bmWidth != found->Width() || bitmap.bmHeight != found->Height()) {
        return call.Fail(EGL_BAD_MATCH);
    }
    // GDI reads the surface below, so pending GL drawing must be complete first. glFinish acts on
    // the current context alone, hence only when this surface is the thread's draw surface.
    if (call.Thread.Draw == found) {
        glFinish();
    }
    const TMemoryDc target(pixmap);
    if (target.Dc() == nullptr ||
        !BitBlt(target.Dc(), 0, 0, bitmap.bmWidth, bitmap.bmHeight, found->Dc(), 0, 0, SRCCOPY)) {
        return call.Fail(EGL_BAD_MATCH);
    }
    return call.Succeed();
}

} // extern "C"
