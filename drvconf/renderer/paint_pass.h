// The paint pass: walks an element tree onto a drawing surface, only where the rectangle
// asked for lies. Each element draws its background, its own drawing and its visible
// children, each child with the surface's origin moved to it and, when it clips, clipped
// to itself. A scrolling element shows its content moved by its offset, clipped to itself,
// with its scroll indicators over it; a half-opaque one is drawn into a cache of its own
// and blended onto the surface. An opaque element whose background covers it, with
// children that draw only inside it and only what they invalidate for, is drawn once into
// a bitmap of its own and copied from there until its subtree changes: its pixels are the
// same, its texts are not drawn again on every frame of a scroll. An unscrolled element's
// background is left out where a child sets every pixel of a band across it. The texts of
// a pass leave their fonts selected; the pass gives each surface its own font back at the
// end. The window runs one pass over its back buffer per paint.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>

class TRendererBase;

class TPaintPass {
public:
    // Paints the element and its subtree onto dc; rect is the area, in the element's local
    // coordinates; target is the bitmap behind dc (to blend onto), or none. dc has its own
    // font again afterwards.
    void Paint(TRendererBase& element, HDC dc, RECT rect, TGdiBitmap* target);
    // Lets go of the caches of the subtree's elements (it is leaving the tree).
    void Forget(const TRendererBase& subtree);
    // Lets go of every cache and kept drawing.
    void Reset();

    // Bytes of kept drawings at most; an element beyond them is drawn each time.
    static constexpr size_t kKeptBytes = 1 << 20;
    size_t KeptBytes() const { return KeptSize; }

private:
    // A drawing of an element's subtree and the element's change count it shows.
    struct TKept {
        uint32_t Changes = 0;
        TOwned<TGdiBitmap> Drawing; // none: the subtree is drawn each time
    };

    void PaintElement(TRendererBase& element, HDC dc, RECT rect, TGdiBitmap* target);
    void PaintChildren(TRendererBase& element, HDC dc, const RECT& rect, TGdiBitmap* target);
    // The cache of a blended scrollable element, of its size.
    TGdiBitmap* CacheOf(const TRendererBase& element);
    // The kept drawing of an element that may have one, drawn anew when its subtree has
    // changed since; none for the others.
    TGdiBitmap* KeptDrawing(TRendererBase& element);
    void Drop(std::map<const TRendererBase*, TKept>::iterator kept);
    void FinishBlended(TRendererBase& element, TGdiBitmap* cache, HDC parentDC, RECT rect,
                       TGdiBitmap* target);

    std::map<const TRendererBase*, TOwned<TGdiBitmap>> Caches;
    std::map<const TRendererBase*, TKept> Kept;
    size_t KeptSize = 0;
};
