#include "renderer/scroller.h"

#include "renderer/scroll_tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Linear in time; the product is exact, so a half stays a half, and nearbyint rounds
// halves to even in the default rounding mode.
int32_t AnimationOffset(int32_t distance, uint32_t elapsed) {
    return static_cast<int32_t>(std::nearbyint(double(distance) * elapsed / ScrollAnimationTime));
}

// Where a bar of the view's length sits along one side: (start, end) of the thumb.
void IndicatorSpan(int32_t offset, int32_t view, int32_t content, int32_t& start, int32_t& end) {
    const int32_t p = std::clamp(offset, 0, content - view);
    start = static_cast<int32_t>(int64_t(view) * p / content);
    end = start + static_cast<int32_t>(int64_t(view) * view / content);
}

} // namespace

TScroller::TScroller(POINT offset, SIZE view, SIZE content, TScrollListener* listener)
    : OffsetNow(offset), View(view), Content(content), Listener(listener) {}

void TScroller::Show(POINT offset, SIZE content) {
    if (offset.x == OffsetNow.x && offset.y == OffsetNow.y && content.cx == Content.cx &&
        content.cy == Content.cy) {
        return;
    }
    OffsetNow = offset;
    Content = content;
    if (Listener != nullptr) {
        Listener->ScrollMoved();
    }
}

void TScroller::SetViewSize(int32_t width, int32_t height) {
    View = {width, height};
}

void TScroller::ScrollTo(int32_t x, int32_t y) {
    ShowClamped({x, y}, Content);
}

void TScroller::SetContentSize(int32_t width, int32_t height) {
    ShowClamped(OffsetNow, {width, height});
}

void TScroller::Clamp() {
    ShowClamped(OffsetNow, Content);
}

void TScroller::ShowClamped(POINT offset, SIZE content) {
    content = {std::max(content.cx, View.cx), std::max(content.cy, View.cy)};
    offset.x = std::min<LONG>(std::max<LONG>(offset.x, 0), content.cx - View.cx);
    offset.y = std::min<LONG>(std::max<LONG>(offset.y, 0), content.cy - View.cy);
    Show(offset, content);
}

POINT TScroller::Reachable(POINT offset) const {
    const LONG right = std::max<LONG>(0, Content.cx - View.cx);
    const LONG bottom = std::max<LONG>(0, Content.cy - View.cy);
    return {std::clamp<LONG>(offset.x, 0, right), std::clamp<LONG>(offset.y, 0, bottom)};
}

void TScroller::Press(POINT at, uint32_t now, bool hiRes) {
    IsDragging = true;
    Moved = false;
    HiRes = hiRes;
    PressPoint = at;
    PressOffset = OffsetNow;
    PressTime = now;
}

POINT TScroller::Follow(POINT at) const {
    POINT next = OffsetNow;
    if (Content.cx > View.cx) {
        next.x = PressOffset.x - (at.x - PressPoint.x);
    }
    if (Content.cy > View.cy) {
        next.y = PressOffset.y - (at.y - PressPoint.y);
    }
    return next;
}

void TScroller::Drag(POINT at) {
    if (!IsDragging) {
        return;
    }
    const POINT next = Follow(at);
    const int32_t threshold = HiRes ? DragThreshold * 2 : DragThreshold;
    if (!Moved && (std::abs(PressOffset.x - next.x) > threshold ||
                   std::abs(PressOffset.y - next.y) > threshold)) {
        Moved = true;
    }
    if (Moved) {
        // Unclamped: the content follows the stylus past its ends.
        Show(next, Content);
    }
}

void TScroller::Release(POINT at, uint32_t now) {
    if (!IsDragging) {
        return;
    }
    Drag(at);
    Settle(Moved ? FlickDirection(OffsetNow.y, now) : 0, now);
    IsDragging = false;
}

int TScroller::FlickDirection(int32_t newY, uint32_t now) const {
    const uint32_t elapsed = now - PressTime;
    if (elapsed >= FlickMaxTime) {
        return 0;
    }
    int32_t distance = std::abs(PressOffset.y - newY);
    if (HiRes) {
        distance /= 2;
    }
    if (distance < FlickMinDistance) {
        return 0;
    }
    // A release in the tick of the press is the fastest flick there is.
    if (elapsed != 0 && int64_t(distance) * 1000 / elapsed < FlickMinSpeed) {
        return 0;
    }
    return newY > PressOffset.y ? 1 : -1;
}

void TScroller::Settle(int pageDirection, uint32_t now) {
    POINT to{};
    if (pageDirection != 0) {
        to.x = OffsetNow.x;
        const int32_t page = static_cast<int32_t>(std::nearbyint(View.cy * PageFactor));
        to.y = PressOffset.y + pageDirection * page;
        to.y = std::max<LONG>(to.y, 0);
        to.y = std::min<LONG>(to.y, Content.cy - View.cy);
    } else {
        // Content smaller than the view rests at 0.
        to.x = OffsetNow.x < 0
                   ? 0
                   : std::max<LONG>(0, std::min<LONG>(OffsetNow.x, Content.cx - View.cx));
        to.y = OffsetNow.y < 0
                   ? 0
                   : std::max<LONG>(0, std::min<LONG>(OffsetNow.y, Content.cy - View.cy));
    }
    GlideTo(to, now);
}

void TScroller::GlideTo(POINT target, uint32_t now) {
    if (target.x == OffsetNow.x && target.y == OffsetNow.y) {
        return;
    }
    AnimationStart = now;
    From = OffsetNow;
    To = target;
    const bool started = !IsAnimating;
    IsAnimating = true;
    if (started && Listener != nullptr) {
        Listener->GlideStarted();
    }
}

bool TScroller::Step(uint32_t now) {
    if (!IsAnimating) {
        return false;
    }
    const uint32_t elapsed = now - AnimationStart;
    if (elapsed < ScrollAnimationTime) {
        Show({From.x + AnimationOffset(To.x - From.x, elapsed),
              From.y + AnimationOffset(To.y - From.y, elapsed)},
             Content);
    } else {
        IsAnimating = false;
        Show(To, Content);
    }
    return IsAnimating;
}

bool TScroller::HorizontalIndicator(RECT& bar) const {
    if (Content.cx <= View.cx) {
        return false;
    }
    int32_t start = 0;
    int32_t end = 0;
    IndicatorSpan(OffsetNow.x, View.cx, Content.cx, start, end);
    bar = {std::max(1, start), View.cy - 4, std::min<int32_t>(View.cx - 2, end), View.cy - 1};
    return true;
}

bool TScroller::VerticalIndicator(RECT& bar) const {
    if (Content.cy <= View.cy) {
        return false;
    }
    int32_t start = 0;
    int32_t end = 0;
    IndicatorSpan(OffsetNow.y, View.cy, Content.cy, start, end);
    bar = {View.cx - 4, std::max(1, start), View.cx - 1, std::min<int32_t>(View.cy - 2, end)};
    return true;
}
