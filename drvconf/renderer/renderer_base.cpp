#include "renderer/renderer_base.h"

#include "renderer/font_cache.h"
#include "renderer/life_watch.h"
#include "renderer/renderer_app.h"
#include "window_bounds.h"

#include <algorithm>

namespace {

// Differences of bounds that may start from CW_USEDEFAULT without overflowing.
int32_t Difference(int32_t newValue, int32_t oldValue) {
    return static_cast<int32_t>(static_cast<int64_t>(newValue) - oldValue);
}

} // namespace

WINDOWPOS MakeWindowPos(int32_t x, int32_t y, int32_t width, int32_t height) {
    WINDOWPOS pos{};
    pos.x = x;
    pos.y = y;
    pos.cx = width;
    pos.cy = height;
    return pos;
}

TRendererBase::TRendererBase(TRendererBase* parent) : Parent(parent) {
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

TRendererBase::~TRendererBase() {
    for (TRendererBase* child : Children) {
        delete child;
    }
    Children.clear();
    Release(Cache);
    Cache = nullptr;
    if (OwnsBackground) {
        Release(Background);
    }
    Background = nullptr;
    if (UpdateRegion != nullptr && UpdateRegion != kEmptyUpdate) {
        DeleteObject(UpdateRegion);
    }
    // Nothing keeps pointing at a freed element.
    TLifeWatch::Forget(this);
    if (App != nullptr) {
        if (App->Captured == this) {
            App->Captured = nullptr;
        }
        if (App->PressOwner == this) {
            App->PressOwner = nullptr;
        }
    }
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

void TRendererBase::Rotated() {
    if (OnRotate) {
        OnRotate(this, App != nullptr && App->Landscape);
    }
}

void TRendererBase::SetLeft(int32_t value) {
    if (value != Left) {
        Invalidate(); // the place it leaves, or a double-buffered root keeps a ghost
    }
    Left = value;
    Invalidate();
}

void TRendererBase::SetTop(int32_t value) {
    if (value != Top) {
        Invalidate(); // the place it leaves, or a double-buffered root keeps a ghost
    }
    Top = value;
    Invalidate();
}

void TRendererBase::SetWidth(int32_t value) {
    if (value != Width) {
        Invalidate(); // the place it leaves, or a double-buffered root keeps a ghost
    }
    Width = value;
    Invalidate();
}

void TRendererBase::SetHeight(int32_t value) {
    if (value != Height) {
        Invalidate(); // the place it leaves, or a double-buffered root keeps a ghost
    }
    Height = value;
    Invalidate();
}

void TRendererBase::SetVisible(bool value) {
    Visible = value;
    Invalidate();
}

void TRendererBase::SetFillBackground(bool value) {
    FillBackground = value;
    Invalidate();
}

void TRendererBase::SetBackgroundRop(uint32_t value) {
    BackgroundRop = value;
    Invalidate();
}

void TRendererBase::SetOpacity(uint8_t value) {
    Opacity = value;
    Invalidate();
}

void TRendererBase::SetScrollX(int32_t value) {
    ScrollX = value;
    ClampScroll();
    Invalidate();
}

void TRendererBase::SetScrollY(int32_t value) {
    ScrollY = value;
    ClampScroll();
    Invalidate();
}

void TRendererBase::SetContentWidth(int32_t value) {
    ContentWidth = value;
    ClampScroll();
    Invalidate();
}

void TRendererBase::SetContentHeight(int32_t value) {
    ContentHeight = value;
    ClampScroll();
    Invalidate();
}

void TRendererBase::SetBackground(TGdiBitmap* image) {
    if (image == Background) {
        return;
    }
    if (OwnsBackground) {
        Release(Background);
    }
    OwnsBackground = false;
    FitBackground = false;
    FittedBackground.Reset();
    Background = image;
    Invalidate();
}

void TRendererBase::SetBackgroundName(const std::string& name) {
    TGdiBitmap* image = App != nullptr ? App->CreateImage(name) : nullptr;
    SetBackground(nullptr);
    Background = image;
    OwnsBackground = true;
    FitBackground = true;
}

TRendererBase* TRendererBase::Child(int32_t index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return Children[static_cast<size_t>(index)];
}

void TRendererBase::AddChild(TRendererBase* child) {
    Children.push_back(child);
}

void TRendererBase::FreeChildren() {
    std::vector<TRendererBase*> old;
    old.swap(Children);
    for (TRendererBase* child : old) {
        delete child;
    }
    Invalidate();
}

TRendererBase* TRendererBase::Root() {
    TRendererBase* element = this;
    while (element->Parent != nullptr) {
        element = element->Parent;
    }
    return element;
}

TFontCache& TRendererBase::Fonts() {
    TRendererBase* root = Root();
    if (!root->FontCache) {
        root->FontCache = std::make_unique<TFontCache>();
    }
    return *root->FontCache;
}

POINT TRendererBase::ShownPlace() const {
    POINT place{Left, Top};
    // Only an element with a parent draws its content scrolled (Paint).
    if (FixedInScroll && Parent != nullptr && Parent->Parent != nullptr && Parent->Scrollable) {
        place.x += Parent->ScrollX;
        place.y += Parent->ScrollY;
    }
    return place;
}

RECT TRendererBase::ShownBounds() const {
    const POINT place = ShownPlace();
    return {place.x, place.y, place.x + Width, place.y + Height};
}

void TRendererBase::SetWindowHandle(HWND window) {
    Handle = window;
}

void TRendererBase::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (Handle != nullptr) {
        CeSetWindowBounds(Handle, nullptr, x, y, width, height, SWP_NOZORDER);
        return;
    }
    WindowPosChanged(MakeWindowPos(Left, Top, Width, Height), MakeWindowPos(x, y, width, height));
}

void TRendererBase::ApplyBounds() {
    if (Handle != nullptr) {
        SetBounds(Left, Top, Width, Height);
    }
}

void TRendererBase::Relayout() {
    WINDOWPOS own = MakeWindowPos(Left, Top, Width, Height);
    WindowPosChanged(own, own);
}

void TRendererBase::WindowPosChanged(const WINDOWPOS& oldPos, const WINDOWPOS& newPos) {
    int32_t dW = Difference(newPos.cx, oldPos.cx);
    int32_t dH = Difference(newPos.cy, oldPos.cy);
    // The old place and the new one, not the steps between them.
    Invalidate();
    Left = newPos.x;
    Top = newPos.y;
    Width = newPos.cx;
    Height = newPos.cy;
    Invalidate();
    if (Cache != nullptr) {
        Release(Cache);
        Cache = nullptr;
        EnsureCache(Width, Height);
        Dirty = true;
    }
    if (Scrollable) {
        ClampScroll();
    }
    for (TRendererBase* child : Children) {
        LayoutChild(child, newPos, dW, dH);
    }
    if (Scrollable && AutoContentSize) {
        FitContentToChildren();
    }
    if (OnResize) {
        OnResize(this, oldPos, newPos);
    }
}

void TRendererBase::LayoutChild(TRendererBase* child, const WINDOWPOS& newPos, int32_t dW,
                                int32_t dH) {
    const uint32_t a = child->Anchors;
    const int32_t l = child->Left;
    const int32_t t = child->Top;
    const int32_t w = child->Width;
    const int32_t h = child->Height;
    // C++ division truncates toward zero, as the layout wants.
    int32_t newLeft = (a & kAnchorLeft) ? l : l + dW / 2;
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

void TRendererBase::FitContentToChildren() {
    int32_t right = Width;
    int32_t bottom = Height;
    for (TRendererBase* child : Children) {
        if (child->Visible) {
            right = std::max(right, child->Left + child->Width);
            bottom = std::max(bottom, child->Top + child->Height);
        }
    }
    SetContentWidth(right);
    SetContentHeight(bottom);
}

TRendererParams::TRendererParams(TRendererBase* parent) : TRendererBase(parent) {}

TRendererParams::TRendererParams(TRendererBase* parent, int32_t x, int32_t y, int32_t width,
                                 int32_t height, const std::string& backgroundName)
    : TRendererBase(parent) {
    SetLeft(x);
    SetTop(y);
    SetWidth(width);
    SetHeight(height);
    ContentWidth = width;
    ContentHeight = height;
    if (!backgroundName.empty()) {
        SetBackgroundName(backgroundName);
    } else {
        FillBackground = parent == nullptr;
    }
}

TRendererParams::TRendererParams(TRendererBase* parent, int32_t x, int32_t y, int32_t width,
                                 int32_t height, int32_t scrollX, int32_t scrollY,
                                 int32_t contentWidth, int32_t contentHeight,
                                 const std::string& backgroundName)
    : TRendererParams(parent, x, y, width, height, backgroundName) {
    Scrollable = true;
    ScrollX = scrollX;
    ScrollY = scrollY;
    ContentWidth = contentWidth;
    ContentHeight = contentHeight;
}
