/*
 * Unpacks a cabinet and an installer manifest from bytes in memory, both through a little-endian
 * cursor that remembers a failed read. Each reader walks a fixed header in file order, then places
 * further cursors at the offsets found there. Contents that contradict themselves end the read
 * with false and a reason in why, and the output may then be partly filled.
 */
#include "cab_reader.h"

namespace {

// A read past the end gives 0 or nothing and clears Fine, which is not set again, so a caller may
// make a run of reads and test Ok once. The bytes are held by reference and must outlive the
// cursor.
class TCursor {
public:
    TCursor(const TBytes& bytes, std::size_t at) : Bytes(bytes), At(at) {}

    bool Ok() const { return Fine; }
    std::size_t Where() const { return At; }
    std::uint8_t Byte() {
        if (At >= Bytes.size()) {
            Fine = false;
            return 0;
        }
        return Bytes[At++];
    }
    std::uint16_t Word() {
        // The low byte is read in a statement of its own because the order in which | evaluates
        // its operands is not fixed; bytes 34 12 give 0x1234.
        std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    std::uint32_t Dword() {
        std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }
    std::string Text() {
        std::string text;
        // A terminator and the end of the bytes both stop the loop; only Ok tells the caller which
        // it was.
        for (std::uint8_t c = Byte(); Fine && c != 0; c = Byte()) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }
    void Skip(std::size_t count) {
        if (count > Bytes.size() - At) {
            Fine = false;
            At = Bytes.size();
            return;
        }
        At += count;
    }
    // An overrun returns nothing and leaves the position alone; a count of 0 also returns nothing,
    // but Ok stays true.
    TBytes Take(std::size_t count) {
        if (count > Bytes.size() - At) {
            Fine = false;
            return {};
        }
        TBytes taken(Bytes.begin() + static_cast<long>(At),
                     Bytes.begin() + static_cast<long>(At + count));
        At += count;
        return taken;
    }

private:
    const TBytes& Bytes;
    std::size_t At;
    bool Fine = true;
};

struct RFolder {
    std::uint32_t DataAt = 0;
    std::uint16_t Blocks = 0, Compression = 0;
};

} // namespace

bool ReadCabinet(const TBytes& cab, std::vector<RCabMember>& members, std::string& why) {
    members.clear();
    TCursor header(cab, 0);
    if (header.Dword() != 0x4643534Du) { // "MSCF"
        why = "no cabinet signature";
        return false;
    }
    // Fields that are not needed are still read, since each read is what moves the cursor to the
    // next one.
    header.Dword();
    std::uint32_t size = header.Dword();
    header.Dword();
    std::uint32_t filesAt = header.Dword();
    header.Dword();
    header.Word(); // version
    std::uint16_t folderCount = header.Word(), fileCount = header.Word(), flags = header.Word();
    header.Word();
    header.Word();
    if (size != cab.size()) {
        why = "its stated size is not its size";
        return false;
    }
    std::uint8_t folderReserve = 0, dataReserve = 0;
    // The reserve sizes are present only under this flag; otherwise both stay 0 and the skips
    // further down do nothing.
    if ((flags & 0x4) != 0) {
        std::uint16_t headerReserve = header.Word();
        folderReserve = header.Byte();
        dataReserve = header.Byte();
        header.Skip(headerReserve);
    }
    // These bits announce a previous or next cabinet. They are refused before the folders are
    // read, because the neighbours' names would stand in between.
    if ((flags & 0x3) != 0) {
        why = "it is one of a set";
        return false;
    }
    std::vector<RFolder> folders;
    for (std::uint16_t i = 0; i < folderCount; ++i) {
        RFolder folder;
        folder.DataAt = header.Dword();
        folder.Blocks = header.Word();
        folder.Compression = header.Word();
        header.Skip(folderReserve);
        if (folder.Compression != 0) {
            why = "a folder is compressed";
            return false;
        }
        folders.push_back(folder);
    }
    // Each folder's stored bytes, its data blocks one after another.
    std::vector<TBytes> stored;
    // A file's offset counts from the start of its folder's joined data, and a file may cross
    // blocks: with blocks of 32768 and 100 bytes, offset 32760 and length 20 take 8 bytes from the
    // first and 12 from the second.
    for (const RFolder& folder : folders) {
        TCursor data(cab, folder.DataAt);
        TBytes bytes;
        for (std::uint16_t b = 0; b < folder.Blocks && data.Ok(); ++b) {
            data.Dword(); // checksum
            std::uint16_t packed = data.Word(), unpacked = data.Word();
            data.Skip(dataReserve);
            if (packed != unpacked) {
                why = "a stored block changes size";
                return false;
            }
            TBytes block = data.Take(packed);
            bytes.insert(bytes.end(), block.begin(), block.end());
        }
        if (!data.Ok()) {
            why = "a folder's data runs past the end";
            return false;
        }
        stored.push_back(std::move(bytes));
    }
    TCursor files(cab, filesAt);
    for (std::uint16_t i = 0; i < fileCount; ++i) {
        std::uint32_t length = files.Dword(), offset = files.Dword();
        std::uint16_t folder = files.Word();
        files.Skip(6); // date, time, attributes
        std::string name = files.Text();
        // Each test guards the next: the index before stored[folder], the offset before the
        // subtraction. In a folder of 100 bytes, offset 90 with length 20 is refused, as only 10
        // bytes are left.
        if (!files.Ok() || folder >= stored.size() || offset > stored[folder].size() ||
            length > stored[folder].size() - offset) {
            why = "a file entry does not fit";
            return false;
        }
        const TBytes& bytes = stored[folder];
        members.push_back({name, TBytes(bytes.begin() + offset, bytes.begin() + offset + length)});
    }
    return header.Ok();
}

bool ReadManifest(const TBytes& bytes, RManifest& manifest, std::string& why) {
    manifest = RManifest{};
    TCursor header(bytes, 0);
    if (header.Dword() != 0x4543534Du) { // "MSCE"
        why = "no manifest signature";
        return false;
    }
    header.Dword();
    manifest.Length = header.Dword();
    header.Dword();
    manifest.Field16 = header.Dword();
    manifest.Architecture = header.Dword();
    manifest.MinMajor = header.Dword();
    manifest.MinMinor = header.Dword();
    manifest.MaxMajor = header.Dword();
    manifest.MaxMinor = header.Dword();
    manifest.MinBuild = header.Dword();
    manifest.MaxBuild = header.Dword();
    std::uint16_t strings = header.Word(), folders = header.Word(), files = header.Word();
    manifest.Hives = header.Word();
    manifest.Keys = header.Word();
    manifest.Links = header.Word();
    std::uint32_t stringsAt = header.Dword(), foldersAt = header.Dword(), filesAt = header.Dword();
    header.Skip(12); // the offsets of the three empty sections
    std::uint16_t appNameAt = header.Word(), appNameLength = header.Word();
    std::uint16_t providerAt = header.Word(), providerLength = header.Word();
    header.Word();
    manifest.UnsupportedLength = header.Word();
    if (!header.Ok() || manifest.Length != bytes.size()) {
        why = "its header is short or its stated length is not its length";
        return false;
    }
    TCursor appName(bytes, appNameAt), provider(bytes, providerAt);
    manifest.AppName = appName.Text();
    manifest.Provider = provider.Text();
    // The stated lengths count the terminating zero, so "Abc" must state 4.
    if (manifest.AppName.size() + 1 != appNameLength ||
        manifest.Provider.size() + 1 != providerLength) {
        why = "a name's length is not its stated length";
        return false;
    }
    TCursor s(bytes, stringsAt);
    for (std::uint16_t i = 0; i < strings; ++i) {
        std::uint16_t id = s.Word(), length = s.Word();
        TBytes text = s.Take(length);
        // Take gives nothing on an overrun, so a string that is cut off is refused here, as is one
        // of length 0.
        if (text.empty() || text.back() != 0) {
            why = "a string is not terminated";
            return false;
        }
        manifest.Strings[id] = std::string(text.begin(), text.end() - 1);
    }
    TCursor d(bytes, foldersAt);
    for (std::uint16_t i = 0; i < folders; ++i) {
        std::uint16_t id = d.Word(), length = d.Word();
        // The length counts the bytes after itself, the closing zero word included: two members
        // make three words, so 6.
        std::size_t end = d.Where() + length;
        std::string path;
        for (std::uint16_t member = d.Word(); d.Ok() && member != 0; member = d.Word()) {
            // Looked up with count first, because operator[] would quietly add an empty string.
            // The strings therefore have to be read before the folders.
            if (manifest.Strings.count(member) == 0) {
                why = "a folder names a string that is not there";
                return false;
            }
            path += (path.empty() ? "" : "\\") + manifest.Strings[member];
        }
        if (d.Where() != end) {
            why = "a folder's length is not its stated length";
            return false;
        }
        manifest.Folders[id] = path;
    }
    TCursor f(bytes, filesAt);
    for (std::uint16_t i = 0; i < files; ++i) {
        RManifestFile file;
        file.Number = f.Word();
        file.Folder = f.Word();
        file.Unknown = f.Word();
        file.Flags = f.Dword();
        std::uint16_t length = f.Word();
        file.Name = f.Text();
        if (file.Name.size() + 1 != length) {
            why = "a file name's length is not its stated length";
            return false;
        }
        manifest.Files.push_back(file);
    }
    // A folder read wholly past the end comes out with id 0, length 0 and an empty path, and
    // passes the checks in its loop; only the cursor's state gives it away.
    if (!s.Ok() || !d.Ok() || !f.Ok()) {
        why = "a section runs past the end";
        return false;
    }
    return true;
}
