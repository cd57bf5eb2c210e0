// Where the window's pointer events go: to the element holding the capture, else down the
// tree to the top-most visible element under the point, which takes the press (and its
// tap on release) unless a scrollable element on the way turns the press into a drag of
// its content. The window holds one, and with it the capture and the press owner.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class TRendererBase;

// Pointer event kinds.
enum : int { kPointerDown = 0, kPointerMove = 1, kPointerUp = 2 };

// How a pointer event reaches an element.
enum class TPointerRoute {
    // From the window: to the captured element when there is one, else down the tree.
    FromWindow,
    // To the captured element: a point outside it still arrives (and ends a drag).
    ToCapture,
    // From the parent's hit testing or a cancelled press: only a point inside counts.
    Direct,
};

class TPointerRouter {
public:
    TPointerRouter() = default;
    // Frees what was removed while an event was delivered, should it end that way.
    ~TPointerRouter();
    TPointerRouter(const TPointerRouter&) = delete;
    TPointerRouter& operator=(const TPointerRouter&) = delete;

    // The window that takes the system's capture; on high resolution the drag threshold
    // doubles and a flick's travel counts half.
    void SetWindow(HWND window) { Window = window; }
    void SetHiRes(bool value) { HiRes = value; }

    // An event to the element in its local coordinates; from the window, route
    // FromWindow on the root.
    void Deliver(TRendererBase& element, int kind, int32_t x, int32_t y,
                 TPointerRoute route = TPointerRoute::Direct);

    TRendererBase* Captured() const { return CapturedElement; }
    TRendererBase* PressOwner() const { return PressOwnerElement; }
    // Pointer input goes to the element until ReleaseCapture; an earlier capture is
    // cancelled first.
    void SetCapture(TRendererBase* element);
    void ReleaseCapture();
    // Gives the captured element an up event at its last point and ends the capture; the
    // press it cuts short taps nothing.
    void CancelCapture();
    // Cancels the press of the previous owner (it gets an up, and no tap).
    void SetPressOwner(TRendererBase* element);

    // The subtree leaves the tree: nothing here points into it any more.
    void Forget(const TRendererBase& subtree);
    // Takes a subtree taken out of the tree: kept until the event being delivered has
    // been, so that a handler may remove its own element, or freed at once.
    void Retire(std::unique_ptr<TRendererBase> subtree);

private:
    // Deliveries nest (a cancelled press delivers an up inside another event); the
    // outermost one frees what was retired meanwhile.
    class TDelivery;
    // True when the event is part of a drag (and so not for the children).
    bool HandleScrollDrag(TRendererBase& element, int kind, int32_t x, int32_t y);
    bool PassToChildren(TRendererBase& element, int kind, int32_t x, int32_t y);
    void Press(TRendererBase& element, int kind, int32_t x, int32_t y);

    HWND Window = nullptr;
    bool HiRes = false;
    TRendererBase* CapturedElement = nullptr;
    TRendererBase* PressOwnerElement = nullptr;
    int Depth = 0;
    std::vector<std::unique_ptr<TRendererBase>> Retired;
};
