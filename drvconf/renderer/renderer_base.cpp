/*
 * Keeps a tree of elements in place and carries changes through it: bounds travel down,
 * invalidated areas travel up. SetBounds, Relayout and a parent's layout meet in WindowPosChanged,
 * which stores the frame, places each child by its anchors and so recurses through the subtree. In
 * the other direction InvalidateArea turns a local rectangle into the coordinates of one parent
 * after another until the root hands it to its host. A parent owns its children and they point
 * back with plain pointers, so an element cut from its parent no longer finds the host.
 */
#include "renderer/renderer_base.h"

#include "renderer/element_host.h"

#include <algorithm>
#include <typeinfo>

namespace {

// Differences of bounds that may start from CW_USEDEFAULT without overflowing.
int32_t Difference(int32_t newValue, int32_t oldValue) {
    // 240 less CW_USEDEFAULT (-2147483648) is 2147483888 in 64 bits; the cast wraps it to
    // -2147483408, where a 32-bit subtraction would overflow.
    return static_cast<int32_t>(static_cast<int64_t>(newValue) - oldValue);
}

} // namespace

// Climbs from the element, so the subtree's own root counts as inside it and a null element is in
// none.
bool InSubtree(const TRendererBase* element, const TRendererBase* subtree) {
    for (const TRendererBase* e = element; e != nullptr; e = e->Parent()) {
        if (e == subtree) {
            return true;
        }
    }
    return false;
}

WINDOWPOS MakeWindowPos(int32_t x, int32_t y, int32_t width, int32_t height) {
    WINDOWPOS pos{};
    pos.x = x;
    pos.y = y;
    pos.cx = width;
    pos.cy = height;
    return pos;
}

TRendererBase::TRendererBase(TParent parent) : ParentElement(parent.get()) {}

// Children go first to last. Each reset empties its slot before deleting, so Child() gives null
// for one being destroyed.
TRendererBase::~TRendererBase() {
    for (std::unique_ptr<TRendererBase>& child : Children) {
        child.reset();
    }
    Children.clear();
}

void TRendererBase::MouseDown(int32_t x, int32_t y) {
    if (OnMouseDown) {
        OnMouseDown(this, x, y);
    }
}

void TRendererBase::MouseMove(int32_t x, int32_t y) {
    if (OnMouseMove) {
        OnMouseMove(this, x, y);
    }
}

void TRendererBase::MouseUp(int32_t x, int32_t y) {
    if (OnMouseUp) {
        OnMouseUp(this, x, y);
    }
}

void TRendererBase::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TRendererBase::Paint(HDC, const RECT&) {}

// Compares the exact dynamic type: a derived class gets false here even if it inherits the empty
// Paint.
bool TRendererBase::DrawsOnlyWhatItInvalidates() const {
    // Neither draws anything of its own.
    return typeid(*this) == typeid(TRendererBase) || typeid(*this) == typeid(TRenderer);
}

void TRendererBase::Rotated(bool landscape) {
    if (OnRotate) {
        OnRotate(this, landscape);
    }
}

// The scroll view must stay as large as the frame. Nothing is invalidated here; MoveFrame does
// that on both sides of the call.
void TRendererBase::StoreBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    Frame = {x, y, width, height};
    if (Scroll) {
        Scroll->SetViewSize(width, height);
    }
}

// Each bound: the place it leaves, or a double-buffered root keeps a ghost, then the new.
void TRendererBase::MoveFrame(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (x == Frame.Left && y == Frame.Top && width == Frame.Width && height == Frame.Height) {
        return;
    }
    Invalidate();
    StoreBounds(x, y, width, height);
    Invalidate();
}

void TRendererBase::SetVisible(bool value) {
    if (value != IsVisible) {
        IsVisible = value;
        Invalidate();
    }
}

void TRendererBase::SetOpacity(uint8_t value) {
    if (value != OpacityLevel) {
        OpacityLevel = value;
        Invalidate();
    }
}

void TRendererBase::SetClipChildren(bool value) {
    if (value != Clips) {
        Clips = value;
        Invalidate();
    }
}

void TRendererBase::SetFixedInScroll(bool value) {
    if (value != Fixed) {
        Invalidate(); // where it was shown, then where it is shown now
        Fixed = value;
        Invalidate();
    }
}

void TRendererBase::SetBackground(TBackground background) {
    if (background == Back) {
        return;
    }
    // Must come before the move, which overwrites the old background it is given.
    background.KeepOwnedImage(Back);
    Back = std::move(background);
    Invalidate();
}

void TRendererBase::GlideStarted() {
    if (TElementHost* host = Host()) {
        host->Animate(*this);
    }
}

// Copies the frame's size as the view, and StoreBounds keeps it current from then on. A second
// call replaces the earlier scroll state.
void TRendererBase::MakeScrollable(POINT offset, SIZE content) {
    Scroll.emplace(offset, SIZE{Frame.Width, Frame.Height}, content,
                   static_cast<TScrollListener*>(this));
}

TRendererBase* TRendererBase::Child(int32_t index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return Children[static_cast<size_t>(index)].get();
}

void TRendererBase::RemoveChildren() {
    std::vector<std::unique_ptr<TRendererBase>> removed;
    // The list is empty before the host hears of any child, so whatever runs from there no longer
    // finds them here.
    removed.swap(Children);
    TElementHost* host = Host();
    for (std::unique_ptr<TRendererBase>& child : removed) {
        // Out of the tree: it reaches no window and invalidates nothing any more.
        child->ParentElement = nullptr;
        // With a host, ownership passes to it; without one, the children are freed when the local
        // list goes out of scope.
        if (host != nullptr) {
            host->Removed(std::move(child));
        }
    }
    Invalidate();
}

TRendererBase* TRendererBase::Root() {
    TRendererBase* element = this;
    while (element->ParentElement != nullptr) {
        element = element->ParentElement;
    }
    return element;
}

TElementHost* TRendererBase::Host() const {
    const TRendererBase* element = this;
    while (element->ParentElement != nullptr) {
        element = element->ParentElement;
    }
    return element->RootHost;
}

POINT TRendererBase::ShownPlace() const {
    POINT place{Frame.Left, Frame.Top};
    // Only an element with a parent draws its content scrolled (Paint).
    const TRendererBase* parent = ParentElement;
    // Adding the offset cancels the shift that the parent's content gets. A fixed child at top 10
    // in a parent scrolled by 50 is placed at 60, and InvalidateArea in the parent takes the 50
    // off again. A root's scroll shifts nothing there, so it is left out here too.
    if (Fixed && parent != nullptr && parent->ParentElement != nullptr && parent->Scroll) {
        const POINT scroll = parent->Scroll->Offset();
        place.x += scroll.x;
        place.y += scroll.y;
    }
    return place;
}

RECT TRendererBase::ShownBounds() const {
    const POINT place = ShownPlace();
    return {place.x, place.y, place.x + Frame.Width, place.y + Frame.Height};
}

void TRendererBase::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    WindowPosChanged(MakeWindowPos(Frame.Left, Frame.Top, Frame.Width, Frame.Height),
                     MakeWindowPos(x, y, width, height));
}

// With equal positions both differences are 0: edge-anchored children stay, centred ones are
// centred again, content is refitted and OnResize still fires, all down the subtree.
void TRendererBase::Relayout() {
    WINDOWPOS own = MakeWindowPos(Frame.Left, Frame.Top, Frame.Width, Frame.Height);
    WindowPosChanged(own, own);
}

// The differences come from oldPos, not from the stored frame, so a caller must pass the bounds
// the children were last laid out for.
void TRendererBase::WindowPosChanged(const WINDOWPOS& oldPos, const WINDOWPOS& newPos) {
    int32_t dW = Difference(newPos.cx, oldPos.cx);
    int32_t dH = Difference(newPos.cy, oldPos.cy);
    // The old place and the new one, not the steps between them.
    MoveFrame(newPos.x, newPos.y, newPos.cx, newPos.cy);
    if (Scroll) {
        Scroll->Clamp();
    }
    // A child's OnResize runs inside this loop, so it must not add or remove children of this
    // element.
    for (std::unique_ptr<TRendererBase>& child : Children) {
        LayoutChild(child.get(), newPos, dW, dH);
    }
    if (Scroll && Scroll->FitsChildren()) {
        FitContentToChildren();
    }
    // Runs last, when the children have their new places and a handler can still adjust them.
    if (OnResize) {
        OnResize(this, oldPos, newPos);
    }
}

// Say the parent widens from 240 to 320 (dW 80) and the child has left 20, width 100. Anchored
// left it stays; right only, it moves to 100; both, it widens to 180; neither, it moves to 60;
// centred, it lands at (320 - 100) / 2 = 110, whatever the other anchors gave for left.
void TRendererBase::LayoutChild(TRendererBase* child, const WINDOWPOS& newPos, int32_t dW,
                                int32_t dH) {
    const uint32_t a = child->AnchorBits;
    const int32_t l = child->Frame.Left;
    const int32_t t = child->Frame.Top;
    const int32_t w = child->Frame.Width;
    const int32_t h = child->Frame.Height;
    // C++ division truncates toward zero, as the layout wants.
    int32_t newLeft = (a & kAnchorLeft) ? l : l + dW / 2;
    // A dH of -5 moves the top by -2, not -3.
    int32_t newTop = (a & kAnchorTop) ? t : t + dH / 2;
    int32_t newWidth = w;
    int32_t newHeight = h;
    if (a & kAnchorRight) {
        if (a & kAnchorLeft) {
            newWidth = w + dW;
        } else {
            newLeft = l + dW;
        }
    }
    if (a & kAnchorBottom) {
        if (a & kAnchorTop) {
            newHeight = h + dH;
        } else {
            newTop = t + dH;
        }
    }
    if (a & kAnchorCenterX) {
        newLeft = (newPos.cx - w) / 2;
    }
    if (a & kAnchorCenterY) {
        newTop = (newPos.cy - h) / 2;
    }
    child->WindowPosChanged(MakeWindowPos(l, t, w, h),
                            MakeWindowPos(newLeft, newTop, newWidth, newHeight));
}

// The content is never smaller than the frame: in a view 200 high, a visible child at top 150 and
// 100 high makes it 250. Scroll must be set, which the caller checks.
void TRendererBase::FitContentToChildren() {
    int32_t right = Frame.Width;
    int32_t bottom = Frame.Height;
    for (const std::unique_ptr<TRendererBase>& child : Children) {
        if (child->IsVisible) {
            right = std::max(right, child->Frame.Left + child->Frame.Width);
            bottom = std::max(bottom, child->Frame.Top + child->Frame.Height);
        }
    }
    Scroll->SetContentSize(right, bottom);
}

void TRendererBase::Invalidate() {
    InvalidateArea(LocalBounds(), false);
}

void TRendererBase::InvalidateRect(RECT rect) {
    InvalidateArea(rect, false);
}

// Counts a change for the element and its ancestors without asking for a repaint.
void TRendererBase::Changed() {
    for (TRendererBase* element = this; element != nullptr; element = element->ParentElement) {
        ++element->ChangeCount;
    }
}

void TRendererBase::InvalidateArea(RECT rect, bool fromChild) {
    ++ChangeCount; // and each parent's on the way up
    if (ParentElement != nullptr) {
        // Only a child's area lies in scrolled content; the element's own rectangle is already in
        // view coordinates. For a child at top 120 in a list at top 30 scrolled by 50, rows 0 to
        // 20 become 120 to 140, then 70 to 90, then 100 to 120 in the list's parent.
        if (Scroll && fromChild) {
            const POINT scroll = Scroll->Offset();
            OffsetRect(&rect, -scroll.x, -scroll.y);
        }
        const POINT place = ShownPlace();
        OffsetRect(&rect, place.x, place.y);
        ParentElement->InvalidateArea(rect, true);
        return;
    }
    // A tree without a host has nothing to repaint; just the counts have moved.
    if (RootHost != nullptr) {
        RootHost->Invalidate(rect);
    }
}

TRenderer::TRenderer(TParent parent) : TRendererBase(parent) {}

TRenderer::TRenderer(TParent parent, int32_t x, int32_t y, int32_t width, int32_t height,
                     const std::string& backgroundName)
    : TRendererBase(parent) {
    SetBounds(x, y, width, height);
    if (!backgroundName.empty()) {
        SetBackground(TBackground::Named(backgroundName));
    } else if (parent) {
        SetBackground(TBackground());
    }
}

TRenderer::TRenderer(TParent parent, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t scrollX, int32_t scrollY, int32_t contentWidth, int32_t contentHeight,
                     const std::string& backgroundName)
    : TRenderer(parent, x, y, width, height, backgroundName) {
    // Needs the frame that the delegated constructor has set, since its size becomes the view.
    MakeScrollable({scrollX, scrollY}, {contentWidth, contentHeight});
}
