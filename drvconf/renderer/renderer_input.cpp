// Touch input of the element tree: capture routing, hit testing, dragging,
// flicks and the scroll animation.
#include "renderer/renderer_base.h"

#include "renderer/life_watch.h"
#include "renderer/renderer_app.h"
#include "renderer/scroll_tuning.h"
#include "renderer/tick_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Window coordinates arrive as unsigned 16-bit numbers: beyond this a point lay
// left of or above the window.
constexpr int32_t kWrappedCoordinate = 64000;

bool IsHiRes() {
    return App != nullptr && App->HiRes;
}

bool ContentLarger(const TRendererBase& e) {
    return e.ContentWidth > e.Width || e.ContentHeight > e.Height;
}

// Linear in time; the product is exact, so a half stays a half.
int32_t AnimationOffset(int32_t distance, uint32_t elapsed) {
    return static_cast<int32_t>(std::nearbyint(double(distance) * elapsed / ScrollAnimationTime));
}

} // namespace

void TRendererBase::HandlePointer(int kind, int32_t x, int32_t y, bool routeToCapture, bool force) {
    // 1. Capture routing.
    if (routeToCapture && App != nullptr && App->Captured != nullptr) {
        TRendererBase* captured = App->Captured;
        int32_t cx = x;
        int32_t cy = y;
        for (TRendererBase* e = captured; e->Parent != nullptr; e = e->Parent) {
            const POINT place = e->ShownPlace();
            cx -= place.x;
            cy -= place.y;
            // Children of a scrollable element sit in its content.
            if (e->Parent->Scrollable) {
                cx += e->Parent->ScrollX;
                cy += e->Parent->ScrollY;
            }
        }
        if (cx > kWrappedCoordinate) {
            cx = -1;
        } else if (cy > kWrappedCoordinate) {
            cy = -1;
        }
        captured->HandlePointer(kind, cx, cy, false, true);
        // The captured element has handled the event, also when it ended the capture.
        return;
    }

    // 2.
    LastPoint = {x, y};
    // 3.
    RECT local = LocalBounds();
    const bool inside = PtInRect(&local, POINT{x, y}) != FALSE;
    if (!inside && !force) {
        return;
    }

    // 4.
    bool handledByChild = false;
    if (!Tappable) {
        if (Scrollable && ContentLarger(*this)) {
            if (force && !inside) {
                kind = kPointerUp;
            }
            // The whole of a drag, its release too, belongs to the element: the
            // children's press was cancelled when it started.
            if (HandleScrollDrag(kind, x, y)) {
                if (App != nullptr) {
                    App->SetPressOwner(this);
                }
                return;
            }
            handledByChild = PassToChildren(kind, x + ScrollX, y + ScrollY);
        } else {
            handledByChild = PassToChildren(kind, x, y);
        }
    }

    // 5.
    if (handledByChild) {
        return;
    }
    if (!(Dragging && !DragMoved) && App != nullptr) {
        App->SetPressOwner(this);
    }
    switch (kind) {
    case kPointerDown:
        Pressed = true;
        MouseDown(x, y);
        break;
    case kPointerMove:
        MouseMove(x, y);
        break;
    case kPointerUp: {
        // Either handler may free the element: it is read and written before them,
        // and Click only follows a MouseUp that left it alive.
        const bool wasPressed = Pressed;
        Pressed = false;
        TLifeWatch watch(this);
        MouseUp(x, y);
        if (wasPressed && watch.Alive()) {
            Click();
        }
        break;
    }
    default:
        break;
    }
}

bool TRendererBase::HandleScrollDrag(int kind, int32_t x, int32_t y) {
    if (kind == kPointerDown) {
        if (App != nullptr) {
            App->SetCapture(this);
        }
        Dragging = true;
        DragMoved = false;
        DragStart = {x, y};
        DragScrollStart = {ScrollX, ScrollY};
        DragStartTime = TickCount();
        return false;
    }
    const bool dragging = Dragging;
    if (Dragging) {
        int32_t newX = ContentWidth > Width ? DragScrollStart.x - (x - DragStart.x) : ScrollX;
        int32_t newY = ContentHeight > Height ? DragScrollStart.y - (y - DragStart.y) : ScrollY;
        int32_t threshold = IsHiRes() ? DragThreshold * 2 : DragThreshold;
        if (!DragMoved && (std::abs(DragScrollStart.x - newX) > threshold ||
                           std::abs(DragScrollStart.y - newY) > threshold)) {
            DragMoved = true;
            Pressed = false; // a drag is no tap of the list itself
        }
        if (DragMoved) {
            // Unclamped: the content follows the stylus past its ends.
            ScrollX = newX;
            ScrollY = newY;
        }
        if (kind == kPointerUp) {
            int direction = DragMoved ? FlickDirection(newY) : 0;
            StartScroll(true, direction);
            Invalidate();
        } else if (DragMoved) {
            Invalidate();
        }
    }
    if (kind == kPointerUp) {
        if (App != nullptr) {
            App->ReleaseCapture();
        }
        Dragging = false;
    }
    return dragging && DragMoved;
}

int TRendererBase::FlickDirection(int32_t newY) const {
    uint32_t elapsed = TickCount() - DragStartTime;
    if (elapsed >= FlickMaxTime) {
        return 0;
    }
    int32_t distance = std::abs(DragScrollStart.y - newY);
    if (IsHiRes()) {
        distance /= 2;
    }
    if (distance < FlickMinDistance) {
        return 0;
    }
    // A release in the tick of the press is the fastest flick there is.
    if (elapsed != 0 && int64_t(distance) * 1000 / elapsed < FlickMinSpeed) {
        return 0;
    }
    return newY > DragScrollStart.y ? 1 : -1;
}

bool TRendererBase::PassToChildren(int kind, int32_t x, int32_t y) {
    for (size_t i = Children.size(); i-- > 0;) {
        TRendererBase* child = Children[i];
        if (!child->Visible) {
            continue;
        }
        const RECT bounds = child->ShownBounds();
        if (!PtInRect(&bounds, POINT{x, y}) || child->IgnoreInput) {
            continue;
        }
        child->HandlePointer(kind, x - bounds.left, y - bounds.top, false, false);
        return true;
    }
    return false;
}

void TRendererBase::ClampScroll() {
    ScrollX = std::max(ScrollX, 0);
    ScrollY = std::max(ScrollY, 0);
    ContentWidth = std::max(ContentWidth, Width);
    ContentHeight = std::max(ContentHeight, Height);
    ScrollX = std::min(ScrollX, ContentWidth - Width);
    ScrollY = std::min(ScrollY, ContentHeight - Height);
}

void TRendererBase::StartScroll(bool release, int pageDirection) {
    if (!release) {
        return;
    }
    POINT from = {ScrollX, ScrollY};
    POINT to{};
    if (pageDirection != 0) {
        to.x = ScrollX;
        int32_t page = static_cast<int32_t>(std::nearbyint(Height * PageFactor));
        to.y = DragScrollStart.y + pageDirection * page;
        to.y = std::max<int32_t>(to.y, 0);
        to.y = std::min<int32_t>(to.y, ContentHeight - Height);
    } else {
        // Content smaller than the element rests at 0.
        to.x = ScrollX < 0 ? 0 : std::max(0, std::min(ScrollX, ContentWidth - Width));
        to.y = ScrollY < 0 ? 0 : std::max(0, std::min(ScrollY, ContentHeight - Height));
    }
    if (to.x == from.x && to.y == from.y) {
        return;
    }
    AnimStartTime = TickCount();
    AnimFrom = from;
    AnimTo = to;
    Animating = true;
}

void TRendererBase::AnimateStep() {
    if (!Animating) {
        return;
    }
    uint32_t elapsed = TickCount() - AnimStartTime;
    if (elapsed < ScrollAnimationTime) {
        // nearbyint rounds halves to even in the default rounding mode.
        ScrollX = AnimFrom.x + AnimationOffset(AnimTo.x - AnimFrom.x, elapsed);
        ScrollY = AnimFrom.y + AnimationOffset(AnimTo.y - AnimFrom.y, elapsed);
    } else {
        ScrollX = AnimTo.x;
        ScrollY = AnimTo.y;
        Animating = false;
    }
    Invalidate();
}
