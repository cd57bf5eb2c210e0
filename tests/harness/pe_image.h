// Reads the export and import tables of a PE file on disk, as the loader sees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TPeExport {
    std::string Name;      // empty for an export by ordinal only
    std::uint32_t Ordinal; // biased by the table's base
    std::uint32_t Rva;     // of the code, or of the forwarder text
    std::string Forwarder; // "library.name" when the entry forwards
};

class TPeImage {
public:
    // False when the file is missing or not a well-formed PE image.
    bool Load(const std::wstring& path);

    const std::string& DllName() const { return DllName_; }
    std::uint32_t OrdinalBase() const { return OrdinalBase_; }
    // 0 when the image has no entry point.
    std::uint32_t EntryPointRva() const { return EntryPointRva_; }
    const std::vector<TPeExport>& Exports() const { return Exports_; }
    const std::vector<std::string>& ImportedDlls() const { return ImportedDlls_; }
    // Where a code RVA lies: the name of its section, empty if none.
    std::string SectionOf(std::uint32_t rva) const;

private:
    struct TSection {
        std::string Name;
        std::uint32_t Rva, Size, FileOffset, FileSize;
    };
    const std::uint8_t* At(std::uint32_t rva, std::uint32_t length) const;
    bool ReadString(std::uint32_t rva, std::string& out) const;
    bool ReadExports(std::uint32_t rva, std::uint32_t size);
    bool ReadImports(std::uint32_t rva);

    std::vector<std::uint8_t> Bytes_;
    std::vector<TSection> Sections_;
    std::string DllName_;
    std::uint32_t OrdinalBase_ = 0;
    std::uint32_t EntryPointRva_ = 0;
    std::vector<TPeExport> Exports_;
    std::vector<std::string> ImportedDlls_;
};
