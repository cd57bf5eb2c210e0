/*
 * Parses a PE image from a copy of the whole file in memory: headers and section table first, then
 * the export and import tables. Those tables are addressed by RVA, so the sections have to be
 * known before either is read; At turns an RVA into a pointer into the copy, and ReadString builds
 * on it. When a table cannot be read Load fails, and the members keep what had been read by then.
 */
#include "pe_image.h"

#include <cstring>
#include <fstream>

namespace {

template <typename T>
bool ReadAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, T& out) {
    // The offset is compared first so that the subtraction cannot wrap, as adding sizeof(T) to a
    // huge offset could.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
        return false;
    }
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;

} // namespace

bool TPeImage::Load(const std::wstring& path) {
    *this = TPeImage();
    std::ifstream file(std::string(path.begin(), path.end()), std::ios::binary);
    if (!file) {
        return false;
    }
    Bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

    std::uint32_t peOffset = 0, signature = 0;
    if (!ReadAt(Bytes_, 0x3C, peOffset) || !ReadAt(Bytes_, peOffset, signature) ||
        signature != 0x00004550) {
        return false;
    }
    // The signature takes 4 bytes and the file header 20, so the magic read at +20 is the first
    // field of the optional header.
    const std::size_t fileHeader = peOffset + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!ReadAt(Bytes_, fileHeader + 2, sectionCount) ||
        !ReadAt(Bytes_, fileHeader + 16, optionalSize) || !ReadAt(Bytes_, fileHeader + 20, magic)) {
        return false;
    }
    const std::size_t optional = fileHeader + 20;
    // The data directories follow the fixed part, whose size differs for PE32+.
    const std::size_t directories = optional + (magic == kPe32PlusMagic ? 112 : 96);
    if (magic != kPe32Magic && magic != kPe32PlusMagic) {
        return false;
    }
    if (!ReadAt(Bytes_, optional + 16, EntryPointRva_)) {
        return false;
    }
    std::uint32_t exportRva = 0, exportSize = 0, importRva = 0, importSize = 0;
    if (!ReadAt(Bytes_, directories, exportRva) || !ReadAt(Bytes_, directories + 4, exportSize) ||
        !ReadAt(Bytes_, directories + 8, importRva) ||
        !ReadAt(Bytes_, directories + 12, importSize)) {
        return false;
    }
    // The optional header's stated size leads to the section table, not a constant, because the
    // number of data directories can vary.
    std::size_t section = optional + optionalSize;
    for (std::uint16_t i = 0; i < sectionCount; ++i, section += 40) {
        // A name of eight characters fills its field with no terminator; the ninth byte supplies
        // one.
        char name[9] = {};
        TSection s{};
        // Once all 40 bytes of the header are known to be there, the reads below cannot fail, so
        // their results are dropped.
        if (section + 40 > Bytes_.size()) {
            return false;
        }
        std::memcpy(name, Bytes_.data() + section, 8);
        s.Name = name;
        ReadAt(Bytes_, section + 8, s.Size);
        ReadAt(Bytes_, section + 12, s.Rva);
        ReadAt(Bytes_, section + 16, s.FileSize);
        ReadAt(Bytes_, section + 20, s.FileOffset);
        Sections_.push_back(s);
    }
    // An RVA of 0 means the image has no such table, which is not an error.
    if (exportRva != 0 && !ReadExports(exportRva, exportSize)) {
        return false;
    }
    return importRva == 0 || ReadImports(importRva);
}

std::string TPeImage::SectionOf(std::uint32_t rva) const {
    for (const TSection& s : Sections_) {
        if (rva >= s.Rva && rva - s.Rva < s.Size) {
            return s.Name;
        }
    }
    return {};
}

// Goes by the bytes stored in the file, where SectionOf goes by the size in memory: for a section
// at 0x1000 with Size 0x300 and FileSize 0x200, RVA 0x1250 has a section name but gives nullptr
// here. The whole length must lie in one section.
const std::uint8_t* TPeImage::At(std::uint32_t rva, std::uint32_t length) const {
    for (const TSection& s : Sections_) {
        if (rva >= s.Rva && rva - s.Rva < s.FileSize && s.FileSize - (rva - s.Rva) >= length) {
            const std::size_t offset = s.FileOffset + (rva - s.Rva);
            if (offset <= Bytes_.size() && Bytes_.size() - offset >= length) {
                return Bytes_.data() + offset;
            }
        }
    }
    return nullptr;
}

// Looks up each character anew, so text with no terminator ends in false where the stored bytes
// end, with the part read so far left in out.
bool TPeImage::ReadString(std::uint32_t rva, std::string& out) const {
    out.clear();
    for (;; ++rva) {
        const std::uint8_t* c = At(rva, 1);
        if (c == nullptr) {
            return false;
        }
        if (*c == 0) {
            return true;
        }
        out.push_back(static_cast<char>(*c));
    }
}

bool TPeImage::ReadExports(std::uint32_t rva, std::uint32_t size) {
    const std::uint8_t* dir = At(rva, 40);
    if (dir == nullptr) {
        return false;
    }
    std::uint32_t nameRva, base, functionCount, nameCount, functions, names, ordinals;
    std::memcpy(&nameRva, dir + 12, 4);
    std::memcpy(&base, dir + 16, 4);
    std::memcpy(&functionCount, dir + 20, 4);
    std::memcpy(&nameCount, dir + 24, 4);
    std::memcpy(&functions, dir + 28, 4);
    std::memcpy(&names, dir + 32, 4);
    std::memcpy(&ordinals, dir + 36, 4);
    if (!ReadString(nameRva, DllName_)) {
        return false;
    }
    OrdinalBase_ = base;
    const std::uint8_t* functionTable = At(functions, functionCount * 4);
    const std::uint8_t* nameTable = At(names, nameCount * 4);
    const std::uint8_t* ordinalTable = At(ordinals, nameCount * 2);
    // A library that exports by ordinal only has no names, so its two name tables may be absent.
    if (functionTable == nullptr ||
        (nameCount != 0 && (nameTable == nullptr || ordinalTable == nullptr))) {
        return false;
    }
    // Kept in function order at first, because the ordinal table holds indexes without the base:
    // with base 5, index 2 is ordinal 7.
    Exports_.resize(functionCount);
    for (std::uint32_t i = 0; i < functionCount; ++i) {
        TPeExport& e = Exports_[i];
        e.Ordinal = base + i;
        std::memcpy(&e.Rva, functionTable + 4 * i, 4);
        // An address inside the export directory is the text of a forwarder.
        if (e.Rva >= rva && e.Rva - rva < size && !ReadString(e.Rva, e.Forwarder)) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        std::uint32_t entryNameRva;
        std::uint16_t index;
        std::memcpy(&entryNameRva, nameTable + 4 * i, 4);
        std::memcpy(&index, ordinalTable + 2 * i, 2);
        if (index >= functionCount || !ReadString(entryNameRva, Exports_[index].Name)) {
            return false;
        }
    }
    // Entries by name in the name table's order, which the loader searches by halves.
    std::vector<TPeExport> byName;
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        std::uint16_t index;
        std::memcpy(&index, ordinalTable + 2 * i, 2);
        byName.push_back(Exports_[index]);
    }
    // Exports without a name follow in ordinal order; an unnamed entry with RVA 0 is a gap in the
    // ordinals and is left out.
    for (const TPeExport& e : Exports_) {
        if (e.Name.empty() && e.Rva != 0) {
            byName.push_back(e);
        }
    }
    Exports_ = byName;
    return true;
}

bool TPeImage::ReadImports(std::uint32_t rva) {
    // The table states no count: a descriptor whose name RVA is 0 ends it, and running out of
    // stored bytes before that is a failure.
    for (;; rva += 20) {
        const std::uint8_t* descriptor = At(rva, 20);
        if (descriptor == nullptr) {
            return false;
        }
        std::uint32_t nameRva;
        std::memcpy(&nameRva, descriptor + 12, 4);
        if (nameRva == 0) {
            return true;
        }
        std::string name;
        if (!ReadString(nameRva, name)) {
            return false;
        }
        ImportedDlls_.push_back(name);
    }
}
