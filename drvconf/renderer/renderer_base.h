// The element: one rectangle of the screen with the children it owns, its bounds and how
// it follows its parent's size (its layout), its flags (visibility, opacity, clipping,
// place in a scrolling parent, input mode), its background and, when it scrolls, its
// scroller. Painting it is the paint pass's job (paint_pass.h), delivering touch input to
// it the pointer router's (pointer_router.h); both are driven by the window its tree
// fills, which it reaches only through its host (element_host.h). A verb that changes
// nothing redraws nothing. Each element counts the changes of its subtree, so that a
// drawing of it can be kept while it stays the same.
#pragma once

#include "renderer/background.h"
#include "renderer/scroller.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TElementHost;
class TPointerRouter;

// Anchor bits.
enum : uint32_t {
    kAnchorCenterX = 1,
    kAnchorCenterY = 2,
    kAnchorLeft = 4,
    kAnchorTop = 8,
    kAnchorRight = 16,
    kAnchorBottom = 32,
    // Left, top and right: follows the parent's width.
    kAnchorAcross = kAnchorLeft | kAnchorTop | kAnchorRight,
    kAnchorAllSides = kAnchorAcross | kAnchorBottom,
};

// What an element does with the input that reaches it.
enum class TInputMode {
    // Its children get the input first (the default).
    Pass,
    // It takes every input itself: its children never see any.
    Tap,
    // Hit testing passes over it to what lies below.
    Ignore,
};

class TRendererBase;

// The parent an element is made in. Only TRendererBase::Add makes one that names an
// element, so every element with a parent is owned by that parent; a root is made with
// none (nullptr) and owned by whoever made it.
class TParent {
public:
    TParent(std::nullptr_t) {}
    TRendererBase* get() const { return Element; }
    TRendererBase* operator->() const { return Element; }
    explicit operator bool() const { return Element != nullptr; }

private:
    friend class TRendererBase;
    explicit TParent(TRendererBase* element) : Element(element) {}
    TRendererBase* Element = nullptr;
};

class TRendererBase : private TScrollListener {
public:
    using TMouseEvent = std::function<void(TRendererBase* sender, int32_t x, int32_t y)>;
    using TNotifyEvent = std::function<void(TRendererBase* sender)>;
    using TResizeEvent = std::function<void(TRendererBase* sender, const WINDOWPOS& oldPos,
                                            const WINDOWPOS& newPos)>;
    using TRotateEvent = std::function<void(TRendererBase* sender, bool landscape)>;

    // An element with a parent is made by the parent's Add, which owns it.
    explicit TRendererBase(TParent parent);
    // Frees the children, in order.
    virtual ~TRendererBase();
    TRendererBase(const TRendererBase&) = delete;
    TRendererBase& operator=(const TRendererBase&) = delete;

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    // After each WindowPosChanged.
    TResizeEvent OnResize;
    // From Rotated, with the window's orientation.
    TRotateEvent OnRotate;

    // Events; each calls its handler when one is set.
    virtual void MouseDown(int32_t x, int32_t y);
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseUp(int32_t x, int32_t y);
    virtual void Click();
    // The element's own drawing (not its background or children), in content coordinates.
    virtual void Paint(HDC dc, const RECT& rect);
    // Whether that drawing changes only with what the element invalidates itself for, so
    // that a drawing of it may be kept. Each class answers for itself alone: one derived
    // from it may draw from more.
    virtual bool DrawsOnlyWhatItInvalidates() const;
    // Moves and resizes the element and lays out its children by their anchors.
    virtual void WindowPosChanged(const WINDOWPOS& oldPos, const WINDOWPOS& newPos);
    // Calls OnRotate with the window's orientation.
    virtual void Rotated(bool landscape);

    // Bounds, in the parent's content.
    int32_t Left() const { return Frame.Left; }
    int32_t Top() const { return Frame.Top; }
    int32_t Width() const { return Frame.Width; }
    int32_t Height() const { return Frame.Height; }
    RECT LocalBounds() const { return {0, 0, Width(), Height()}; }
    RECT BoundsInParent() const {
        return {Frame.Left, Frame.Top, Frame.Left + Frame.Width, Frame.Top + Frame.Height};
    }
    // Where the element is shown in its parent's content: a FixedInScroll child of a
    // scrolling element keeps its place in the parent's frame. Painting, invalidation,
    // capture and hit testing all place elements by this.
    POINT ShownPlace() const;
    RECT ShownBounds() const;
    // Moves and resizes the element and lays it out (WindowPosChanged); the places it
    // leaves and takes are redrawn.
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    // Layout at the same bounds: content size and OnResize are refreshed.
    void Relayout();
    // How the element follows its parent's size changes (kAnchor bits).
    uint32_t Anchors() const { return AnchorBits; }
    void SetAnchors(uint32_t anchors) { AnchorBits = anchors; }

    // Flags; each setter that changes one redraws the element.
    bool Visible() const { return IsVisible; }
    void SetVisible(bool value);
    // 255 opaque, 0 not painted; in between a scrollable element is blended.
    uint8_t Opacity() const { return OpacityLevel; }
    void SetOpacity(uint8_t value);
    // The element's painting (its children's too) stays inside its visible rectangle.
    bool ClipChildren() const { return Clips; }
    void SetClipChildren(bool value);
    // Shown at a place that does not scroll with the parent's content.
    bool FixedInScroll() const { return Fixed; }
    void SetFixedInScroll(bool value);
    TInputMode InputMode() const { return Mode; }
    void SetInputMode(TInputMode mode) { Mode = mode; }

    // What is painted behind the element's own drawing. An image the new background
    // borrows from the old one stays held.
    const TBackground& Background() const { return Back; }
    void SetBackground(TBackground background);

    // The scrolling of a scrollable element's content (its offset, content size, drag and
    // animation); none for the others, which show their content at (0, 0) and whose
    // content is their own size. What it moves is redrawn.
    TScroller* Scroller() { return Scroll ? &*Scroll : nullptr; }
    const TScroller* Scroller() const { return Scroll ? &*Scroll : nullptr; }

    // The last pointer position delivered here, in local coordinates.
    POINT LastPoint() const { return LastPointer; }

    // The tree.
    TRendererBase* Parent() const { return ParentElement; }
    int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
    TRendererBase* Child(int32_t index) const; // none when out of range
    // A new child of type T, made with this element as its parent and appended to the
    // children (painted last, hit first); the parent owns it.
    template <class T, class... TArgs> T* Add(TArgs&&... args) {
        auto child = std::make_unique<T>(TParent(this), std::forward<TArgs>(args)...);
        T* element = child.get();
        Children.push_back(std::move(child));
        Changed();
        return element;
    }
    // Takes every child out of the tree and gives it to the host, which forgets it at
    // once and frees it (at the end of the pointer event being delivered, if one is, so
    // that a handler may remove its own element); without a host they are freed at once.
    void RemoveChildren();
    TRendererBase* Root();
    // What the element asks of the window its tree fills (the root's host), or none.
    TElementHost* Host() const;

    // Redraws the element, or a rectangle of it (local coordinates): at once, or at the
    // end of its window's open update batch.
    void Invalidate();
    void InvalidateRect(RECT rect);
    // Grows whenever the element or an element inside it is invalidated or gains a child:
    // what was drawn of the subtree at one count still shows it at the same count.
    uint32_t Changes() const { return ChangeCount; }

protected:
    // From now on the element scrolls its content (as given, not brought into range).
    void MakeScrollable(POINT offset, SIZE content);

private:
    friend class TPointerRouter;
    friend class TRendererWindow;
    // The window holding this element as its root.
    void AttachHost(TElementHost* host) { RootHost = host; }

    void ScrollMoved() override { Invalidate(); }
    void GlideStarted() override;

    // Stores the bounds (the scroller's view follows).
    void StoreBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    // Stores them and redraws both places, when they differ from the bounds there are.
    void MoveFrame(int32_t x, int32_t y, int32_t width, int32_t height);
    void LayoutChild(TRendererBase* child, const WINDOWPOS& newPos, int32_t dW, int32_t dH);
    void FitContentToChildren();
    // A rectangle of this element's (or, fromChild, its content's) to redraw.
    void InvalidateArea(RECT rect, bool fromChild);
    // Counts a change of the element and of each element it lies in.
    void Changed();

    // Four numbers, not a RECT: a root made at CW_USEDEFAULT has no right edge.
    struct RFrame {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Width = 64;
        int32_t Height = 64;
    } Frame;
    uint32_t AnchorBits = kAnchorLeft | kAnchorTop;
    bool IsVisible = true;
    uint8_t OpacityLevel = 255;
    bool Clips = false;
    bool Fixed = false;
    TInputMode Mode = TInputMode::Pass;
    TBackground Back = TBackground::Fill();
    std::optional<TScroller> Scroll;
    // The pointer router's: a press started here is still held, and where the last event
    // delivered here was.
    bool IsPressed = false;
    POINT LastPointer{};
    uint32_t ChangeCount = 0;
    TElementHost* RootHost = nullptr; // root only
    TRendererBase* ParentElement = nullptr;
    std::vector<std::unique_ptr<TRendererBase>> Children;
};

// The plain element.
class TRenderer : public TRendererBase {
public:
    explicit TRenderer(TParent parent);
    // The bounds given; with a name, that image of the window fitted as the background,
    // without one no background but on the root, which fills.
    TRenderer(TParent parent, int32_t x, int32_t y, int32_t width, int32_t height,
              const std::string& backgroundName);
    // As above, then scrollable with the given scroll position and content size.
    TRenderer(TParent parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t scrollX,
              int32_t scrollY, int32_t contentWidth, int32_t contentHeight,
              const std::string& backgroundName);
};

// Whether the element is the subtree's top or lies inside it.
bool InSubtree(const TRendererBase* element, const TRendererBase* subtree);

// Position record of the given bounds (window, insert-after and flags zero).
WINDOWPOS MakeWindowPos(int32_t x, int32_t y, int32_t width, int32_t height);
