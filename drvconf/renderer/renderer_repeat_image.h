// An image repeated over the element's rectangle.
#pragma once

#include "renderer/fitted_image.h"
#include "renderer/named_image.h"
#include "renderer/renderer_base.h"
#include "support/ref_object.h"

#include <cstdint>
#include <string>

enum : uint32_t { kRepeatHorizontal = 1, kRepeatVertical = 2, kRepeatBoth = 3 };

class TRendererRepeatImage : public TRenderer {
public:
    // Repeating horizontally, the image is scaled (aspect kept) to the element's
    // height; vertically, to its width; both ways it repeats at its own size. The image
    // comes from the window by name when first painted.
    TRendererRepeatImage(TParent parent, int32_t left, int32_t top, int32_t width, int32_t height,
                         const std::string& imageName, uint32_t direction);

    uint32_t Direction() const { return RepeatDirection; }
    TGdiBitmap* Image() const { return Tile.Get(Host()); }
    void SetImage(TOwned<TGdiBitmap> image);
    void Paint(HDC dc, const RECT& rect) override;

private:
    uint32_t RepeatDirection = kRepeatHorizontal;
    mutable TNamedImage Tile; // decoded when first asked for (Image is const)
    TFittedImage FittedTile;
};
