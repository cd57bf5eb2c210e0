#include "renderer/renderer_window.h"

#include "renderer/renderer_base.h"
#include "wince_shell.h"
#include "window_bounds.h"

#include <algorithm>

namespace {

// Whether the element is the subtree's top or lies inside it.
bool InSubtree(const TRendererBase* element, const TRendererBase* subtree) {
    for (const TRendererBase* e = element; e != nullptr; e = e->Parent()) {
        if (e == subtree) {
            return true;
        }
    }
    return false;
}

} // namespace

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
    RootElement->AttachWindow(this);
    // Named images come through this window: the root must know it first.
    if (!backgroundName.empty()) {
        RootElement->SetBackground(TBackground::Named(backgroundName));
    }
    return RootElement.get();
}

void TRendererWindow::FreeRoot() {
    CapturedElement = nullptr;
    PressOwnerElement = nullptr;
    RootElement.reset();
    Buffer.reset();
    Copier.Reset();
}

void TRendererWindow::MeasureScreen() {
    HighResolution = IsHiResScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RefreshLandscape();
}

void TRendererWindow::RefreshLandscape() {
    IsLandscape = GetSystemMetrics(SM_CXSCREEN) >= GetSystemMetrics(SM_CYSCREEN);
}

TOwned<TGdiBitmap> TRendererWindow::Image(const std::string& name) {
    return Images ? Images(name) : nullptr;
}

void TRendererWindow::Invalidate(const RECT& rect) {
    const HWND window = TreeHandle();
    if (window == nullptr) {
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

void TRendererWindow::BeginBatch() {
    // A nested batch adds to what the outer one has collected.
    if (BatchDepth == 0) {
        Collected.reset();
    }
    ++BatchDepth;
}

void TRendererWindow::EndBatch() {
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

TGdiBitmap* TRendererWindow::BackBuffer(int32_t width, int32_t height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (Buffer == nullptr || Buffer->Width() != width || Buffer->Height() != height) {
        Buffer.reset(); // the old one goes before the new one is made
        Buffer.reset(NewDibBitmap(width, height, kPf565));
    }
    return Buffer.get();
}

void TRendererWindow::Paint() {
    const HWND window = TreeHandle();
    TRenderer* root = Root();
    if (window == nullptr || root == nullptr) {
        return;
    }
    // Invalidations made while painting (animations) reach the window at the end and so
    // cause the next paint.
    TUpdateBatch batch(this);
    RECT rect{};
    if (!GetUpdateRect(window, &rect, FALSE)) {
        SetRectEmpty(&rect);
    }
    TGdiBitmap* buffer = BackBuffer(root->Width(), root->Height());
    HDC dc = buffer->Canvas() != nullptr ? buffer->Canvas()->Handle() : nullptr;
    if (dc != nullptr) {
        root->PaintTree(dc, rect, buffer);
    }
    PAINTSTRUCT ps{};
    HDC screenDC = BeginPaint(window, &ps);
    if (screenDC != nullptr && dc != nullptr) {
        Copier.Copy(screenDC, buffer, rect);
    }
    ValidateRect(window, &ps.rcPaint);
    EndPaint(window, &ps);
}

void TRendererWindow::SetCapture(TRendererBase* element) {
    CancelCapture();
    ::SetCapture(WindowHandle);
    CapturedElement = element;
}

void TRendererWindow::ReleaseCapture() {
    CapturedElement = nullptr;
    ::ReleaseCapture();
}

void TRendererWindow::CancelCapture() {
    TRendererBase* element = CapturedElement;
    if (element == nullptr) {
        return;
    }
    // Emptied first: the up below ends the drag and releases the capture itself.
    CapturedElement = nullptr;
    // A press cut short taps nothing: the up only ends it.
    if (PressOwnerElement != nullptr) {
        PressOwnerElement->CancelTap();
    }
    const POINT last = element->LastPoint();
    element->HandlePointer(kPointerUp, last.x, last.y, TPointerRoute::Direct);
    CapturedElement = nullptr;
    ::ReleaseCapture();
}

void TRendererWindow::SetPressOwner(TRendererBase* element) {
    if (element == PressOwnerElement) {
        return;
    }
    TRendererBase* old = PressOwnerElement;
    if (old != nullptr && old->Pressed()) {
        old->CancelTap();
        const POINT last = old->LastPoint();
        old->HandlePointer(kPointerUp, last.x, last.y, TPointerRoute::Direct);
    }
    PressOwnerElement = element;
}

void TRendererWindow::Forget(const TRendererBase* element) {
    if (InSubtree(CapturedElement, element)) {
        CapturedElement = nullptr;
    }
    if (InSubtree(PressOwnerElement, element)) {
        PressOwnerElement = nullptr;
    }
}

TUpdateBatch::TUpdateBatch(TRendererWindow* window) : Window(window) {
    if (Window != nullptr) {
        Window->BeginBatch();
    }
}

TUpdateBatch::TUpdateBatch(TRendererBase& element) : TUpdateBatch(element.Window()) {}

TUpdateBatch::~TUpdateBatch() {
    if (Window != nullptr) {
        Window->EndBatch();
    }
}
