// What an element asks of the window its tree fills, and no more: elements reach their
// window only through this.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <string>

class TFontCache;

class TElementHost {
public:
    // A rectangle of the root to redraw: at once, or at the end of the open batch.
    virtual void Invalidate(const RECT& rect) = 0;
    // The window's image of that name, the element's own; none when there is none.
    virtual TOwned<TGdiBitmap> Image(const std::string& name) = 0;
    // The fonts of the tree.
    virtual TFontCache& Fonts() = 0;

protected:
    ~TElementHost() = default;
};
