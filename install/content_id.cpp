#include "content_id.h"

#include "common/deliverable_marker.h"

#include <algorithm>
#include <cstring>

namespace qx::install {

std::uint64_t HashBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

RContentId IdOf(const std::vector<std::uint8_t>& bytes) {
    return {static_cast<std::uint32_t>(bytes.size()), HashBytes(bytes.data(), bytes.size())};
}

bool CarriesMarker(const std::vector<std::uint8_t>& bytes, const char* marker) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(marker);
    const auto* end = begin + std::strlen(marker);
    return std::search(bytes.begin(), bytes.end(), begin, end) != bytes.end();
}

bool IsOurLibrary(const std::vector<std::uint8_t>& bytes) {
    return CarriesMarker(bytes, QX_SHIM_MARKER_A) || CarriesMarker(bytes, QX_FORWARDER_MARKER_A);
}

} // namespace qx::install
