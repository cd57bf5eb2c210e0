// The demo's window, drawn only by GL: the whole screen (the phone's), or a given size.
#pragma once

#include <windows.h>

class TDemoWindow {
public:
    // A width or height of 0 takes the screen's.
    TDemoWindow(int width, int height);
    TDemoWindow(const TDemoWindow&) = delete;
    TDemoWindow& operator=(const TDemoWindow&) = delete;
    ~TDemoWindow();

    HWND Handle() const { return Window; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // Handles waiting messages; false once the window is closed.
    bool Pump();

private:
    HWND Window = nullptr;
    int Width_ = 0;
    int Height_ = 0;
};
