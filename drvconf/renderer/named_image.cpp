#include "renderer/named_image.h"

#include "renderer/renderer_base.h"

TGdiBitmap* TNamedImage::Get(const TRendererBase& owner) {
    if (!Name.empty()) {
        Image.reset(owner.CreateImage(Name));
        Name.clear();
    }
    return Image.get();
}
