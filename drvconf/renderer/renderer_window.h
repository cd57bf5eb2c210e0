// The window an element tree lives in: the one top-level window, the root element, the
// update region collected in batches, the back buffer, the fonts, the capture and the
// press owner, and the facts of the screen. The application owns one; without a window
// it holds a tree that paints onto the bitmaps it is given.
#pragma once

#include "renderer/element_host.h"
#include "renderer/font_cache.h"
#include "renderer/window_copier.h"
#include "support/gdi_bitmap.h"
#include "support/gdi_scope.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TRendererBase;
class TRenderer;

class TRendererWindow : public TElementHost {
public:
    // An image by name (none when there is no such image).
    using TImageSource = std::function<TOwned<TGdiBitmap>(const std::string& name)>;

    // Measures the screen; no window and no tree yet.
    TRendererWindow();
    // Frees the tree.
    ~TRendererWindow();
    TRendererWindow(const TRendererWindow&) = delete;
    TRendererWindow& operator=(const TRendererWindow&) = delete;

    // The root element, in screen coordinates; it replaces (and frees) an earlier tree.
    TRenderer* CreateRoot(int32_t x, int32_t y, int32_t width, int32_t height,
                          const std::string& backgroundName);
    TRenderer* Root() const { return RootElement.get(); }
    // Frees the tree; the capture and press owner go with it.
    void FreeRoot();

    void SetHandle(HWND window) { WindowHandle = window; }
    HWND Handle() const { return WindowHandle; }
    // From now on the tree fills the window: its invalidations reach the window, the
    // window's paints draw it, and bounds given to the root move the window.
    void ConnectTree() { Connected = true; }
    // The window the tree fills: none before ConnectTree.
    HWND TreeHandle() const { return Connected ? WindowHandle : nullptr; }

    // High resolution: more than 480 x 480 pixels. Landscape: at least as wide as high.
    bool HiRes() const { return HighResolution; }
    bool Landscape() const { return IsLandscape; }
    // Both facts read again from the screen.
    void MeasureScreen();
    void RefreshLandscape();

    void SetImageSource(TImageSource source) { Images = std::move(source); }
    TOwned<TGdiBitmap> Image(const std::string& name) override;
    TFontCache& Fonts() override { return FontCache; }

    // A rectangle of the root to redraw: at once, or at the end of the open batch.
    void Invalidate(const RECT& rect) override;
    bool Collecting() const { return BatchDepth > 0; }

    // Paints the tree into the back buffer and copies what needs it to the window.
    void Paint();

    TRendererBase* Captured() const { return CapturedElement; }
    TRendererBase* PressOwner() const { return PressOwnerElement; }
    // Pointer input goes to the element until ReleaseCapture; an earlier capture is
    // cancelled first.
    void SetCapture(TRendererBase* element);
    void ReleaseCapture();
    // Gives the captured element an up event at its last point and ends the capture; the
    // press it cuts short taps nothing.
    void CancelCapture();
    // Cancels the press of the previous owner (it gets an up, and no tap).
    void SetPressOwner(TRendererBase* element);
    // The element and its subtree leave the tree: nothing here points into them.
    void Forget(const TRendererBase* element);

private:
    friend class TUpdateBatch;
    void BeginBatch();
    void EndBatch();
    TGdiBitmap* BackBuffer(int32_t width, int32_t height);

    std::unique_ptr<TRenderer> RootElement;
    HWND WindowHandle = nullptr;
    bool Connected = false;
    bool HighResolution = false;
    bool IsLandscape = false;
    TImageSource Images;
    TFontCache FontCache;
    int32_t BatchDepth = 0;
    // What the open batch collected; none while it is still empty.
    TGdiObject<HRGN> Collected;
    TOwned<TGdiBitmap> Buffer;
    TWindowCopier Copier;
    TRendererBase* CapturedElement = nullptr;
    TRendererBase* PressOwnerElement = nullptr;
};

// Invalidations in the element's tree collected while it lives, then given to the window
// as one region; batches nest, and the outermost one hands the region on.
class TUpdateBatch {
public:
    explicit TUpdateBatch(TRendererWindow* window);
    // The batch of the element's window (nothing when its tree has none).
    explicit TUpdateBatch(TRendererBase& element);
    ~TUpdateBatch();
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;

private:
    TRendererWindow* Window;
};
