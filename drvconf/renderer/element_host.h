// What an element asks of the window its tree fills, and no more: elements reach their
// window only through this.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <memory>
#include <string>

class TFontCache;
class TRendererBase;

class TElementHost {
public:
    // A rectangle of the root to redraw: at once, or at the end of the open update.
    virtual void Invalidate(const RECT& rect) = 0;
    // Updates nest; the end of the outermost hands on what was collected, as one region.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The window's image of that name, the element's own; none when there is none.
    virtual TOwned<TGdiBitmap> Image(const std::string& name) = 0;
    // The fonts of the tree.
    virtual TFontCache& Fonts() = 0;
    // The element's scroller animates: the window steps it at each of its ticks until it
    // ends.
    virtual void Animate(TRendererBase& element) = 0;
    // A subtree taken out of the tree: nothing of the window points into it any more, and
    // it is freed once no pointer event is being delivered.
    virtual void Removed(std::unique_ptr<TRendererBase> subtree) = 0;

protected:
    ~TElementHost() = default;
};

// Invalidations in the element's tree collected while it lives, then handed on as one
// region; nothing for a tree without a host.
class TUpdateBatch {
public:
    explicit TUpdateBatch(TElementHost* host) : Host(host) {
        if (Host != nullptr) {
            Host->BeginUpdate();
        }
    }
    ~TUpdateBatch() {
        if (Host != nullptr) {
            Host->EndUpdate();
        }
    }
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;

private:
    TElementHost* Host;
};
