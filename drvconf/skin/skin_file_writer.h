// Builds skin files: the skin tool packs images with it, tests craft files
// with any field they like.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RSkinFileEntry {
    std::string Name; // stored as given
    int32_t Width = 0;
    int32_t Height = 0;
    std::string Info;
    uint32_t UnpackedSize = 0;
    std::vector<uint8_t> Packed;
};

class TSkinFileWriter {
public:
    // zlib-compresses the image (a BMP file); false when zlib refuses.
    bool AddImage(const std::string& name, int32_t width, int32_t height,
                  const std::vector<uint8_t>& image);
    // Takes the entry exactly as given (for files with deliberate faults).
    void AddRaw(RSkinFileEntry entry);

    // The whole file; `count` overrides the stored entry count when set.
    std::vector<uint8_t> Bytes() const;
    std::vector<uint8_t> Bytes(uint32_t count) const;
    bool SaveToFile(const std::wstring& fileName) const;

    std::vector<RSkinFileEntry>& Entries() { return FEntries; }

private:
    std::vector<RSkinFileEntry> FEntries;
};

// zlib stream of the data at the best compression; empty when zlib fails.
std::vector<uint8_t> PackSkinData(const std::vector<uint8_t>& data);
// An entry holding the data packed, with its true unpacked size; Packed is empty
// when zlib fails.
RSkinFileEntry PackedSkinEntry(const std::string& name, int32_t width, int32_t height,
                               const std::vector<uint8_t>& data);
// Writes bytes to a new file (replacing an old one); false on any failure.
bool WriteWholeFile(const std::wstring& fileName, const std::vector<uint8_t>& bytes);
