// A background made of tile rows: a first row once, a middle row repeated (a number of
// times, or on to the bottom of whatever is painted), then a last row once; each row's
// tile repeats across. A few small tiles stand for a background of any size, so nothing
// of the element's size is held.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>

class TTiledBackground {
public:
    // The middle row repeats without end.
    static constexpr int32_t kEndless = -1;

    // Any tile may be none (its row is left out); an empty middle tile repeats nothing.
    TTiledBackground(TOwned<TGdiBitmap> first, TOwned<TGdiBitmap> middle,
                     TOwned<TGdiBitmap> last = nullptr, int32_t middleCount = kEndless);

    TGdiBitmap* First() const { return FirstTile.get(); }
    TGdiBitmap* Middle() const { return MiddleTile.get(); }
    TGdiBitmap* Last() const { return LastTile.get(); }
    int32_t MiddleCount() const { return Count; }

    // Copies the part of the background inside rect (background coordinates) onto dc,
    // moved by offset. What no row covers is left as it was.
    void Paint(HDC dc, const RECT& rect, POINT offset) const;

private:
    // One row of tiles at top; the height of the row, 0 without a tile.
    static int32_t PaintRow(HDC dc, TGdiBitmap* tile, int32_t top, const RECT& rect, POINT offset);

    TOwned<TGdiBitmap> FirstTile;
    TOwned<TGdiBitmap> MiddleTile;
    TOwned<TGdiBitmap> LastTile;
    int32_t Count;
};
