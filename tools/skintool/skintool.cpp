// skintool: packs BMP images into a skin file, lists a skin file's entries
// and extracts one entry as a BMP file.
#include "skin/skin_file_writer.h"
#include "skin/skin_loader.h"
#include "support/data_stream.h"
#include "support/file_utils.h"
#include "support/gdi_bitmap.h"
#include "support/text_utils.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kUsage[] = "usage:\n"
                      "  skintool pack OUT.gfx NAME=IMAGE.bmp ...\n"
                      "  skintool list FILE.gfx\n"
                      "  skintool extract FILE.gfx NAME OUT.bmp\n";

// Returns the exit status 1, so a command can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "skintool: %s\n", message.c_str());
    return 1;
}

bool ReadWholeFile(const std::wstring& fileName, std::vector<uint8_t>& bytes) {
    TOwned<TDataStream> file(OpenFileStream(fileName.c_str()));
    if (!FileExists(fileName.c_str()))
        return false;
    bytes.resize(file->GetSize());
    // An empty file counts as read without a Read call; a short read counts as a failure.
    return bytes.empty() || file->Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

// The image's own size as the configurator's BMP reader sees it; false when it cannot read it.
bool MeasureBmp(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height) {
    TOwned<TDataStream> stream(NewMemoryStream());
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing left the position at the end; the bitmap must be read from the start.
    stream->Seek(0, kSeekBegin);
    TOwned<TGdiBitmap> bitmap(NewBitmap(0, 0));
    if (!bitmap->LoadFromStream(stream.get()) || bitmap->IsEmpty())
        return false;
    width = bitmap->Width();
    height = bitmap->Height();
    return true;
}

// The output is saved only once every image has been read, measured and added, so a bad argument
// ends the command before SaveToFile is called.
int Pack(int argc, wchar_t** argv) {
    if (argc < 4)
        return Fail(std::string("pack needs an output file and at least one NAME=IMAGE.bmp\n") +
                    kUsage);
    TSkinFileWriter writer;
    for (int i = 3; i < argc; ++i) {
        std::wstring arg = argv[i];
        // The first '=' splits, so the image path may hold more of them: "logo=a=b.bmp" gives the
        // name "logo" and the image "a=b.bmp". An empty path is refused, an empty name is not.
        size_t split = arg.find(L'=');
        if (split == std::wstring::npos || split + 1 == arg.size())
            return Fail("not NAME=IMAGE.bmp: " + Narrow(arg));
        std::string name = Narrow(arg.substr(0, split));
        std::wstring image = arg.substr(split + 1);
        std::vector<uint8_t> bytes;
        int32_t width = 0, height = 0;
        if (!ReadWholeFile(image, bytes))
            return Fail("cannot read " + Narrow(image));
        if (!MeasureBmp(bytes, width, height))
            return Fail("not a readable BMP image: " + Narrow(image));
        // The BMP file's bytes go in whole, headers included; the measured size is handed over
        // beside them.
        if (!writer.AddImage(name, width, height, bytes))
            return Fail("cannot compress " + Narrow(image));
    }
    if (!writer.SaveToFile(argv[2]))
        return Fail("cannot write " + Narrow(argv[2]));
    return 0;
}

// Decodes each entry as well as listing it, so the exit status is 0 only when the table is whole
// and every entry gives a bitmap under its own name.
int List(int argc, wchar_t** argv) {
    if (argc != 3)
        return Fail(std::string("list needs one skin file\n") + kUsage);
    if (!FileExists(argv[2]))
        return Fail("cannot open " + Narrow(argv[2]));
    TKRVXSkinLoader skin(argv[2]);
    std::printf("%-28s %6s %6s %10s %10s  %s\n", "name", "width", "height", "unpacked", "packed",
                "image");
    const auto& entries = skin.Entries();
    bool allGood = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string name = entries[i].Name;
        std::string state;
        int32_t j = skin.LoadImage(name);
        // LoadImage searches by name and answers with the index it found, or a negative number. If
        // entries 0 and 3 share a name and the search gives 0, entry 3 is shown as "hidden by
        // entry 0".
        if (j != int32_t(i)) {
            state = j < 0 ? "fails to decode" : "hidden by entry " + std::to_string(j);
        } else {
            TOwned<TGdiBitmap> bitmap = skin.GetImage(name);
            state = bitmap ? "ok " + std::to_string(bitmap->Width()) + "x" +
                                 std::to_string(bitmap->Height())
                           : "not a readable BMP";
        }
        // Only the good state begins with "ok"; one bad entry makes the exit status 1 but the
        // listing goes on.
        allGood = allGood && state.rfind("ok", 0) == 0;
        std::printf("%-28s %6d %6d %10u %10u  %s\n", ("\"" + name + "\"").c_str(),
                    int(entries[i].Width), int(entries[i].Height),
                    unsigned(entries[i].UnpackedSize), unsigned(entries[i].PackedSize),
                    state.c_str());
    }
    std::printf("%u entries\n", unsigned(entries.size()));
    // Checked after the loop, so the whole entries of a table that ends early are still printed
    // before the failure.
    if (skin.Table() == TSkinTable::NotASkin)
        return Fail(Narrow(argv[2]) + " is not a skin file");
    if (skin.Table() == TSkinTable::EndedEarly)
        return Fail("the table of " + Narrow(argv[2]) +
                    " ends early: " + std::to_string(entries.size()) + " whole entries of " +
                    std::to_string(skin.DeclaredCount()));
    return allGood ? 0 : 1;
}

// Lowest byte first, as BMP headers need on any host: 54 becomes 36 00 00 00 in hex.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A 24-bit bottom-up BMP file of the bitmap.
std::vector<uint8_t> EncodeBmp(TGdiBitmap& bitmap) {
    bitmap.SetPixelFormat(kPf24);
    // GDI may still hold batched drawing; it has to reach the bitmap's memory before the rows are
    // read through pointers.
    GdiFlush();
    const int32_t width = bitmap.Width(), height = bitmap.Height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    // An empty result means failure to the caller. This also keeps the copy below from reading
    // past the end of a row.
    if (bitmap.GetPixelFormat() != kPf24 || bitmap.Stride() < uint32_t(width) * 3)
        return {};
    std::vector<uint8_t> out = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
    // pixels written below.
    PutU32(out, 54 + stride * uint32_t(height));
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, uint32_t(width));
    PutU32(out, uint32_t(height));
    // Two 16-bit fields in one write: the value 0x00180001 comes out as 01 00 18 00, one plane and
    // then 24 bits.
    PutU32(out, 1 | 24 << 16); // planes, bit count
    PutU32(out, 0);            // BI_RGB
    PutU32(out, stride * uint32_t(height));
    // Both resolutions and both palette counts, which may be zero at 24 bits.
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
    // A positive height in the header means the bottom row comes first, so the rows are taken from
    // last to first.
    for (int32_t row = height - 1; row >= 0; --row) {
        const uint8_t* line = static_cast<const uint8_t*>(bitmap.ScanLine(row));
        if (!line)
            return {};
        out.insert(out.end(), line, line + uint32_t(width) * 3);
        out.insert(out.end(), stride - uint32_t(width) * 3, 0);
    }
    return out;
}

int Extract(int argc, wchar_t** argv) {
    if (argc != 5)
        return Fail(std::string("extract needs a skin file, an entry name and an output file\n") +
                    kUsage);
    if (!FileExists(argv[2]))
        return Fail("cannot open " + Narrow(argv[2]));
    TKRVXSkinLoader skin(argv[2]);
    std::string name = Narrow(argv[3]);
    // Decoding and reading as a bitmap are separate steps, so the message tells a missing or
    // undecodable entry from one whose data is no BMP.
    if (skin.LoadImage(name) < 0)
        return Fail("no entry \"" + name + "\" that decodes in " + Narrow(argv[2]));
    TOwned<TGdiBitmap> bitmap = skin.GetImage(name);
    if (!bitmap)
        return Fail("entry \"" + name + "\" is not a readable BMP image");
    std::vector<uint8_t> bytes = EncodeBmp(*bitmap);
    if (bytes.empty())
        return Fail("cannot convert entry \"" + name + "\" to 24 bits");
    if (!WriteWholeFile(argv[4], bytes))
        return Fail("cannot write " + Narrow(argv[4]));
    return 0;
}

} // namespace

// Exit status 2 means no known command was given; the commands themselves return 0 or 1.
int wmain(int argc, wchar_t** argv) {
    std::string command = argc > 1 ? Narrow(argv[1]) : "";
    if (command == "pack")
        return Pack(argc, argv);
    if (command == "list")
        return List(argc, argv);
    if (command == "extract")
        return Extract(argc, argv);
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}
