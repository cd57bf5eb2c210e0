#include "renderer/pointer_router.h"

#include "renderer/renderer_base.h"
#include "renderer/tick_clock.h"

#include <utility>

namespace {

// Window coordinates arrive as unsigned 16-bit numbers: beyond this a point lay
// left of or above the window.
constexpr int32_t kWrappedCoordinate = 64000;

} // namespace

class TPointerRouter::TDelivery {
public:
    explicit TDelivery(TPointerRouter& router) : Router(router) { ++Router.Depth; }
    ~TDelivery() {
        if (--Router.Depth == 0) {
            std::vector<std::unique_ptr<TRendererBase>> retired;
            retired.swap(Router.Retired);
            for (std::unique_ptr<TRendererBase>& subtree : retired) {
                subtree.reset(); // in the order they were retired
            }
        }
    }
    TDelivery(const TDelivery&) = delete;
    TDelivery& operator=(const TDelivery&) = delete;

private:
    TPointerRouter& Router;
};

TPointerRouter::~TPointerRouter() = default;

void TPointerRouter::Deliver(TRendererBase& element, int kind, int32_t x, int32_t y,
                             TPointerRoute route) {
    const TDelivery delivery(*this);
    const bool force = route == TPointerRoute::ToCapture;
    // 1. Capture routing.
    if (route == TPointerRoute::FromWindow && CapturedElement != nullptr) {
        TRendererBase* captured = CapturedElement;
        int32_t cx = x;
        int32_t cy = y;
        for (TRendererBase* e = captured; e->Parent() != nullptr; e = e->Parent()) {
            const POINT place = e->ShownPlace();
            cx -= place.x;
            cy -= place.y;
            // Children of a scrollable element sit in its content.
            if (const TScroller* scroll = e->Parent()->Scroller()) {
                cx += scroll->Offset().x;
                cy += scroll->Offset().y;
            }
        }
        if (cx > kWrappedCoordinate) {
            cx = -1;
        } else if (cy > kWrappedCoordinate) {
            cy = -1;
        }
        // The captured element handles the event, also when it ends the capture.
        Deliver(*captured, kind, cx, cy, TPointerRoute::ToCapture);
        return;
    }

    // 2.
    element.LastPointer = {x, y};
    // 3.
    RECT local = element.LocalBounds();
    const bool inside = PtInRect(&local, POINT{x, y}) != FALSE;
    if (!inside && !force) {
        return;
    }

    // 4.
    TScroller* scroll = element.Scroller();
    if (element.InputMode() != TInputMode::Tap) {
        bool handledByChild = false;
        if (scroll != nullptr && scroll->ContentLarger()) {
            if (force && !inside) {
                kind = kPointerUp;
            }
            // The whole of a drag, its release too, belongs to the element: the
            // children's press was cancelled when it started.
            if (HandleScrollDrag(element, kind, x, y)) {
                SetPressOwner(&element);
                return;
            }
            handledByChild =
                PassToChildren(element, kind, x + scroll->Offset().x, y + scroll->Offset().y);
        } else {
            handledByChild = PassToChildren(element, kind, x, y);
        }
        if (handledByChild) {
            return;
        }
    }

    // 5.
    const bool pressOnList = scroll != nullptr && scroll->Dragging() && !scroll->DragMoved();
    if (!pressOnList) {
        SetPressOwner(&element);
    }
    Press(element, kind, x, y);
}

void TPointerRouter::Press(TRendererBase& element, int kind, int32_t x, int32_t y) {
    switch (kind) {
    case kPointerDown:
        element.IsPressed = true;
        element.MouseDown(x, y);
        break;
    case kPointerMove:
        element.MouseMove(x, y);
        break;
    case kPointerUp: {
        // MouseUp may take the element out of the tree (it stays alive until the
        // event ends): Click only follows a MouseUp that left it in its place.
        const bool wasPressed = element.IsPressed;
        element.IsPressed = false;
        const TRendererBase* parent = element.Parent();
        element.MouseUp(x, y);
        if (wasPressed && element.Parent() == parent) {
            element.Click();
        }
        break;
    }
    default:
        break;
    }
}

bool TPointerRouter::HandleScrollDrag(TRendererBase& element, int kind, int32_t x, int32_t y) {
    TScroller& scroll = *element.Scroller();
    if (kind == kPointerDown) {
        SetCapture(&element);
        scroll.Press({x, y}, TickCount(), HiRes);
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
            element.IsPressed = false; // a drag is no tap of the list itself
        }
    }
    if (kind == kPointerUp) {
        ReleaseCapture();
    }
    return dragging && scroll.DragMoved();
}

bool TPointerRouter::PassToChildren(TRendererBase& element, int kind, int32_t x, int32_t y) {
    for (int32_t i = element.ChildCount(); i-- > 0;) {
        TRendererBase* child = element.Child(i);
        if (!child->Visible()) {
            continue;
        }
        const RECT bounds = child->ShownBounds();
        if (!PtInRect(&bounds, POINT{x, y}) || child->InputMode() == TInputMode::Ignore) {
            continue;
        }
        Deliver(*child, kind, x - bounds.left, y - bounds.top, TPointerRoute::Direct);
        return true;
    }
    return false;
}

void TPointerRouter::SetCapture(TRendererBase* element) {
    CancelCapture();
    ::SetCapture(Window);
    CapturedElement = element;
}

void TPointerRouter::ReleaseCapture() {
    CapturedElement = nullptr;
    ::ReleaseCapture();
}

void TPointerRouter::CancelCapture() {
    TRendererBase* element = CapturedElement;
    if (element == nullptr) {
        return;
    }
    // Emptied first: the up below ends the drag and releases the capture itself.
    CapturedElement = nullptr;
    // A press cut short taps nothing: the up only ends it.
    if (PressOwnerElement != nullptr) {
        PressOwnerElement->IsPressed = false;
    }
    const POINT last = element->LastPoint();
    Deliver(*element, kPointerUp, last.x, last.y, TPointerRoute::Direct);
    CapturedElement = nullptr;
    ::ReleaseCapture();
}

void TPointerRouter::SetPressOwner(TRendererBase* element) {
    if (element == PressOwnerElement) {
        return;
    }
    TRendererBase* old = PressOwnerElement;
    if (old != nullptr && old->IsPressed) {
        old->IsPressed = false;
        const POINT last = old->LastPoint();
        Deliver(*old, kPointerUp, last.x, last.y, TPointerRoute::Direct);
    }
    PressOwnerElement = element;
}

void TPointerRouter::Forget(const TRendererBase& subtree) {
    if (InSubtree(CapturedElement, &subtree)) {
        CapturedElement = nullptr;
    }
    if (InSubtree(PressOwnerElement, &subtree)) {
        PressOwnerElement = nullptr;
    }
}

void TPointerRouter::Retire(std::unique_ptr<TRendererBase> subtree) {
    if (Depth > 0) {
        Retired.push_back(std::move(subtree));
    }
    // Without an event being delivered the subtree goes here, at the end of this function.
}
