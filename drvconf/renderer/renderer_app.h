// The application: its window object (the one top-level window and the element tree),
// the shell state of the phone's screen, the window procedure and the message loop. The
// window carries a pointer to its application (GWLP_USERDATA), which its messages go to.
#pragma once

#include "renderer/renderer_base.h"
#include "renderer/renderer_window.h"
#include "support/gdi_bitmap.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How the application's window is made. CW_USEDEFAULT in a coordinate means the default.
struct RAppWindow {
    std::wstring Title;
    std::wstring ClassName;
    int32_t X = CW_USEDEFAULT;
    int32_t Y = CW_USEDEFAULT;
    int32_t Width = CW_USEDEFAULT;
    int32_t Height = CW_USEDEFAULT;
    // The root element's background image (empty: none).
    std::string RootBackground;
    uint32_t Style = 0;
    uint32_t ExStyle = 0;
    // The caption carries the OK button.
    bool OkButton = false;
    // The window covers the whole screen; task bar and start icon hidden.
    bool FullScreen = false;
    // An empty menu bar in any case.
    bool MenuBar = false;
};

class TRendererApp {
public:
    using TNotifyEvent = std::function<void(TRendererApp* sender)>;
    using TCommandEvent =
        std::function<void(TRendererApp* sender, uint16_t notifyCode, uint16_t id, LPARAM lParam)>;
    using TMessageEvent = std::function<LRESULT(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, bool& handled)>;

    TRendererApp();
    // Runs Destroy when the owner has not (a derived FinishInterface no longer runs then).
    virtual ~TRendererApp();
    TRendererApp(const TRendererApp&) = delete;
    TRendererApp& operator=(const TRendererApp&) = delete;

    // Builds the window and the interface (InitMetrics, BuildInterface) and shows it. On an
    // exception the half-built application is destroyed and the exception passed on.
    void Create(const RAppWindow& options);
    // FinishInterface, then destroys the window, frees the element tree and posts the quit
    // message. Runs once. After FinishInterface the window's messages no longer reach
    // the tree, so nothing lays out, paints or builds the interface again.
    void Destroy();

    // The message loop; returns when the quit message arrives. With quitOnKeys,
    // Escape, Cancel and Home post it.
    void Run(bool quitOnKeys);

    virtual void UpdateFullScreen(bool showSipButton);
    virtual void InitMetrics() {}
    virtual void BuildInterface() {}
    virtual void FinishInterface() {}
    // The image of that name (none for an empty name).
    virtual TOwned<TGdiBitmap> CreateImage(const std::string& name);

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The application a window of this class carries; none for any other window.
    static TRendererApp* FromWindow(HWND window);

    // The top-level window (its Handle; none when it could not be made) and the element
    // tree that fills it (its Root; none once destroyed).
    TRendererWindow& Window() { return WindowObject; }
    const TRendererWindow& Window() const { return WindowObject; }

    TNotifyEvent OnOk;
    TCommandEvent OnCommand;
    TMessageEvent OnMessage;

protected:
    // For a derived application's hooks: the next UpdateFullScreen applies it.
    void SetFullScreen(bool value) { IsFullScreen = value; }
    void SetQuitOnDeactivate(bool value) { QuitWhenDeactivated = value; }

private:
    void AddMenuBar(RECT& windowRect);
    // The root takes the window's bounds as the phone sees them.
    void TakeWindowBounds();
    void WindowPosChanged(const WINDOWPOS& newPos);
    void Activated(WPARAM wParam);

    TRendererWindow WindowObject;
    bool IsFullScreen = false;
    bool QuitWhenDeactivated = false;
    bool IsStayOnTop = false;
    bool ShowsSipButton = false;
    bool Destroyed = false;
    bool InterfaceFinished = false;
};

// Destroy, then delete.
struct TAppDeleter {
    void operator()(TRendererApp* app) const;
};
template <class T> using TOwnedApp = std::unique_ptr<T, TAppDeleter>;
