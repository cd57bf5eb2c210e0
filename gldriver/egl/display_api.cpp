// Entry points for displays and configs.
#include "config_request.h"
#include "driver.h"

#include <algorithm>

using namespace qx::gldriver;

namespace {

// Reported by eglInitialize. The EGL_VERSION text in eglQueryString spells out the same 1.4, so
// the two change together.
constexpr EGLint kMajor = 1;
constexpr EGLint kMinor = 4;

// Copies up to size handles; a null configs asks for the count only.
void Hand(const std::vector<const TConfig*>& chosen, EGLConfig* configs, EGLint size,
          EGLint* count) {
    // size is ignored here: the count is of all chosen configs, which lets a caller size its array
    // first.
    if (configs == nullptr) {
        *count = static_cast<EGLint>(chosen.size());
        return;
    }
    // A negative size counts as no room. With three configs chosen, size 2 writes two handles and
    // a count of 2, while size 5 writes three and a count of 3.
    const std::size_t room = size > 0 ? static_cast<std::size_t>(size) : 0;
    const std::size_t given = std::min(room, chosen.size());
    for (std::size_t i = 0; i < given; ++i) {
        configs[i] = TDisplay::ConfigHandle(*chosen[i]);
    }
    *count = static_cast<EGLint>(given);
}

} // namespace

extern "C" {

EGLDisplay EGLAPIENTRY eglGetDisplay(EGLNativeDisplayType native) {
    TCall call;
    // No error is set on the thread; a refused DC shows only as EGL_NO_DISPLAY.
    return call.Driver.DisplayFor(native);
}

EGLBoolean EGLAPIENTRY eglInitialize(EGLDisplay dpy, EGLint* major, EGLint* minor) {
    TCall call;
    // Looked up without asking for an initialised display, since this call is what initialises it.
    TDisplay* display = call.Display(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    // An initialised display answers EGL_SUCCESS at once and keeps its configs, so repeated calls
    // still report the version.
    const EGLint result = display->Initialize(call.Driver.Wgl);
    if (result != EGL_SUCCESS) {
        return call.Fail(result);
    }
    if (major != nullptr) {
        *major = kMajor;
    }
    if (minor != nullptr) {
        *minor = kMinor;
    }
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglTerminate(EGLDisplay dpy) {
    TCall call;
    TDisplay* display = call.Display(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    // The display itself stays with the driver, so its handle remains valid and can be initialised
    // again. Terminating one that was never initialised succeeds too.
    display->Terminate();
    return call.Succeed();
}

const char* EGLAPIENTRY eglQueryString(EGLDisplay dpy, EGLint name) {
    TCall call;
    if (call.InitializedDisplay(dpy) == nullptr) {
        return nullptr;
    }
    // Only string literals are assigned, so the pointer stays good after the call gives up the
    // lock.
    const char* text = nullptr;
    switch (name) {
    case EGL_CLIENT_APIS:
        text = "OpenGL_ES";
        break;
    case EGL_EXTENSIONS:
        text = "";
        break;
    case EGL_VENDOR:
        text = "Quessor";
        break;
    case EGL_VERSION:
        text = "1.4 Quessor over desktop OpenGL";
        break;
    default:
        call.Fail(EGL_BAD_PARAMETER);
        return nullptr;
    }
    call.Succeed();
    return text;
}

EGLBoolean EGLAPIENTRY eglGetConfigs(EGLDisplay dpy, EGLConfig* configs, EGLint size,
                                     EGLint* count) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    if (count == nullptr) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    // The pointers lead into the display's own config vector. They hold because the call keeps the
    // driver's lock until Hand has turned them into handles.
    std::vector<const TConfig*> all;
    for (const TConfig& config : display->Configs()) {
        all.push_back(&config);
    }
    Hand(all, configs, size, count);
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglChooseConfig(EGLDisplay dpy, const EGLint* list, EGLConfig* configs,
                                       EGLint size, EGLint* count) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    if (count == nullptr) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    TConfigRequest request;
    // The whole list is read before anything is chosen, so on an error neither configs nor count
    // is written.
    const EGLint read = request.Read(list);
    if (read != EGL_SUCCESS) {
        return call.Fail(read);
    }
    Hand(request.Choose(display->Configs()), configs, size, count);
    return call.Succeed();
}

EGLBoolean EGLAPIENTRY eglGetConfigAttrib(EGLDisplay dpy, EGLConfig config, EGLint attribute,
                                          EGLint* value) {
    TCall call;
    TDisplay* display = call.InitializedDisplay(dpy);
    if (display == nullptr) {
        return EGL_FALSE;
    }
    const TConfig* found = call.Config(*display, config);
    if (found == nullptr) {
        return EGL_FALSE;
    }
    EGLint answer = 0;
    // The attribute is checked before the pointer, so an unknown attribute with a null value gives
    // EGL_BAD_ATTRIBUTE. The answer goes to a local first, which leaves the caller's value alone
    // on failure.
    if (!found->Get(attribute, answer)) {
        return call.Fail(EGL_BAD_ATTRIBUTE);
    }
    if (value == nullptr) {
        return call.Fail(EGL_BAD_PARAMETER);
    }
    *value = answer;
    return call.Succeed();
}

} // extern "C"
