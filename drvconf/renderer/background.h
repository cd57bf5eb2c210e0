// What an element shows behind its own drawing and its children, as a value: nothing (what
// lies below shows through), a fill, an image or rows of tiles. An image or the tiles stay
// fixed to the element's frame while its content scrolls; the fill also tells the scroll
// indicators which colour stands out against it.
#pragma once

#include "renderer/fitted_image.h"
#include "renderer/named_image.h"
#include "renderer/tiled_background.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>

class TElementHost;

// Background fills (raster operations without a source).
inline constexpr uint32_t kRopBlackness = BLACKNESS;
inline constexpr uint32_t kRopWhiteness = WHITENESS;

// How a background image meets the element's size.
enum class TBackgroundFit {
    // Drawn 1:1 from the element's corner.
    AsIs,
    // Stretched to the element when their sizes differ (images given by name are made
    // for the high-resolution screen).
    Fitted,
};

class TBackground {
public:
    // Nothing: what lies below shows through.
    TBackground() = default;
    // A fill, black unless told.
    static TBackground Fill(uint32_t rop = kRopBlackness);
    // An image borrowed from its owner, who keeps it alive while it is shown; none or an
    // empty one shows the fill.
    static TBackground Image(TGdiBitmap* image, TBackgroundFit fit = TBackgroundFit::AsIs,
                             uint32_t rop = kRopBlackness);
    // An image the background owns.
    static TBackground Image(TOwned<TGdiBitmap> image, TBackgroundFit fit,
                             uint32_t rop = kRopBlackness);
    // The window's image of that name, fitted, decoded when first painted.
    static TBackground Named(std::string name);
    // Borrowed rows of tiles (none: the fill); what no row covers is left as it was.
    static TBackground Tiles(const TTiledBackground* tiles, uint32_t rop = kRopBlackness);

    TBackground(TBackground&&) = default;
    TBackground& operator=(TBackground&&) = default;

    // Whether anything is painted at all.
    bool Painted() const { return IsPainted; }
    uint32_t Rop() const { return Raster; }
    TBackgroundFit Fit() const { return Fitting; }
    const TTiledBackground* TileRows() const;
    // The image as given (decoded first when named); none without one.
    TGdiBitmap* Picture(TElementHost* host) const;
    // The same, without decoding a named image that is not decoded yet.
    const TGdiBitmap* Decoded() const;

    // Same kind, fill, fit and the same image or tiles: showing one instead of the other
    // changes nothing.
    bool operator==(const TBackground& other) const;
    bool operator!=(const TBackground& other) const { return !(*this == other); }
    // Borrows an image that `old` owns: takes it over, so that giving an element its own
    // image again (to fit it otherwise) does not free it under its pointer.
    void KeepOwnedImage(TBackground& old);

    // Paints the part inside rect (the element's local coordinates) onto dc, moved by
    // offset (the element's scroll); size is the element's, to fit an image to.
    void Paint(HDC dc, const RECT& rect, POINT offset, SIZE size, TElementHost* host) const;
    // Whether painting it sets every pixel of an element of that size (scrolled or not:
    // an image stays in the frame), whatever lay there before: an image that covers it, or
    // a black or white fill.
    bool Covers(SIZE size, TElementHost* host) const;

private:
    using TSource = std::variant<std::monostate, TGdiBitmap*, TOwned<TGdiBitmap>, TNamedImage,
                                 const TTiledBackground*>;
    TBackground(bool painted, uint32_t rop, TSource source, TBackgroundFit fit);
    // The image painted on an element of that size (fitted when asked); none: the fill.
    HDC ImageDC(SIZE size, TElementHost* host, SIZE* imageSize) const;

    bool IsPainted = false;
    uint32_t Raster = kRopBlackness;
    // Named images decode when first asked for (Picture is const), and a fitted image keeps
    // its stretched copy.
    mutable TSource Source;
    TBackgroundFit Fitting = TBackgroundFit::AsIs;
    mutable TFittedImage FittedCopy;
};
