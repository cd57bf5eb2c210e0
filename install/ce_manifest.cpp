#include "ce_manifest.h"

namespace qx::install {

namespace {

constexpr std::size_t kHeaderSize = 100;
// File flags: overwrite the target whatever its date, and never skip the file.
constexpr std::uint32_t kFileFlags = 0x40000000u | 0x00000002u;

class TBytes {
public:
    void Word(std::size_t value) {
        Bytes.push_back(static_cast<std::uint8_t>(value));
        Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void Dword(std::uint32_t value) {
        Word(value & 0xFFFFu);
        Word(value >> 16);
    }
    void Text(const std::string& text) {
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        Bytes.push_back(0);
    }
    void PutWord(std::size_t offset, std::size_t value) {
        Bytes[offset] = static_cast<std::uint8_t>(value);
        Bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    void PutDword(std::size_t offset, std::uint32_t value) {
        PutWord(offset, value & 0xFFFFu);
        PutWord(offset + 2, value >> 16);
    }

    std::vector<std::uint8_t> Bytes;
};

bool Fits(const std::string& text) {
    return text.size() < 0x8000u;
}

} // namespace

std::vector<std::uint8_t> WriteCeManifest(const RCeManifest& manifest) {
    if (manifest.Files.empty() || manifest.Folder.empty() || !Fits(manifest.AppName) ||
        !Fits(manifest.Provider)) {
        return {};
    }
    for (const auto& member : manifest.Folder) {
        if (!Fits(member)) {
            return {};
        }
    }
    for (const auto& file : manifest.Files) {
        if (file.Number < 1 || file.Number > 998 || !Fits(file.Name)) {
            return {};
        }
    }
    TBytes out;
    out.Bytes.resize(kHeaderSize, 0);
    out.Bytes[0] = 'M';
    out.Bytes[1] = 'S';
    out.Bytes[2] = 'C';
    out.Bytes[3] = 'E';
    out.PutDword(16, 1);
    out.PutDword(24, kManifestLowestCeMajor);

    const std::size_t appNameAt = out.Bytes.size();
    out.Text(manifest.AppName);
    const std::size_t providerAt = out.Bytes.size();
    out.Text(manifest.Provider);
    const std::size_t unsupportedAt = out.Bytes.size();

    // STRINGS: one per folder member, numbered from 1.
    const std::size_t stringsAt = out.Bytes.size();
    for (std::size_t i = 0; i < manifest.Folder.size(); ++i) {
        out.Word(i + 1);
        out.Word(manifest.Folder[i].size() + 1);
        out.Text(manifest.Folder[i]);
    }
    // DIRS: one folder, number 1, its members' string numbers ending in 0.
    const std::size_t dirsAt = out.Bytes.size();
    out.Word(1);
    out.Word((manifest.Folder.size() + 1) * 2);
    for (std::size_t i = 0; i < manifest.Folder.size(); ++i) {
        out.Word(i + 1);
    }
    out.Word(0);
    // FILES, all into folder 1.
    const std::size_t filesAt = out.Bytes.size();
    for (const auto& file : manifest.Files) {
        out.Word(file.Number);
        out.Word(1);
        out.Word(file.Number);
        out.Dword(kFileFlags);
        out.Word(file.Name.size() + 1);
        out.Text(file.Name);
    }
    const std::size_t end = out.Bytes.size();
    if (end > 0xFFFFu) {
        return {};
    }

    out.PutDword(8, static_cast<std::uint32_t>(end));
    out.PutWord(48, manifest.Folder.size());
    out.PutWord(50, 1);
    out.PutWord(52, manifest.Files.size());
    out.PutDword(60, static_cast<std::uint32_t>(stringsAt));
    out.PutDword(64, static_cast<std::uint32_t>(dirsAt));
    out.PutDword(68, static_cast<std::uint32_t>(filesAt));
    // Empty sections lie at the end.
    out.PutDword(72, static_cast<std::uint32_t>(end));
    out.PutDword(76, static_cast<std::uint32_t>(end));
    out.PutDword(80, static_cast<std::uint32_t>(end));
    out.PutWord(84, appNameAt);
    out.PutWord(86, manifest.AppName.size() + 1);
    out.PutWord(88, providerAt);
    out.PutWord(90, manifest.Provider.size() + 1);
    out.PutWord(92, unsupportedAt);
    out.PutWord(94, 0);
    return out.Bytes;
}

} // namespace qx::install
