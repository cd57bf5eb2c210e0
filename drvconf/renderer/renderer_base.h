// The element tree: every rectangle on the screen, its layout, painting,
// invalidation, touch input and scrolling.
#pragma once

#include "renderer/fitted_image.h"
#include "support/gdi_bitmap.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFontCache;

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

// Pointer event kinds.
enum : int { kPointerDown = 0, kPointerMove = 1, kPointerUp = 2 };

// Background fills (raster operations without a source).
inline constexpr uint32_t kRopBlackness = BLACKNESS;
inline constexpr uint32_t kRopWhiteness = WHITENESS;

// Marker of an update that has not collected anything yet.
inline const HRGN kEmptyUpdate = reinterpret_cast<HRGN>(1);

class TRendererBase {
public:
    using TMouseEvent = std::function<void(TRendererBase* sender, int32_t x, int32_t y)>;
    using TNotifyEvent = std::function<void(TRendererBase* sender)>;
    using TResizeEvent = std::function<void(TRendererBase* sender, const WINDOWPOS& oldPos,
                                            const WINDOWPOS& newPos)>;
    using TRotateEvent = std::function<void(TRendererBase* sender, bool landscape)>;

    // With a parent, the new element is appended to the parent's children; the
    // parent frees it.
    explicit TRendererBase(TRendererBase* parent);
    // Frees the children (in order), the cache and an owned background.
    virtual ~TRendererBase();
    TRendererBase(const TRendererBase&) = delete;
    TRendererBase& operator=(const TRendererBase&) = delete;

    bool Dragging = false;
    bool DragMoved = false;
    POINT DragStart{};
    POINT DragScrollStart{};
    uint32_t DragStartTime = 0;
    HWND Handle = nullptr; // root only: the window this element fills
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 64;
    int32_t Height = 64;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    int32_t ContentWidth = 64;
    int32_t ContentHeight = 64;
    bool FixedInScroll = false;
    bool ClipChildren = false;
    uint32_t Anchors = kAnchorLeft | kAnchorTop;
    uint8_t Opacity = 255;
    TGdiBitmap* Background = nullptr;
    uint32_t BackgroundRop = kRopBlackness;
    bool FillBackground = true;
    bool OwnsBackground = false;
    // Stretch the background to the element when their sizes differ (images given
    // by name are made for the high-resolution screen); else drawn 1:1.
    bool FitBackground = false;
    bool Visible = true;
    TRendererBase* Parent = nullptr;
    std::vector<TRendererBase*> Children;
    HRGN UpdateRegion = nullptr; // root only
    int32_t UpdateCount = 0;     // root only
    bool Tappable = false;
    TGdiBitmap* Cache = nullptr;
    bool Scrollable = false;
    bool AutoContentSize = false;
    bool Dirty = true;
    POINT LastPoint{};
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TResizeEvent OnResize;
    TRotateEvent OnRotate;
    bool DoubleBuffered = true;
    bool Pressed = false;
    bool IgnoreInput = false;
    bool Animating = false;
    uint32_t AnimStartTime = 0;
    POINT AnimFrom{};
    POINT AnimTo{};

    // Events; each calls its handler when one is set.
    virtual void MouseDown(int32_t x, int32_t y);
    virtual void MouseMove(int32_t x, int32_t y);
    virtual void MouseUp(int32_t x, int32_t y);
    virtual void Click();
    // The element's own drawing (not its background or children), in content coordinates.
    virtual void Paint(HDC dc, const RECT& rect);
    // Moves and resizes the element and lays out its children by their anchors.
    virtual void WindowPosChanged(const WINDOWPOS& oldPos, const WINDOWPOS& newPos);
    // Calls OnRotate with the application's orientation.
    virtual void Rotated();

    // Setters: store and invalidate (bounds: the old rectangle and the new one).
    void SetLeft(int32_t value);
    void SetTop(int32_t value);
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void SetVisible(bool value);
    void SetFillBackground(bool value);
    void SetBackgroundRop(uint32_t value);
    void SetOpacity(uint8_t value);
    // These also bring the scroll position back into the content.
    void SetScrollX(int32_t value);
    void SetScrollY(int32_t value);
    void SetContentWidth(int32_t value);
    void SetContentHeight(int32_t value);

    // Not owned; an owned background is released first.
    void SetBackground(TGdiBitmap* image);
    // The application's image of that name, owned by the element.
    void SetBackgroundName(const std::string& name);

    int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
    TRendererBase* Child(int32_t index) const; // none when out of range
    void AddChild(TRendererBase* child);
    // Frees every child and empties the list.
    void FreeChildren();
    TRendererBase* Root();

    RECT LocalBounds() const { return {0, 0, Width, Height}; }
    RECT BoundsInParent() const { return {Left, Top, Left + Width, Top + Height}; }
    // Where the element is shown in its parent's content: a FixedInScroll child of a
    // scrolling element keeps its place in the parent's frame. Painting, invalidation,
    // capture and hit testing all place elements by this.
    POINT ShownPlace() const;
    RECT ShownBounds() const;

    void SetWindowHandle(HWND window);
    // The window element moves its window (layout follows WM_WINDOWPOSCHANGED);
    // others lay themselves out at once.
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    void ApplyBounds();
    // Layout at the same bounds: content size, cache and OnResize are refreshed.
    void Relayout();

    // Painting. dc is the surface (replaced and restored inside), rect the area in
    // local coordinates, target the bitmap behind dc when there is one (for blending).
    // A root without a window paints onto the dc and target it is given.
    void PaintTree(HDC& dc, RECT rect, TGdiBitmap* target);
    void EnsureCache(int32_t width, int32_t height);

    // Invalidation, collected at the root between BeginUpdate and EndUpdate.
    void Invalidate();
    void InvalidateRect(RECT rect, bool fromChild = false);
    void BeginUpdate();
    void EndUpdate();

    // Touch input in local coordinates.
    void HandlePointer(int kind, int32_t x, int32_t y, bool routeToCapture, bool force);
    void ClampScroll();
    void StartScroll(bool release, int pageDirection);
    void AnimateStep();

    // Fonts of the tree (kept at the root).
    TFontCache& Fonts();

private:
    void LayoutChild(TRendererBase* child, const WINDOWPOS& newPos, int32_t dW, int32_t dH);
    void FitContentToChildren();
    void PaintBackground(HDC dc, const RECT& rect);
    void PaintChildren(HDC dc, const RECT& rect, TGdiBitmap* target);
    void FinishScrollable(HDC parentDC, RECT rect, TGdiBitmap* target);
    void PaintScrollIndicators(HDC dc);
    bool PassToChildren(int kind, int32_t x, int32_t y);
    // True when the event is part of a drag (and so not for the children).
    bool HandleScrollDrag(int kind, int32_t x, int32_t y);
    int FlickDirection(int32_t newY) const;

    std::unique_ptr<TFontCache> FontCache; // root only
    TFittedImage FittedBackground;
};

class TRendererParams : public TRendererBase {
public:
    explicit TRendererParams(TRendererBase* parent);
    // The bounds through the setters; an empty name leaves only the root filling.
    TRendererParams(TRendererBase* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                    const std::string& backgroundName);
    // As above, then scrollable with the given scroll position and content size.
    TRendererParams(TRendererBase* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t scrollX, int32_t scrollY, int32_t contentWidth, int32_t contentHeight,
                    const std::string& backgroundName);
};

// The plain element.
class TRenderer : public TRendererParams {
public:
    using TRendererParams::TRendererParams;

    static TRenderer* Create(TRendererBase* parent) { return new TRenderer(parent); }
    static TRenderer* CreateBounds(TRendererBase* parent, int32_t x, int32_t y, int32_t width,
                                   int32_t height, const std::string& backgroundName) {
        return new TRenderer(parent, x, y, width, height, backgroundName);
    }
    static TRenderer* CreateScrollable(TRendererBase* parent, int32_t x, int32_t y, int32_t width,
                                       int32_t height, int32_t scrollX, int32_t scrollY,
                                       int32_t contentWidth, int32_t contentHeight,
                                       const std::string& backgroundName) {
        return new TRenderer(parent, x, y, width, height, scrollX, scrollY, contentWidth,
                             contentHeight, backgroundName);
    }
};

// Position record of the given bounds (window, insert-after and flags zero).
WINDOWPOS MakeWindowPos(int32_t x, int32_t y, int32_t width, int32_t height);
