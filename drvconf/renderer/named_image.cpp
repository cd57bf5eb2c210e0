#include "renderer/named_image.h"

#include "renderer/element_host.h"

TGdiBitmap* TNamedImage::Get(TElementHost* host) {
    if (!Name.empty() && host != nullptr) {
        Image = host->Image(Name);
        Name.clear();
    }
    return Image.get();
}
