// The paint pass: walks an element tree onto a drawing surface, only where the rectangle
// asked for lies. Each element draws its background, its own drawing and its visible
// children, each child with the surface's origin moved to it and, when it clips, clipped
// to itself. A scrolling element shows its content moved by its offset, clipped to itself,
// with its scroll indicators over it; a half-opaque one is drawn into a cache of its own
// and blended onto the surface. The window runs one pass over its back buffer per paint.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <map>

class TRendererBase;

class TPaintPass {
public:
    // Paints the element and its subtree onto dc; rect is the area, in the element's local
    // coordinates; target is the bitmap behind dc (to blend onto), or none.
    void Paint(TRendererBase& element, HDC dc, RECT rect, TGdiBitmap* target);
    // Lets go of the caches of the subtree's elements (it is leaving the tree).
    void Forget(const TRendererBase& subtree);
    // Lets go of every cache.
    void Reset() { Caches.clear(); }

private:
    void PaintChildren(TRendererBase& element, HDC dc, const RECT& rect, TGdiBitmap* target);
    // The cache of a blended scrollable element, of its size.
    TGdiBitmap* CacheOf(const TRendererBase& element);
    void FinishBlended(TRendererBase& element, TGdiBitmap* cache, HDC parentDC, RECT rect,
                       TGdiBitmap* target);

    std::map<const TRendererBase*, TOwned<TGdiBitmap>> Caches;
};
