#include "renderer/renderer_window.h"

#include "renderer/renderer_base.h"
#include "wince_shell.h"
#include "window_bounds.h"

#include <algorithm>

TRendererWindow::TRendererWindow() {
    MeasureScreen();
}

TRendererWindow::~TRendererWindow() {
    FreeRoot();
}

TRenderer* TRendererWindow::CreateRoot(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const std::string& backgroundName) {
    FreeRoot();
    RootElement = std::make_unique<TRenderer>(nullptr, x, y, width, height, "");
    RootElement->AttachHost(this);
    // Named images come through this window: the root must know it first.
    if (!backgroundName.empty()) {
        RootElement->SetBackground(TBackground::Named(backgroundName));
    }
    return RootElement.get();
}

void TRendererWindow::FreeRoot() {
    if (RootElement != nullptr) {
        Forget(*RootElement);
    }
    PaintPass.Reset();
    RootElement.reset();
    Buffer.reset();
    Copier.Reset();
}

void TRendererWindow::SetHandle(HWND window) {
    WindowHandle = window;
    PointerRouter.SetWindow(window);
}

void TRendererWindow::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (WindowHandle != nullptr) {
        CeSetWindowBounds(WindowHandle, nullptr, x, y, width, height, SWP_NOZORDER);
    }
}

void TRendererWindow::MeasureScreen() {
    HighResolution = IsHiResScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    PointerRouter.SetHiRes(HighResolution);
    RefreshLandscape();
    const TScreenDC screen;
    ScreenBits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
}

void TRendererWindow::RefreshLandscape() {
    IsLandscape = GetSystemMetrics(SM_CXSCREEN) >= GetSystemMetrics(SM_CYSCREEN);
}

TOwned<TGdiBitmap> TRendererWindow::Image(const std::string& name) {
    return Images ? Images(name) : nullptr;
}

void TRendererWindow::Invalidate(const RECT& rect) {
    const HWND window = TreeHandle();
    if (window == nullptr || Ticking) {
        return;
    }
    if (BatchDepth == 0) {
        ::InvalidateRect(window, &rect, FALSE);
        return;
    }
    TGdiObject<HRGN> region(CreateRectRgnIndirect(&rect));
    if (region.get() == nullptr) {
        return;
    }
    if (Collected.get() == nullptr) {
        Collected.reset(region.release());
    } else {
        CombineRgn(Collected.get(), Collected.get(), region.get(), RGN_OR);
    }
}

void TRendererWindow::BeginUpdate() {
    // A nested batch adds to what the outer one has collected.
    if (BatchDepth == 0) {
        Collected.reset();
    }
    ++BatchDepth;
}

void TRendererWindow::EndUpdate() {
    if (BatchDepth > 0) {
        --BatchDepth;
    }
    if (BatchDepth != 0) {
        return;
    }
    const HWND window = TreeHandle();
    if (Collected.get() != nullptr && window != nullptr) {
        InvalidateRgn(window, Collected.get(), FALSE);
    }
    Collected.reset();
}

void TRendererWindow::Animate(TRendererBase& element) {
    if (std::find(Animations.begin(), Animations.end(), &element) == Animations.end()) {
        Animations.push_back(&element);
    }
    element.Invalidate(); // the paint that ticks it
}

void TRendererWindow::Removed(std::unique_ptr<TRendererBase> subtree) {
    Forget(*subtree);
    PointerRouter.Retire(std::move(subtree));
}

void TRendererWindow::Forget(const TRendererBase& subtree) {
    PointerRouter.Forget(subtree);
    PaintPass.Forget(subtree);
    Animations.erase(std::remove_if(Animations.begin(), Animations.end(),
                                    [&subtree](const TRendererBase* element) {
                                        return InSubtree(element, &subtree);
                                    }),
                     Animations.end());
}

void TRendererWindow::Tick(uint32_t now) {
    // What a step moves needs no redrawing of its own: an animating element has been
    // invalid since it started, and again since each paint while it runs (each call to
    // the window system costs as much as drawing half the tree).
    Ticking = true;
    for (size_t i = 0; i < Animations.size();) {
        TScroller* scroll = Animations[i]->Scroller();
        if (scroll != nullptr && scroll->Step(now)) {
            ++i;
        } else {
            Animations.erase(Animations.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Ticking = false;
}

TGdiBitmap* TRendererWindow::BackBuffer(int32_t width, int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (Buffer == nullptr || Buffer->Width() != width || Buffer->Height() != height) {
        Buffer.reset(); // the old one goes before the new one is made
        Buffer = NewDibBitmap(width, height, kPf565);
    }
    return Buffer.get();
}

void TRendererWindow::Paint() {
    const HWND window = TreeHandle();
    TRenderer* root = Root();
    if (window == nullptr || root == nullptr) {
        return;
    }
    // What needs painting is what BeginPaint takes from the window (and validates).
    PAINTSTRUCT ps{};
    HDC screenDC = BeginPaint(window, &ps);
    const RECT rect = ps.rcPaint;
    TGdiBitmap* buffer = BackBuffer(root->Width(), root->Height());
    HDC dc = buffer->Canvas() != nullptr ? buffer->Canvas()->Handle() : nullptr;
    if (dc != nullptr) {
        PaintPass.Paint(*root, dc, rect, buffer);
        if (screenDC != nullptr) {
            Copier.Copy(screenDC, ScreenBits, buffer, rect);
        }
    }
    EndPaint(window, &ps);
    // The next frame, even if the next step moves nothing that this one drew.
    for (TRendererBase* element : Animations) {
        element->Invalidate();
    }
}

void TRendererWindow::Pointer(int kind, int32_t x, int32_t y) {
    if (RootElement != nullptr) {
        PointerRouter.Deliver(*RootElement, kind, x, y, TPointerRoute::FromWindow);
    }
}
