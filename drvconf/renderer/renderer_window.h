// The window an element tree lives in: the one top-level window and the root element it
// owns, the host the tree's elements reach it through (the update region collected in
// batches, images, fonts, animations, removed subtrees), the back buffer the paint pass
// draws into, the pointer router with the capture and the press owner, and the facts of
// the screen. It advances the animations on its own tick, before it paints. The
// application owns one; without a window it holds a tree that paints onto the bitmaps it
// is given.
#pragma once

#include "renderer/element_host.h"
#include "renderer/font_cache.h"
#include "renderer/paint_pass.h"
#include "renderer/pointer_router.h"
#include "renderer/window_copier.h"
#include "support/gdi_bitmap.h"
#include "support/gdi_scope.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // Frees the tree; the capture, the press owner and the animations go with it.
    void FreeRoot();

    void SetHandle(HWND window);
    HWND Handle() const { return WindowHandle; }
    // From now on the tree fills the window: its invalidations reach the window and the
    // window's paints draw it.
    void ConnectTree() { Connected = true; }
    // The window the tree fills: none before ConnectTree.
    HWND TreeHandle() const { return Connected ? WindowHandle : nullptr; }
    // Moves the window so that its client area, the root, takes these bounds; the root
    // is laid out when the window tells of its new place.
    void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);

    // High resolution: more than 480 x 480 pixels. Landscape: at least as wide as high.
    bool HiRes() const { return HighResolution; }
    bool Landscape() const { return IsLandscape; }
    // Bits a pixel of the screen (asking GDI costs as much as a small paint on Wine).
    int32_t Depth() const { return ScreenBits; }
    // The facts read again from the screen.
    void MeasureScreen();
    void RefreshLandscape();
    // The screen has taken another depth.
    void DepthChanged(int32_t bits) { ScreenBits = bits; }

    void SetImageSource(TImageSource source) { Images = std::move(source); }

    // The elements' host.
    void Invalidate(const RECT& rect) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    TOwned<TGdiBitmap> Image(const std::string& name) override;
    TFontCache& Fonts() override { return FontCache; }
    void Animate(TRendererBase& element) override;
    void Removed(std::unique_ptr<TRendererBase> subtree) override;
    bool Collecting() const { return BatchDepth > 0; }

    // Moves every running animation on to now, for the paint that follows to show.
    void Tick(uint32_t now);
    bool Animating() const { return !Animations.empty(); }
    // Paints the tree into the back buffer and copies what needs it to the window; while
    // anything animates, the next paint is asked for.
    void Paint();
    // What the paint keeps of the tree's boxes.
    size_t KeptDrawingBytes() const { return PaintPass.KeptBytes(); }
    // A pointer event of the window, in client coordinates.
    void Pointer(int kind, int32_t x, int32_t y);
    TPointerRouter& Router() { return PointerRouter; }
    const TPointerRouter& Router() const { return PointerRouter; }

private:
    TGdiBitmap* BackBuffer(int32_t width, int32_t height);
    void Forget(const TRendererBase& subtree);

    std::unique_ptr<TRenderer> RootElement;
    HWND WindowHandle = nullptr;
    bool Connected = false;
    bool HighResolution = false;
    bool IsLandscape = false;
    int32_t ScreenBits = 0;
    TImageSource Images;
    TFontCache FontCache;
    int32_t BatchDepth = 0;
    // What the open batch collected; none while it is still empty.
    TGdiObject<HRGN> Collected;
    // The elements whose scrollers animate.
    std::vector<TRendererBase*> Animations;
    bool Ticking = false;
    TPaintPass PaintPass;
    TOwned<TGdiBitmap> Buffer;
    TWindowCopier Copier;
    TPointerRouter PointerRouter;
};
