// Entry points for the calling thread: its error, bound API, waits, release, and the
// addresses of the client API's functions.
#include "driver.h"

using namespace qx::gldriver;

namespace {

// The GLES library of a context's client version, loaded by name on first use and
// kept for the process's life.
HMODULE GlesLibrary(EGLint version) {
    const wchar_t* name = version == 2 ? L"libGLESv2.dll" : L"libgles_cm.dll";
    HMODULE module = GetModuleHandleW(name);
    return module != nullptr ? module : LoadLibraryW(name);
}

HMODULE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

__eglMustCastToProperFunctionPointerType Export(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(
        reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The current surface must still exist for the thread to wait on it.
EGLBoolean Finish(TCall& call) {
    if (call.Thread.Context == nullptr) {
        return call.Succeed();
    }
    const TDisplay* display = call.Driver.FindDisplay(call.Thread.Display);
    if (display == nullptr ||
        display->Surfaces.Find(HandleValue(call.Thread.Draw->Handle)) == nullptr) {
        return call.Fail(EGL_BAD_CURRENT_SURFACE);
    }
    glFinish();
    return call.Succeed();
}

} // namespace

extern "C" {

EGLint EGLAPIENTRY eglGetError() {
    TCall call;
    const EGLint error = call.Thread.Error;
    call.Thread.Error = EGL_SUCCESS;
    return error;
}

EGLBoolean EGLAPIENTRY eglBindAPI(EGLenum api) {
    TCall call;
    if (api != EGL_OPENGL_ES_API) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    call.Thread.Api = api;
    return call.Succeed();
}

EGLenum EGLAPIENTRY eglQueryAPI() {
    TCall call;
    return call.Thread.Api;
}

EGLBoolean EGLAPIENTRY eglWaitClient() {
    TCall call;
    return Finish(call);
}

EGLBoolean EGLAPIENTRY eglWaitGL() {
    TCall call;
    return Finish(call);
}

EGLBoolean EGLAPIENTRY eglWaitNative(EGLint engine) {
    TCall call;
    if (engine != EGL_CORE_NATIVE_ENGINE) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    GdiFlush();
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglReleaseThread() {
    {
        TCall call;
        if (call.Thread.Context != nullptr) {
            wglMakeCurrent(nullptr, nullptr);
        }
        call.Unbind();
        call.Driver.ForgetThread();
    }
    return EGL_TRUE;
}

__eglMustCastToProperFunctionPointerType EGLAPIENTRY eglGetProcAddress(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (name[0] == 'e' && name[1] == 'g' && name[2] == 'l') {
        return Export(ThisModule(), name);
    }
    EGLint version = 0;
    {
        TCall call;
        if (call.Thread.Context != nullptr) {
            version = call.Thread.Context->ClientVersion;
        }
    }
    if (version != 0) {
        return Export(GlesLibrary(version), name);
    }
    // No current context: whichever client library has the name.
    const auto common = Export(GlesLibrary(1), name);
    return common != nullptr ? common : Export(GlesLibrary(2), name);
}

} // extern "C"
