/*
 * Keeps the process's displays and per-thread EGL state, and turns the handles an application
 * passes into objects. An entry point makes a TCall, which takes the driver's lock and finds the
 * calling thread's state; its lookups then go through the driver to a display and on to that
 * display's tables, setting the thread's error on a miss. The TDriver methods take no lock
 * themselves, so they count on the caller holding it.
 */
#include "driver.h"

namespace qx::gldriver {

namespace {

// Display handles count up from here, so a handle less this value is an index into Displays_:
// 0x0D150003 is index 2.
constexpr std::uintptr_t kFirstDisplay = 0x0D150001;
// Bounds the memory an application can make the driver hold by asking for displays.
constexpr std::size_t kMaxDisplays = 64;

} // namespace

TDriver& TDriver::Get() {
    // Lives as long as the process: GL contexts must not be torn down while the
    // loader detaches libraries at process exit.
    static TDriver* driver = new TDriver;
    return *driver;
}

EGLDisplay TDriver::DisplayFor(EGLNativeDisplayType native) {
    if (native != EGL_DEFAULT_DISPLAY && GetObjectType(native) != OBJ_DC) {
        return EGL_NO_DISPLAY;
    }
    // Searched before the limit is checked, so a known DC still gets its handle when the table is
    // full.
    for (const auto& display : Displays_) {
        if (display->Native == native) {
            return display->Handle;
        }
    }
    if (Displays_.size() >= kMaxDisplays) {
        return EGL_NO_DISPLAY;
    }
    // The size before the push is the new display's index. Displays are not removed, so the index
    // stays right.
    const EGLDisplay handle = MakeHandle<EGLDisplay>(kFirstDisplay + Displays_.size());
    Displays_.push_back(std::make_unique<TDisplay>(handle, native));
    return handle;
}

TDisplay* TDriver::FindDisplay(EGLDisplay display) const {
    const std::uintptr_t value = HandleValue(display);
    // The first test keeps the subtraction from wrapping below zero.
    if (value < kFirstDisplay || value - kFirstDisplay >= Displays_.size()) {
        return nullptr;
    }
    return Displays_[value - kFirstDisplay].get();
}

TThreadState& TDriver::Thread() {
    // A thread's first call creates its default state. Map entries do not move, so the reference
    // in TCall survives other threads being added.
    return Threads_[GetCurrentThreadId()];
}

void TDriver::ForgetThread() {
    // Drops the thread's references to its context and surfaces as well, and leaves an earlier
    // reference from Thread() dangling.
    Threads_.erase(GetCurrentThreadId());
}

TDisplay* TCall::Display(EGLDisplay display) {
    TDisplay* found = Driver.FindDisplay(display);
    if (found == nullptr) {
        Fail(EGL_BAD_DISPLAY);
    }
    return found;
}

TDisplay* TCall::InitializedDisplay(EGLDisplay display) {
    TDisplay* found = Display(display);
    if (found != nullptr && !found->Initialized()) {
        Fail(EGL_NOT_INITIALIZED);
        return nullptr;
    }
    return found;
}

const TConfig* TCall::Config(const TDisplay& display, EGLConfig config) {
    const TConfig* found = display.FindConfig(config);
    if (found == nullptr) {
        Fail(EGL_BAD_CONFIG);
    }
    return found;
}

std::shared_ptr<TSurface> TCall::Surface(const TDisplay& display, EGLSurface surface) {
    std::shared_ptr<TSurface> found = display.Surfaces.Find(HandleValue(surface));
    if (found == nullptr) {
        Fail(EGL_BAD_SURFACE);
    }
    return found;
}

std::shared_ptr<TContext> TCall::Context(const TDisplay& display, EGLContext context) {
    std::shared_ptr<TContext> found = display.Contexts.Find(HandleValue(context));
    if (found == nullptr) {
        Fail(EGL_BAD_CONTEXT);
    }
    return found;
}

void TCall::Unbind() {
    // The marks are cleared while the objects surely exist; the resets below may destroy them.
    if (Thread.Context != nullptr) {
        Thread.Context->BoundThread = 0;
    }
    for (TSurface* surface : {Thread.Draw.get(), Thread.Read.get()}) {
        if (surface != nullptr) {
            surface->BoundThread = 0;
        }
    }
    Thread.Display = EGL_NO_DISPLAY;
    Thread.Draw.reset();
    Thread.Read.reset();
    Thread.Context.reset();
}

} // namespace qx::gldriver
