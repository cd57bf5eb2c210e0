#include "skin/skin_loader.h"

#include "skin/skin_format.h"
#include "support/text_utils.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

namespace {

// Reads the table with every count checked against the bytes that are left, so
// a truncated or hostile table ends early instead of reading or allocating
// past the end of the file.
class TTableReader {
public:
    TTableReader(TDataStream* source, uint32_t size) : FSource(source), FSize(size) {}

    uint32_t Position() const { return FPosition; }
    uint32_t Remaining() const { return FSize - FPosition; }

    bool ReadBytes(void* buffer, uint32_t n) {
        if (n > Remaining() || FSource->Read(buffer, n) != n)
            return false;
        FPosition += n;
        return true;
    }
    bool ReadU32(uint32_t& value) {
        uint8_t b[4];
        if (!ReadBytes(b, 4))
            return false;
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool ReadI32(int32_t& value) {
        uint32_t u = 0;
        bool ok = ReadU32(u);
        value = int32_t(u);
        return ok;
    }
    bool ReadText(uint32_t n, std::string& text) {
        if (n > Remaining())
            return false;
        text.resize(n);
        return ReadBytes(text.data(), n);
    }
    bool Skip(uint32_t n) {
        if (n > Remaining())
            return false;
        if (n > 0 && FSource->Seek(int32_t(n), kSeekCurrent) != FPosition + n)
            return false;
        FPosition += n;
        return true;
    }

private:
    TDataStream* FSource;
    uint32_t FSize;
    uint32_t FPosition = 0;
};

} // namespace

std::string TKRVXSkinLoader::NormaliseName(const std::string& name) {
    return UpperCase(Narrow(Trim(Widen(name))));
}

TKRVXSkinLoader::TKRVXSkinLoader(const wchar_t* fileName) : FStream(OpenFileStream(fileName)) {
    FFileSize = FStream->GetSize();
    // Offsets are handed to a signed 32-bit seek; larger files are taken as cut there.
    FFileSize = std::min<uint32_t>(FFileSize, INT32_MAX);
    if (FFileSize == 0)
        return;
    if (FFileSize < kSkinInMemoryLimit) {
        TOwned<TDataStream> copy(NewMemoryStream());
        copy->SetSize(FFileSize);
        uint32_t got = copy->Memory() ? FStream->Read(copy->Memory(), FFileSize) : 0;
        copy->Seek(0, kSeekBegin);
        FTableInMemory = true;
        ReadTable(copy.get(), got);
    } else {
        FStream->Seek(0, kSeekBegin);
        ReadTable(FStream.get(), FFileSize);
    }
    IndexNames();
}

TKRVXSkinLoader::~TKRVXSkinLoader() {
    FEntries.clear(); // releases every held bitmap
    FStream.reset();  // closes the file
}

void TKRVXSkinLoader::ReadTable(TDataStream* source, uint32_t size) {
    TTableReader in(source, size);
    char magic[kSkinMagicSize];
    uint32_t count = 0;
    if (!in.ReadBytes(magic, kSkinMagicSize) || std::memcmp(magic, kSkinMagic, kSkinMagicSize) != 0)
        return;
    FTable = TSkinTable::EndedEarly;
    if (!in.ReadU32(count))
        return;
    FDeclaredCount = count;
    FEntries.reserve(std::min<uint32_t>(count, in.Remaining() / kSkinEntryHeaderMin));
    for (uint32_t i = 0; i < count; ++i) {
        RKRVXSkinEntry entry;
        uint32_t nameLength = 0, infoLength = 0;
        std::string name;
        if (!in.ReadU32(nameLength) || !in.ReadText(nameLength, name) || !in.ReadI32(entry.Width) ||
            !in.ReadI32(entry.Height) || !in.ReadU32(infoLength) || !in.Skip(infoLength) ||
            !in.ReadU32(entry.UnpackedSize) || !in.ReadU32(entry.PackedSize))
            return;
        entry.Name = NormaliseName(name);
        entry.DataOffset = in.Position();
        FEntries.push_back(std::move(entry));
        // Packed data that runs past the end stays in the table (it fails to
        // decode), but nothing can follow it.
        if (!in.Skip(FEntries.back().PackedSize))
            return;
    }
    FTable = TSkinTable::Complete;
}

void TKRVXSkinLoader::IndexNames() {
    FByName.resize(FEntries.size());
    std::iota(FByName.begin(), FByName.end(), 0u);
    std::sort(FByName.begin(), FByName.end(), [this](uint32_t a, uint32_t b) {
        const int order = FEntries[a].Name.compare(FEntries[b].Name);
        return order != 0 ? order < 0 : a < b;
    });
}

int32_t TKRVXSkinLoader::Find(const std::string& normalisedName) const {
    const auto first = std::lower_bound(FByName.begin(), FByName.end(), normalisedName,
                                        [this](uint32_t index, const std::string& name) {
                                            ++FNameComparisons;
                                            return FEntries[index].Name < name;
                                        });
    if (first == FByName.end())
        return -1;
    ++FNameComparisons;
    return FEntries[*first].Name == normalisedName ? int32_t(*first) : -1;
}

int32_t TKRVXSkinLoader::IndexOf(const std::string& name) const {
    return Find(NormaliseName(name));
}

int32_t TKRVXSkinLoader::LoadImage(const std::string& name) {
    int32_t index = IndexOf(name);
    if (index < 0)
        return -1;
    RKRVXSkinEntry& entry = FEntries[size_t(index)];
    if (entry.Kept)
        return index;
    return Decode(entry) ? index : -1;
}

bool TKRVXSkinLoader::Decode(RKRVXSkinEntry& entry, const uint8_t* file) {
    // uncompress stops at the end of the stream and ignores what follows it: packed data
    // longer than the largest image's stream can be at worst is padding, which would only
    // be read into memory.
    static const uLong kMaxPackedSize = compressBound(kSkinMaxUnpackedSize);
    const uint64_t dataEnd = uint64_t(entry.DataOffset) + entry.PackedSize;
    if (entry.PackedSize == 0 || entry.PackedSize > kMaxPackedSize || dataEnd > FFileSize ||
        entry.UnpackedSize == 0 || entry.UnpackedSize > kSkinMaxUnpackedSize ||
        entry.UnpackedSize > uint64_t(entry.PackedSize) * kSkinMaxInflateRatio)
        return false;
    // Read over whole before it is used: nothing to clear.
    std::unique_ptr<uint8_t[]> read;
    const uint8_t* packed = file != nullptr ? file + entry.DataOffset : nullptr;
    if (packed == nullptr) {
        if (FStream->Seek(int32_t(entry.DataOffset), kSeekBegin) != entry.DataOffset)
            return false;
        read.reset(new (std::nothrow) uint8_t[entry.PackedSize]);
        if (!read || FStream->Read(read.get(), entry.PackedSize) != entry.PackedSize)
            return false;
        packed = read.get();
    }
    // Inflated straight into a block that the image keeps as its pixels: nothing is cleared
    // before zlib writes it, and nothing is copied after.
    TOwned<TDataStream> image = NewMemoryStreamOver(
        TMemoryBlock(static_cast<uint8_t*>(std::malloc(entry.UnpackedSize))), entry.UnpackedSize);
    if (!image->Memory())
        return false;
    uLongf length = entry.UnpackedSize;
    if (uncompress(image->Memory(), &length, packed, entry.PackedSize) != Z_OK)
        return false;
    entry.UnpackedSize = uint32_t(length);
    image->SetSize(entry.UnpackedSize); // the BMP reader sees only what was inflated
    image->Seek(0, kSeekBegin);
    entry.Bitmap = NewBitmap(0, 0);
    entry.Bitmap->LoadTakingMemory(image.get());
    if (uint64_t(entry.Bitmap->Width()) * uint64_t(entry.Bitmap->Height()) > kSkinMaxImagePixels)
        entry.Bitmap->Clear(); // few bytes can hold a vast 1-bit image
    return true;
}

namespace {

// Memory a decoded image holds: its bits and its info block.
uint64_t HeldBytes(const TGdiBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->IsEmpty())
        return 0;
    const BITMAPINFO* info = bitmap->Info();
    return info ? uint64_t(info->bmiHeader.biSizeImage) + kInfoBlockBytes
                : uint64_t(kSkinMaxImagePixels) * 4;
}

} // namespace

std::unique_ptr<uint8_t[]> TKRVXSkinLoader::ReadWholeFile() {
    if (FFileSize == 0 || FFileSize >= kSkinInMemoryLimit)
        return nullptr;
    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[FFileSize]);
    if (!file || FStream->Seek(0, kSeekBegin) != 0 ||
        FStream->Read(file.get(), FFileSize) != FFileSize)
        return nullptr;
    return file;
}

void TKRVXSkinLoader::KeepEntry(int32_t index, const uint8_t* file) {
    if (index < 0 || FEntries[size_t(index)].Kept)
        return;
    RKRVXSkinEntry& entry = FEntries[size_t(index)];
    // The stated size bounds the inflated one, which bounds the bits: an entry that
    // cannot fit is not even decoded.
    const uint64_t left = kSkinKeepBudget - FKeptBytes;
    if (uint64_t(entry.UnpackedSize) + kInfoBlockBytes > left)
        return;
    if (!Decode(entry, file))
        return;
    const uint64_t held = HeldBytes(entry.Bitmap.get());
    if (held > left) {
        entry.Bitmap.reset();
        return;
    }
    FKeptBytes += uint32_t(held);
    entry.Kept = true;
}

void TKRVXSkinLoader::KeepImage(const std::string& name) {
    if (name == "*") {
        // A file small enough to be parsed in memory is read once more in one read, and every
        // entry's packed data comes from that copy instead of a seek and a read of its own.
        const std::unique_ptr<uint8_t[]> file = ReadWholeFile();
        // Each name once: a later entry of a name finds the first one, which has had its
        // turn already (and the budget only shrinks, so a second try could not do better).
        for (size_t i = 0; i < FEntries.size(); ++i)
            if (Find(FEntries[i].Name) == int32_t(i))
                KeepEntry(int32_t(i), file.get());
        return;
    }
    KeepEntry(Find(NormaliseName(name)), nullptr);
}

namespace {

// The size an entry's image is handed out at: the table's, cut to the decoded image, whose
// area is bounded. Zero without an image.
SIZE HandedOutSize(const RKRVXSkinEntry& entry, const TGdiBitmap* image) {
    if (image == nullptr || image->IsEmpty() || entry.Width <= 0 || entry.Height <= 0)
        return SIZE{0, 0};
    return SIZE{std::min(entry.Width, image->Width()), std::min(entry.Height, image->Height())};
}

// A copy of the top left width by height of the image, in that format (none: device-dependent).
TOwned<TGdiBitmap> CopyOf(TGdiBitmap* image, SIZE size, uint8_t format) {
    TGdiCanvas* source = image->Canvas();
    TOwned<TGdiBitmap> copy(format == kPfNone ? NewBitmap(size.cx, size.cy)
                                              : NewDibBitmap(size.cx, size.cy, format));
    TGdiCanvas* target = copy->Canvas();
    if (!source || !target)
        return nullptr;
    if (!BitBlt(target->Handle(), 0, 0, size.cx, size.cy, source->Handle(), 0, 0, SRCCOPY))
        return nullptr;
    return copy;
}

} // namespace

TOwned<TGdiBitmap> TKRVXSkinLoader::GetImage(const std::string& name, uint8_t format) {
    int32_t j = LoadImage(name);
    if (j < 0)
        return nullptr;
    RKRVXSkinEntry& entry = FEntries[size_t(j)];
    // An image not kept is the caller's from here on.
    TOwned<TGdiBitmap> decoded = entry.Kept ? nullptr : std::move(entry.Bitmap);
    TGdiBitmap* image = entry.Kept ? entry.Bitmap.get() : decoded.get();
    const SIZE size = HandedOutSize(entry, image);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr; // not a readable image: nothing to hand out
    if (decoded && size.cx == decoded->Width() && size.cy == decoded->Height()) {
        if (format != kPfNone)
            decoded->SetPixelFormat(format);
        return decoded;
    }
    return CopyOf(image, size, format);
}

bool TKRVXSkinLoader::DrawImage(const std::string& name, HDC dc, int32_t x, int32_t y) {
    int32_t j = LoadImage(name);
    if (j < 0)
        return false;
    RKRVXSkinEntry& entry = FEntries[size_t(j)];
    bool drawn = false;
    if (entry.Bitmap && !entry.Bitmap->IsEmpty()) {
        TGdiCanvas* source = entry.Bitmap->Canvas();
        drawn =
            source && BitBlt(dc, x, y, entry.Width, entry.Height, source->Handle(), 0, 0, SRCCOPY);
    }
    if (!entry.Kept)
        entry.Bitmap.reset();
    return drawn;
}
