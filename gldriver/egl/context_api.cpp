// Entry points for contexts and the current binding.
#include "driver.h"

using namespace qx::gldriver;

namespace {

// EGL_SUCCESS with the requested client version (1 when not given).
EGLint ReadContextAttributes(const EGLint* list, EGLint& version) {
    // Set before the list is read, so a null list or one holding only EGL_NONE gives version 1.
    version = 1;
    // The list is key and value pairs ended by a single EGL_NONE. {EGL_CONTEXT_CLIENT_VERSION, 2,
    // EGL_NONE} gives 2; if the key is repeated, the last value wins.
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        if (pair[0] != EGL_CONTEXT_CLIENT_VERSION || (pair[1] != 1 && pair[1] != 2)) {
            return EGL_BAD_ATTRIBUTE;
        }
        version = pair[1];
    }
    return EGL_SUCCESS;
}

// Any version but 2 is tested against the ES 1 bit, so callers pass only what
// ReadContextAttributes let through, 1 or 2. types starts at zero in case Get leaves it unset.
bool Renders(const TConfig& config, EGLint version) {
    EGLint types = 0;
    config.Get(EGL_RENDERABLE_TYPE, types);
    return (types & (version == 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT)) != 0;
}

// A desktop context for the config's pixel format, made on a hidden window.
HGLRC CreateRc(const TConfig& config) {
    // The window goes when this returns, but the context lives on: WGL ties a context to a pixel
    // format, not to the window it was made on.
    THelperWindow helper;
    // The DC needs its pixel format before wglCreateContext can work. Either failure gives null,
    // which eglCreateContext reports as EGL_BAD_ALLOC.
    return helper.SetFormat(config.PixelFormat) ? wglCreateContext(helper.Dc()) : nullptr;
}

EGLBoolean Release(TCall& call) {
    // Without an EGL context on this thread, a desktop binding the application made for itself is
    // left alone.
    if (call.Thread.Context != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
    }
    // Comes after the desktop release because it may drop the last reference to a context already
    // destroyed by handle, and so delete it.
    call.Unbind();
    return call.Succeed();
}

// Why the thread cannot make context current on surface, or EGL_SUCCESS.
EGLint Conflict(const TContext& context, const TSurface& surface) {
    const DWORD self = GetCurrentThreadId();
    // Zero means bound nowhere. Binding again on the thread that already holds the object is no
    // conflict.
    if ((context.BoundThread != 0 && context.BoundThread != self) ||
        (surface.BoundThread != 0 && surface.BoundThread != self)) {
        return EGL_BAD_ACCESS;
    }
    // WGL takes a context only on a DC of the same pixel format, so the formats are compared and
    // not the config ids.
    if (context.Config.PixelFormat != surface.Config.PixelFormat) {
        return EGL_BAD_MATCH;
    }
    return surface.Alive() ? EGL_SUCCESS : EGL_BAD_NATIVE_WINDOW;
}

} // namespace

extern "C" {

EGLContext EGLAPIENTRY eglCreateContext(EGLDisplay dpy, EGLConfig config, EGLContext share,
                                        const EGLint* list) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    // A failed lookup has already set the thread's error, so the null check below just returns.
    const TConfig* found = display != nullptr ? call.Config(*display, config) : nullptr;
    if (found == nullptr) {
        return EGL_NO_CONTEXT;
    }
    EGLint version = 1;
    const EGLint read = ReadContextAttributes(list, version);
    if (read != EGL_SUCCESS || !Renders(*found, version)) {
        // A bad attribute list is reported ahead of a config that cannot render the version.
        call.Fail(read != EGL_SUCCESS ? read : EGL_BAD_MATCH);
        return EGL_NO_CONTEXT;
    }
    std::shared_ptr<TContext> shared;
    if (share != EGL_NO_CONTEXT) {
        shared = call.Context(*display, share);
        if (shared == nullptr) {
            return EGL_NO_CONTEXT;
        }
        if (shared->ClientVersion != version) {
            call.Fail(EGL_BAD_MATCH);
            return EGL_NO_CONTEXT;
        }
    }
    // The new context owns its HGLRC from here on, so the early returns below delete it without
    // further cleanup.
    auto context = std::make_shared<TContext>(*found, CreateRc(*found), version);
    if (context->Rc.Get() == nullptr) {
        call.Fail(EGL_BAD_ALLOC);
        return EGL_NO_CONTEXT;
    }
    // Done straight after creation, since wglShareLists wants the second context to have no
    // display lists of its own yet.
    if (shared != nullptr && !wglShareLists(shared->Rc.Get(), context->Rc.Get())) {
        call.Fail(EGL_BAD_MATCH);
        return EGL_NO_CONTEXT;
    }
    // Taken before the move empties the pointer. The object stays put in the table, so its handle
    // can be filled in once Add has given one.
    TContext& kept = *context;
    kept.Handle = MakeHandle<EGLContext>(display->Contexts.Add(std::move(context)));
    call.Succeed();
    return kept.Handle;
}

EGLBoolean EGLAPIENTRY eglDestroyContext(EGLDisplay dpy, EGLContext context) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    // A context current to a thread goes when that thread releases it.
    if (!display->Contexts.Remove(HandleValue(context))) {
        // The handle is gone from the table after the first destroy, so destroying it again ends
        // here.
        return call.Fail(EGL_BAD_CONTEXT);
    }
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglMakeCurrent(EGLDisplay dpy, EGLSurface draw, EGLSurface read,
                                      EGLContext context) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    const bool noSurface = draw == EGL_NO_SURFACE || read == EGL_NO_SURFACE;
    if (context == EGL_NO_CONTEXT) {
        // Releasing takes no context and no surfaces; a surface given without a context is a
        // mismatch.
        return draw != EGL_NO_SURFACE || read != EGL_NO_SURFACE ? call.Fail(EGL_BAD_MATCH)
                                                                : Release(call);
    }
    if (noSurface) {
        return call.Fail(EGL_BAD_MATCH);
    }
    const auto found = call.Context(*display, context);
    // Each lookup runs only if the one before it succeeded, so the error left on the thread is
    // that of the first bad handle.
    const auto drawn = found != nullptr ? call.Surface(*display, draw) : nullptr;
    const auto readFrom = drawn != nullptr ? call.Surface(*display, read) : nullptr;
    if (readFrom == nullptr) {
        return EGL_FALSE;
    }
    // A desktop context reads where it draws.
    if (drawn != readFrom) {
        return call.Fail(EGL_BAD_MATCH);
    }
    const EGLint conflict = Conflict(*found, *drawn);
    if (conflict != EGL_SUCCESS) {
        return call.Fail(conflict);
    }
    // The desktop binding changes before the EGL records, so a refusal returns with those records
    // untouched.
    if (!wglMakeCurrent(drawn->Dc(), found->Rc.Get())) {
        return call.Fail(EGL_BAD_MATCH);
    }
    // Must come before the new binding is recorded: when the same context or surface is bound
    // again, Unbind zeroes the BoundThread that the next lines set. The local shared pointers keep
    // both objects alive meanwhile.
    call.Unbind();
    found->BoundThread = GetCurrentThreadId();
    drawn->BoundThread = found->BoundThread;
    call.Thread.Display = display->Handle;
    call.Thread.Context = found;
    call.Thread.Draw = drawn;
    // The same object as Draw, so the one BoundThread set above covers both.
    call.Thread.Read = readFrom;
    return call.Succeed();
}

EGLContext EGLAPIENTRY eglGetCurrentContext() {
    TCall call;
    call.Succeed();
    // The thread's own reference answers here, so a destroyed context still gives its handle while
    // it is current.
    return call.Thread.Context != nullptr ? call.Thread.Context->Handle : EGL_NO_CONTEXT;
}

EGLSurface EGLAPIENTRY eglGetCurrentSurface(EGLint which) {
    TCall call;
    if (which != EGL_DRAW && which != EGL_READ) {
        call.Fail(EGL_BAD_PARAMETER);
        return EGL_NO_SURFACE;
    }
    call.Succeed();
    const auto& surface = which == EGL_DRAW ? call.Thread.Draw : call.Thread.Read;
    return surface != nullptr ? surface->Handle : EGL_NO_SURFACE;
}

EGLDisplay EGLAPIENTRY eglGetCurrentDisplay() {
    TCall call;
    call.Succeed();
    return call.Thread.Display;
}

EGLBoolean EGLAPIENTRY eglQueryContext(EGLDisplay dpy, EGLContext context, EGLint attribute,
                                       EGLint* value) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    const auto found = display != nullptr ? call.Context(*display, context) : nullptr;
    if (found == nullptr) {
        return EGL_FALSE;
    }
    if (value == nullptr) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    switch (attribute) {
    case EGL_CONFIG_ID:
        *value = found->Config.Id();
        break;
    case EGL_CONTEXT_CLIENT_TYPE:
        *value = EGL_OPENGL_ES_API;
        break;
    case EGL_CONTEXT_CLIENT_VERSION:
        *value = found->ClientVersion;
        break;
    case EGL_RENDER_BUFFER:
        *value = found->BoundThread != 0 ? EGL_BACK_BUFFER : EGL_NONE;
        break;
    default:
        return call.Fail(EGL_BAD_ATTRIBUTE);
    }
    return call.Succeed();
}

} // extern "C"
