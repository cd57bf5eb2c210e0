/*
 * Holds one source in a variant and paints it by kind: tiles paint their own rows, an image is
 * copied from its device context, and without a usable image the raster operation fills the area.
 * Paint and Covers both resolve the image through ImageDC, so the two agree on what an element
 * shows. Named images are decoded and fitted copies made on the way, which is why const methods
 * can change the mutable members.
 */
#include "renderer/background.h"

#include "renderer/element_host.h"

#include <utility>

TBackground::TBackground(bool painted, uint32_t rop, TSource source, TBackgroundFit fit)
    : IsPainted(painted), Raster(rop), Source(std::move(source)), Fitting(fit) {}

TBackground TBackground::Fill(uint32_t rop) {
    return TBackground(true, rop, std::monostate{}, TBackgroundFit::AsIs);
}

TBackground TBackground::Image(TGdiBitmap* image, TBackgroundFit fit, uint32_t rop) {
    return TBackground(true, rop, image, fit);
}

TBackground TBackground::Image(TOwned<TGdiBitmap> image, TBackgroundFit fit, uint32_t rop) {
    return TBackground(true, rop, std::move(image), fit);
}

TBackground TBackground::Named(std::string name) {
    return TBackground(true, kRopBlackness, TNamedImage(std::move(name)), TBackgroundFit::Fitted);
}

TBackground TBackground::Tiles(const TTiledBackground* tiles, uint32_t rop) {
    return TBackground(true, rop, tiles, TBackgroundFit::AsIs);
}

const TTiledBackground* TBackground::TileRows() const {
    const auto* tiles = std::get_if<const TTiledBackground*>(&Source);
    return tiles != nullptr ? *tiles : nullptr;
}

TGdiBitmap* TBackground::Picture(TElementHost* host) const {
    if (auto* named = std::get_if<TNamedImage>(&Source)) {
        return named->Get(host);
    }
    return const_cast<TGdiBitmap*>(Decoded());
}

const TGdiBitmap* TBackground::Decoded() const {
    if (const auto* borrowed = std::get_if<TGdiBitmap*>(&Source)) {
        return *borrowed;
    }
    if (const auto* owned = std::get_if<TOwned<TGdiBitmap>>(&Source)) {
        return owned->get();
    }
    if (const auto* named = std::get_if<TNamedImage>(&Source)) {
        return named->Decoded();
    }
    return nullptr;
}

bool TBackground::operator==(const TBackground& other) const {
    if (IsPainted != other.IsPainted || Raster != other.Raster || Fitting != other.Fitting ||
        Source.index() != other.Source.index()) {
        return false;
    }
    // Both sides hold the same kind by now, so the std::get cannot throw.
    if (const auto* named = std::get_if<TNamedImage>(&Source)) {
        return named->SameAs(std::get<TNamedImage>(other.Source));
    }
    // Compares pointers, not pixels; two fills match with null on both sides.
    return TileRows() == other.TileRows() && Decoded() == other.Decoded();
}

void TBackground::KeepOwnedImage(TBackground& old) {
    auto* borrowed = std::get_if<TGdiBitmap*>(&Source);
    auto* owned = std::get_if<TOwned<TGdiBitmap>>(&old.Source);
    if (borrowed != nullptr && owned != nullptr && *borrowed != nullptr &&
        *borrowed == owned->get()) {
        // Ownership moves over while the bitmap stays at its address; old is left as a plain fill.
        Source = std::move(*owned);
        old.Source = std::monostate{};
    }
}

HDC TBackground::ImageDC(SIZE size, TElementHost* host, SIZE* imageSize) const {
    TGdiBitmap* image = Picture(host);
    if (image != nullptr && Fitting == TBackgroundFit::Fitted) {
        image = FittedCopy.Get(image, size.cx, size.cy);
    }
    if (image == nullptr || image->IsEmpty() || image->Canvas() == nullptr) {
        return nullptr;
    }
    if (imageSize != nullptr) {
        *imageSize = SIZE{image->Width(), image->Height()};
    }
    return image->Canvas()->Handle();
}

void TBackground::Paint(HDC dc, const RECT& rect, POINT offset, SIZE size,
                        TElementHost* host) const {
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    if (!IsPainted || w <= 0 || h <= 0) {
        return;
    }
    if (const TTiledBackground* tiles = TileRows()) {
        tiles->Paint(dc, rect, offset);
        return;
    }
    HDC imageDC = ImageDC(size, host, nullptr);
    if (imageDC == nullptr) {
        // A null source DC works just for raster operations that need no source, such as
        // BLACKNESS.
        BitBlt(dc, rect.left + offset.x, rect.top + offset.y, w, h, nullptr, 0, 0, Raster);
        return;
    }
    // The offset moves the destination but not the source: a part at y 50 with an offset of 30
    // lands at 80 and shows image row 50.
    BitBlt(dc, rect.left + offset.x, rect.top + offset.y, w, h, imageDC, rect.left, rect.top,
           SRCCOPY);
}

bool TBackground::Covers(SIZE size, TElementHost* host) const {
    // Tiles may leave parts untouched, so they do not count as covering.
    if (!IsPainted || TileRows() != nullptr) {
        return false;
    }
    SIZE image{};
    if (ImageDC(size, host, &image) == nullptr) {
        // Black and white ignore what lay there; another operation may depend on it.
        return Raster == kRopBlackness || Raster == kRopWhiteness;
    }
    // An unfitted 100 x 50 image on a 100 x 60 element does not reach the last ten rows, so the
    // answer is false.
    return image.cx >= size.cx && image.cy >= size.cy;
}
