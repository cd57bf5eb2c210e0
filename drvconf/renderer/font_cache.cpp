#include "renderer/font_cache.h"

#include <tuple>

namespace {

// The phone's interface face.
const wchar_t kFaceName[] = L"Tahoma";

} // namespace

HFONT TFontCache::Get(int32_t height, bool bold) {
    auto key = std::make_pair(height, bold);
    auto found = Fonts.find(key);
    if (found != Fonts.end()) {
        return found->second.get();
    }
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, kFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&lf);
    if (font != nullptr) {
        Fonts.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                      std::forward_as_tuple(font));
    }
    return font;
}
