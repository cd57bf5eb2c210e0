// Readers of our own for what the build packs: a Microsoft cabinet of stored (not
// compressed) files, and the device installer's manifest (the .000 file), each written from
// the format's public description. Every offset and length is checked against the bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

struct RCabMember {
    std::string Name;
    TBytes Bytes;
};

// The members in the order the cabinet lists them; false when the bytes are not a
// cabinet this reader knows (only stored folders), with why.
bool ReadCabinet(const TBytes& cab, std::vector<RCabMember>& members, std::string& why);

struct RManifestFile {
    std::uint16_t Number = 0, Folder = 0, Unknown = 0;
    std::uint32_t Flags = 0;
    std::string Name;
};

struct RManifest {
    std::uint32_t Length = 0, Field16 = 0, Architecture = 0;
    std::uint32_t MinMajor = 0, MinMinor = 0, MaxMajor = 0, MaxMinor = 0, MinBuild = 0,
                  MaxBuild = 0;
    std::uint16_t Hives = 0, Keys = 0, Links = 0;
    std::string AppName, Provider;
    std::uint16_t UnsupportedLength = 0;
    std::map<std::uint16_t, std::string> Strings;
    // Each folder's path, its members' strings joined with backslashes.
    std::map<std::uint16_t, std::string> Folders;
    std::vector<RManifestFile> Files;
};

bool ReadManifest(const TBytes& bytes, RManifest& manifest, std::string& why);
