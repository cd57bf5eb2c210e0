#include "skin/skin_file_writer.h"

#include "skin/skin_format.h"

#include <windows.h>
#include <zlib.h>

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
    PutU32(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

} // namespace

std::vector<uint8_t> PackSkinData(const std::vector<uint8_t>& data) {
    uLongf packedSize = compressBound(uLong(data.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, data.data(), uLong(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    return packed;
}

RSkinFileEntry PackedSkinEntry(const std::string& name, int32_t width, int32_t height,
                               const std::vector<uint8_t>& data) {
    RSkinFileEntry entry;
    entry.Name = name;
    entry.Width = width;
    entry.Height = height;
    entry.UnpackedSize = uint32_t(data.size());
    entry.Packed = PackSkinData(data);
    return entry;
}

bool TSkinFileWriter::AddImage(const std::string& name, int32_t width, int32_t height,
                               const std::vector<uint8_t>& image) {
    RSkinFileEntry entry = PackedSkinEntry(name, width, height, image);
    if (entry.Packed.empty())
        return false;
    FEntries.push_back(std::move(entry));
    return true;
}

void TSkinFileWriter::AddRaw(RSkinFileEntry entry) {
    FEntries.push_back(std::move(entry));
}

std::vector<uint8_t> TSkinFileWriter::Bytes() const {
    return Bytes(uint32_t(FEntries.size()));
}

std::vector<uint8_t> TSkinFileWriter::Bytes(uint32_t count) const {
    std::vector<uint8_t> out(kSkinMagic, kSkinMagic + kSkinMagicSize);
    PutU32(out, count);
    for (const RSkinFileEntry& e : FEntries) {
        PutText(out, e.Name);
        PutU32(out, uint32_t(e.Width));
        PutU32(out, uint32_t(e.Height));
        PutText(out, e.Info);
        PutU32(out, e.UnpackedSize);
        PutU32(out, uint32_t(e.Packed.size()));
        out.insert(out.end(), e.Packed.begin(), e.Packed.end());
    }
    return out;
}

bool TSkinFileWriter::SaveToFile(const std::wstring& fileName) const {
    return WriteWholeFile(fileName, Bytes());
}

bool WriteWholeFile(const std::wstring& fileName, const std::vector<uint8_t>& bytes) {
    HANDLE file = CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok =
        bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                          written == bytes.size());
    return CloseHandle(file) && ok;
}
