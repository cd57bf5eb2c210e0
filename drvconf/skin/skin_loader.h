// The skin file's loader: reads the table of named, zlib-packed BMP images once,
// keeps the file open, decodes an image only when it is asked for, and copies
// images 1:1 onto device contexts.
#pragma once

#include "support/data_stream.h"
#include "support/gdi_bitmap.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// <windows.h> maps LoadImage to LoadImageW; every includer sees the same
// mapping, so the method below keeps working under either spelling.

// Files below this size are read with one read and parsed in memory.
inline constexpr uint32_t kSkinInMemoryLimit = 4u << 20;
// Largest image (in pixels) a skin hands out or draws; a larger one counts as not a
// readable image. A thousand times the area of any piece the configurator draws.
inline constexpr uint32_t kSkinMaxImagePixels = 1u << 20;
// Largest image an entry may inflate to (the largest image at 32 bits with room for its
// headers); a larger stated size is refused, so one decode stays small.
inline constexpr uint32_t kSkinMaxUnpackedSize = kSkinMaxImagePixels * 4 + 4096;
// Deflate cannot expand data more than this many times over its packed size.
inline constexpr uint32_t kSkinMaxInflateRatio = 1032;
// Decoded bytes one skin may keep in all; an image that does not fit is not kept and
// is decoded each time it is used.
inline constexpr uint32_t kSkinKeepBudget = 16u << 20;

// What reading the table found.
enum class TSkinTable : uint8_t {
    Complete,   // every entry the count announces, with its packed data
    NotASkin,   // empty, missing or foreign: no magic
    EndedEarly, // the file ends before the count, an entry or its packed data is whole
};

struct RKRVXSkinEntry {
    std::string Name; // trimmed, ASCII upper case
    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t UnpackedSize = 0; // the actual inflated length after a decode
    uint32_t PackedSize = 0;
    uint32_t DataOffset = 0; // file offset of the packed data
    TOwned<TGdiBitmap> Bitmap;
    bool Kept = false;
};

class TKRVXSkinLoader {
public:
    // Never fails: a missing, foreign or broken file gives fewer (or no) entries.
    explicit TKRVXSkinLoader(const wchar_t* fileName);
    ~TKRVXSkinLoader();
    TKRVXSkinLoader(const TKRVXSkinLoader&) = delete;
    TKRVXSkinLoader& operator=(const TKRVXSkinLoader&) = delete;

    // Index of the entry (its image decoded into Bitmap unless kept), or -1.
    int32_t LoadImage(const std::string& name);
    // Index of the entry that LoadImage would decode, or -1; decodes nothing.
    int32_t IndexOf(const std::string& name) const;
    // Marks an entry, or every entry for "*", as kept decoded, as far as the images fit
    // in kSkinKeepBudget together.
    void KeepImage(const std::string& name);
    // A bitmap the caller owns, or none: the entry's image at the table's size, cut to the
    // decoded image, so never larger than that. In the pixel format asked for; without one,
    // a kept image is copied into a device-dependent bitmap, and one not kept is handed out
    // as decoded (copied only where the table's size cuts it).
    TOwned<TGdiBitmap> GetImage(const std::string& name, uint8_t format = kPfNone);
    // Copies the entry's width by height at (x, y); false when nothing was drawn.
    bool DrawImage(const std::string& name, HDC dc, int32_t x, int32_t y);

    const std::vector<RKRVXSkinEntry>& Entries() const { return FEntries; }
    // Bytes the kept images take.
    uint32_t KeptBytes() const { return FKeptBytes; }
    // Whether the table was parsed from a copy of the file in memory.
    bool TableReadInMemory() const { return FTableInMemory; }
    TSkinTable Table() const { return FTable; }
    // The entry count the file states (0 when it states none).
    uint32_t DeclaredCount() const { return FDeclaredCount; }
    // Entry names compared by lookups so far: the work that finding names has cost.
    uint64_t NameComparisons() const { return FNameComparisons; }

    // Trim, then ASCII upper case: the form names are stored and compared in.
    static std::string NormaliseName(const std::string& name);

private:
    void ReadTable(TDataStream* source, uint32_t size);
    void IndexNames();
    int32_t Find(const std::string& normalisedName) const;
    // The packed data comes from file (a copy of the whole file) when given, else from a
    // read of its own.
    bool Decode(RKRVXSkinEntry& entry, const uint8_t* file = nullptr);
    // The whole file in one read when it is below kSkinInMemoryLimit; none otherwise.
    std::unique_ptr<uint8_t[]> ReadWholeFile();
    void KeepEntry(int32_t index, const uint8_t* file);

    TOwned<TDataStream> FStream;
    std::vector<RKRVXSkinEntry> FEntries;
    // Entry indices ordered by name, and by index among equal names: a binary search finds
    // the first entry of a name.
    std::vector<uint32_t> FByName;
    uint32_t FFileSize = 0;
    uint32_t FKeptBytes = 0;
    bool FTableInMemory = false;
    TSkinTable FTable = TSkinTable::NotASkin;
    uint32_t FDeclaredCount = 0;
    mutable uint64_t FNameComparisons = 0;
};
