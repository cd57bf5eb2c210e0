// The application: its one top-level window, the root element, the shell state,
// the mouse capture and the message loop.
#pragma once

#include "renderer/renderer_base.h"
#include "support/gdi_bitmap.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TRendererApp {
public:
    using TNotifyEvent = std::function<void(TRendererApp* sender)>;
    using TCommandEvent =
        std::function<void(TRendererApp* sender, uint16_t notifyCode, uint16_t id, LPARAM lParam)>;
    using TMessageEvent = std::function<LRESULT(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, bool& handled)>;

    TRendererApp() = default;
    // Runs Destroy when the owner has not (a derived FinishInterface no longer runs then).
    virtual ~TRendererApp();
    TRendererApp(const TRendererApp&) = delete;
    TRendererApp& operator=(const TRendererApp&) = delete;

    // Builds the window and the interface (InitMetrics, BuildInterface) and shows it.
    // CW_USEDEFAULT in a coordinate means the default. On an exception the half-built
    // application is destroyed and the exception passed on.
    void Create(const std::wstring& title, const std::wstring& className, int32_t x, int32_t y,
                int32_t width, int32_t height, const std::string& rootBackground, uint32_t style,
                uint32_t exStyle, bool okButton, bool fullScreen, bool menuBar);
    // FinishInterface, then frees the element tree, clears App and posts the quit
    // message. Runs once. After FinishInterface the window's messages no longer reach
    // the tree, so nothing lays out, paints or builds the interface again.
    void Destroy();

    // The message loop; returns when the quit message arrives. With quitOnKeys,
    // Escape, Cancel and Home post it.
    void Run(bool quitOnKeys);

    void SetCapture(TRendererBase* element);
    void ReleaseCapture();
    // Gives the captured element an up event at its last point and ends the capture;
    // the press it cuts short clicks nothing.
    void CancelCapture();
    // Cancels the press of the previous owner.
    void SetPressOwner(TRendererBase* element);

    virtual void UpdateFullScreen(bool showSipButton);
    virtual void InitMetrics() {}
    virtual void BuildInterface() {}
    virtual void FinishInterface() {}
    // The image of that name (none for an empty name); the caller owns it.
    virtual TGdiBitmap* CreateImage(const std::string& name);

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool FullScreen = false;
    bool QuitOnDeactivate = false;
    bool StayOnTop = false;
    bool HiRes = false;
    HWND Handle = nullptr;
    TRenderer* Root = nullptr; // the window's client area
    bool OkButton = false;
    bool SipButton = false;
    bool Landscape = false;
    bool BoundsReset = false;
    TNotifyEvent OnShow;
    TNotifyEvent OnOk;
    TCommandEvent OnCommand;
    TRendererBase* Captured = nullptr;
    TRendererBase* PressOwner = nullptr;
    TMessageEvent OnMessage;

private:
    void RefreshLandscape();
    void AddMenuBar(RECT& windowRect);
    // The root takes the window's bounds as the phone sees them.
    void TakeWindowBounds();
    void WindowPosChanged(const WINDOWPOS& newPos);
    void Activated(WPARAM wParam);

    bool Destroyed = false;
    bool InterfaceFinished = false;
};

// The one application object of the process (set by Create, cleared by Destroy).
extern TRendererApp* App;

// Destroy, then delete.
struct TAppDeleter {
    void operator()(TRendererApp* app) const;
};
template <class T> using TOwnedApp = std::unique_ptr<T, TAppDeleter>;
