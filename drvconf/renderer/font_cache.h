// Fonts of an element tree's window: one GDI font per height and weight, each freed with
// the cache.
#pragma once

#include "support/gdi_scope.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <utility>

class TFontCache {
public:
    TFontCache() = default;
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    // Height as in a logical font (negative: character height); 0 when it cannot be made.
    HFONT Get(int32_t height, bool bold);
    size_t Count() const { return Fonts.size(); }

private:
    std::map<std::pair<int32_t, bool>, TGdiObject<HFONT>> Fonts;
};
