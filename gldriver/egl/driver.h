// The process's driver state: the displays, the WGL functions and each thread's EGL
// state (error, bound API, current context and surfaces). Entry points reach it
// through TCall, which holds the driver's lock for the length of one call.
#pragma once

#include "display.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace qx::gldriver {

struct TThreadState {
    EGLint Error = EGL_SUCCESS;
    EGLenum Api = EGL_OPENGL_ES_API;
    EGLDisplay Display = EGL_NO_DISPLAY;
    std::shared_ptr<TContext> Context;
    std::shared_ptr<TSurface> Draw;
    std::shared_ptr<TSurface> Read;
};

class TDriver {
public:
    static TDriver& Get();

    // EGL_NO_DISPLAY when native is neither EGL_DEFAULT_DISPLAY nor a DC.
    EGLDisplay DisplayFor(EGLNativeDisplayType native);
    TDisplay* FindDisplay(EGLDisplay display) const;
    TThreadState& Thread();
    void ForgetThread();

    std::mutex Lock;
    TWglFunctions Wgl;

private:
    std::vector<std::unique_ptr<TDisplay>> Displays_;
    std::map<DWORD, TThreadState> Threads_;
};

class TCall {
public:
    TCall() : Driver(TDriver::Get()), Guard_(Driver.Lock), Thread(Driver.Thread()) {}

    EGLBoolean Fail(EGLint error) {
        Thread.Error = error;
        return EGL_FALSE;
    }
    EGLBoolean Succeed() {
        Thread.Error = EGL_SUCCESS;
        return EGL_TRUE;
    }

    // Each lookup sets the thread's error and gives null when the handle is bad.
    TDisplay* Display(EGLDisplay display);
    TDisplay* InitializedDisplay(EGLDisplay display);
    const TConfig* Config(const TDisplay& display, EGLConfig config);
    std::shared_ptr<TSurface> Surface(const TDisplay& display, EGLSurface surface);
    std::shared_ptr<TContext> Context(const TDisplay& display, EGLContext context);

    // Drops the thread's current context and surfaces (after the desktop binding).
    void Unbind();

    TDriver& Driver;

private:
    std::lock_guard<std::mutex> Guard_;

public:
    TThreadState& Thread;
};

} // namespace qx::gldriver
