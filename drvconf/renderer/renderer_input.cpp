// Touch input of the element tree: capture routing, hit testing, the press and its tap,
// and the drag of a scrollable element (its scroller pages, settles and animates).
#include "renderer/renderer_base.h"

#include "renderer/pointer_event_scope.h"
#include "renderer/renderer_window.h"
#include "renderer/tick_clock.h"

namespace {

// Window coordinates arrive as unsigned 16-bit numbers: beyond this a point lay
// left of or above the window.
constexpr int32_t kWrappedCoordinate = 64000;

} // namespace

void TRendererBase::HandlePointer(int kind, int32_t x, int32_t y, TPointerRoute route) {
    // What the handlers remove lives until the event has been delivered.
    TPointerEventScope scope;
    const bool force = route == TPointerRoute::ToCapture;
    TRendererWindow* window = Window();
    // 1. Capture routing.
    if (route == TPointerRoute::FromWindow && window != nullptr && window->Captured() != nullptr) {
        TRendererBase* captured = window->Captured();
        int32_t cx = x;
        int32_t cy = y;
        for (TRendererBase* e = captured; e->ParentElement != nullptr; e = e->ParentElement) {
            const POINT place = e->ShownPlace();
            cx -= place.x;
            cy -= place.y;
            // Children of a scrollable element sit in its content.
            cx += e->ParentElement->ScrollOffset().x;
            cy += e->ParentElement->ScrollOffset().y;
        }
        if (cx > kWrappedCoordinate) {
            cx = -1;
        } else if (cy > kWrappedCoordinate) {
            cy = -1;
        }
        captured->HandlePointer(kind, cx, cy, TPointerRoute::ToCapture);
        // The captured element has handled the event, also when it ended the capture.
        return;
    }

    // 2.
    LastPointer = {x, y};
    // 3.
    RECT local = LocalBounds();
    const bool inside = PtInRect(&local, POINT{x, y}) != FALSE;
    if (!inside && !force) {
        return;
    }

    // 4.
    bool handledByChild = false;
    if (Mode != TInputMode::Tap) {
        if (Scroll && Scroll->ContentLarger()) {
            if (force && !inside) {
                kind = kPointerUp;
            }
            // The whole of a drag, its release too, belongs to the element: the
            // children's press was cancelled when it started.
            if (HandleScrollDrag(kind, x, y)) {
                if (window != nullptr) {
                    window->SetPressOwner(this);
                }
                return;
            }
            handledByChild = PassToChildren(kind, x + ScrollOffset().x, y + ScrollOffset().y);
        } else {
            handledByChild = PassToChildren(kind, x, y);
        }
    }

    // 5.
    if (handledByChild) {
        return;
    }
    const bool pressOnList = Scroll && Scroll->Dragging() && !Scroll->DragMoved();
    if (!pressOnList && window != nullptr) {
        window->SetPressOwner(this);
    }
    switch (kind) {
    case kPointerDown:
        IsPressed = true;
        MouseDown(x, y);
        break;
    case kPointerMove:
        MouseMove(x, y);
        break;
    case kPointerUp: {
        // MouseUp may take the element out of the tree (it stays alive until the
        // event ends): Click only follows a MouseUp that left it in its place.
        const bool wasPressed = IsPressed;
        IsPressed = false;
        const TRendererBase* parent = ParentElement;
        MouseUp(x, y);
        if (wasPressed && ParentElement == parent) {
            Click();
        }
        break;
    }
    default:
        break;
    }
}

bool TRendererBase::HandleScrollDrag(int kind, int32_t x, int32_t y) {
    TScroller& scroll = *Scroll;
    TRendererWindow* window = Window();
    if (kind == kPointerDown) {
        if (window != nullptr) {
            window->SetCapture(this);
        }
        scroll.Press({x, y}, TickCount(), window != nullptr && window->HiRes());
        return false;
    }
    const bool dragging = scroll.Dragging();
    if (dragging) {
        const bool movedBefore = scroll.DragMoved();
        if (kind == kPointerUp) {
            scroll.Release({x, y}, TickCount());
        } else {
            scroll.Drag({x, y});
        }
        if (!movedBefore && scroll.DragMoved()) {
            IsPressed = false; // a drag is no tap of the list itself
        }
    }
    if (kind == kPointerUp && window != nullptr) {
        window->ReleaseCapture();
    }
    return dragging && scroll.DragMoved();
}

bool TRendererBase::PassToChildren(int kind, int32_t x, int32_t y) {
    for (size_t i = Children.size(); i-- > 0;) {
        TRendererBase* child = Children[i].get();
        if (!child->IsVisible) {
            continue;
        }
        const RECT bounds = child->ShownBounds();
        if (!PtInRect(&bounds, POINT{x, y}) || child->Mode == TInputMode::Ignore) {
            continue;
        }
        child->HandlePointer(kind, x - bounds.left, y - bounds.top, TPointerRoute::Direct);
        return true;
    }
    return false;
}

void TRendererBase::AnimateStep() {
    // Every step asks for the next paint, also one whose rounded offset did not move.
    if (Scroll && Scroll->Animating()) {
        Scroll->Step(TickCount());
        Invalidate();
    }
}
