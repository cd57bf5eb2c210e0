// The device installer's manifest, the ".000" file of a Windows CE CAB: the application's
// name and maker, the folders and the files to install (each named in the CAB by its
// number as the name's three-digit extension). The setup library is the CAB's ".999"
// file and is not listed. Written as the format's public description gives it; no
// registry entries and no shortcuts, which the install plan makes itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx::install {

struct RCeManifestFile {
    std::uint16_t Number = 0; // 1 to 998
    std::string Name;         // the file's name on the device
};

struct RCeManifest {
    std::string AppName;
    std::string Provider;
    // Where every file goes: path members, the first may be a "%CEn%" standard folder.
    std::vector<std::string> Folder;
    std::vector<RCeManifestFile> Files;
};

// Windows CE 5, the phone's, is the lowest the manifest accepts.
inline constexpr std::uint32_t kManifestLowestCeMajor = 5;

// The bytes of the .000 file; empty when the manifest cannot be written (no files, a
// number outside 1 to 998, a string too long for the format's 16-bit lengths).
std::vector<std::uint8_t> WriteCeManifest(const RCeManifest& manifest);

} // namespace qx::install
