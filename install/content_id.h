// What the installer knows a file's content by: its size and a 64-bit hash, kept in the
// journal so that any later run can tell the vendor's bytes and ours wherever they are;
// and whether the content carries one of our deliverables' markers.
#pragma once

#include <cstdint>
#include <vector>

namespace qx::install {

struct RContentId {
    std::uint32_t Size = 0;
    std::uint64_t Hash = 0;

    bool operator==(const RContentId& other) const {
        return Size == other.Size && Hash == other.Hash;
    }
    bool operator!=(const RContentId& other) const { return !(*this == other); }
};

// FNV-1a, 64 bits.
std::uint64_t HashBytes(const std::uint8_t* data, std::size_t size);
RContentId IdOf(const std::vector<std::uint8_t>& bytes);

// Whether the bytes hold the marker text anywhere.
bool CarriesMarker(const std::vector<std::uint8_t>& bytes, const char* marker);
// Whether the bytes are one of our libraries (the shim or the forwarder).
bool IsOurLibrary(const std::vector<std::uint8_t>& bytes);

} // namespace qx::install
