// The scrolling of one element's content: the offset, the content size, the drag and
// flick of a stylus and the animation that settles the offset. No window and no GDI:
// it is driven by pointer events and tick counts, and tells its listener (the element
// that scrolls) what changed; its tuning is scroll_tuning.h.
#pragma once

#include <windows.h>

#include <cstdint>

class TScrollListener {
public:
    // The offset or the content size is another: what is shown moved.
    virtual void ScrollMoved() = 0;
    // An animation started: Step moves it on from now on, until it returns false.
    virtual void GlideStarted() = 0;

protected:
    ~TScrollListener() = default;
};

class TScroller {
public:
    // The offset and sizes as given, not brought into range; the listener, when there is
    // one, must outlive the scroller.
    TScroller(POINT offset, SIZE view, SIZE content, TScrollListener* listener = nullptr);

    POINT Offset() const { return OffsetNow; }
    int32_t ContentWidth() const { return Content.cx; }
    int32_t ContentHeight() const { return Content.cy; }
    // There is something to scroll in either direction.
    bool ContentLarger() const { return Content.cx > View.cx || Content.cy > View.cy; }
    // The element takes its content size from its visible children after each layout.
    bool FitsChildren() const { return FitChildren; }
    void SetFitsChildren(bool value) { FitChildren = value; }

    // The view's size is stored only; the next Clamp (or scroll) takes it into account.
    void SetViewSize(int32_t width, int32_t height);
    // These bring the offset back into the content.
    void ScrollTo(int32_t x, int32_t y);
    void SetContentSize(int32_t width, int32_t height);
    // Offset at least 0, content at least the view, offset at most content minus view.
    void Clamp();
    // The offset nearest to that one that lies inside the content.
    POINT Reachable(POINT offset) const;

    // A stylus drag, in the view's coordinates. On high resolution the drag threshold
    // doubles and the flick travel counts half.
    void Press(POINT at, uint32_t now, bool hiRes);
    // Past the threshold the offset follows the stylus, also beyond the content's ends.
    void Drag(POINT at);
    // Ends the drag: a quick flick pages from the offset at the press, anything else
    // settles back into range; both animate.
    void Release(POINT at, uint32_t now);
    bool Dragging() const { return IsDragging; }
    // The last drag went past the threshold (it stays so until the next press).
    bool DragMoved() const { return Moved; }

    // Animates the offset to the target (nothing when it is there already).
    void GlideTo(POINT target, uint32_t now);
    // Moves an animation on; whether it still runs.
    bool Step(uint32_t now);
    bool Animating() const { return IsAnimating; }

    // Scroll indicator bars in the view's coordinates; false when the content fits
    // that way.
    bool HorizontalIndicator(RECT& bar) const;
    bool VerticalIndicator(RECT& bar) const;

private:
    // The offset that the stylus at that point asks for.
    POINT Follow(POINT at) const;
    // Stores the offset and content, and tells the listener when they changed.
    void Show(POINT offset, SIZE content);
    // The same, brought into range first: content at least the view, offset at least 0
    // and at most content minus view.
    void ShowClamped(POINT offset, SIZE content);
    int FlickDirection(int32_t newY, uint32_t now) const;
    void Settle(int pageDirection, uint32_t now);

    POINT OffsetNow{};
    SIZE View{};
    SIZE Content{};
    TScrollListener* Listener = nullptr;
    bool FitChildren = false;

    bool IsDragging = false;
    bool Moved = false;
    bool HiRes = false;
    POINT PressPoint{};
    POINT PressOffset{};
    uint32_t PressTime = 0;

    bool IsAnimating = false;
    uint32_t AnimationStart = 0;
    POINT From{};
    POINT To{};
};
