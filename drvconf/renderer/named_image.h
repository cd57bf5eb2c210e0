// An image of the window's skin named by an element and decoded the first time it is
// asked for: a hidden element, or a state not shown yet, costs neither time nor memory.
#pragma once

#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <string>

class TElementHost;

class TNamedImage {
public:
    TNamedImage() = default;
    explicit TNamedImage(std::string name) : Name(std::move(name)) {}
    // One given already decoded: nothing is left to decode.
    explicit TNamedImage(TOwned<TGdiBitmap> image) : Image(std::move(image)) {}

    // The image, decoded through the host on the first call that has one; none when the
    // host has no image of that name (asked once, not again).
    TGdiBitmap* Get(TElementHost* host);
    // What is decoded so far.
    TGdiBitmap* Decoded() const { return Image.get(); }
    // The same name still to decode, or the same image.
    bool SameAs(const TNamedImage& other) const {
        return Name == other.Name && Image.get() == other.Image.get();
    }

private:
    std::string Name; // still to decode
    TOwned<TGdiBitmap> Image;
};
