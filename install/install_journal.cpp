#include "install_journal.h"

#include "device_layout.h"

#include <cstring>

namespace qx::install {

namespace {

constexpr char kMagic[4] = {'Q', 'X', 'I', 'J'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kMostSteps = 16;

class TWriter {
public:
    void Byte(std::uint8_t value) { Bytes.push_back(value); }
    void Word(std::uint16_t value) {
        Byte(static_cast<std::uint8_t>(value));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Qword(std::uint64_t value) {
        Dword(static_cast<std::uint32_t>(value));
        Dword(static_cast<std::uint32_t>(value >> 32));
    }
    void Text(const std::wstring& text) {
        Word(static_cast<std::uint16_t>(text.size()));
        for (wchar_t c : text) {
            Word(static_cast<std::uint16_t>(c));
        }
    }
    void Id(const RContentId& id) {
        Dword(id.Size);
        Qword(id.Hash);
    }

    std::vector<std::uint8_t> Bytes;
};

// Reads little-endian fields; once past the end every read fails and gives zero.
class TReader {
public:
    TReader(const std::uint8_t* data, std::size_t size) : Data(data), Left(size) {}

    bool Ok() const { return Fine; }
    bool AtEnd() const { return Left == 0; }

    std::uint8_t Byte() {
        if (Left == 0) {
            Fine = false;
            return 0;
        }
        --Left;
        return *Data++;
    }
    std::uint16_t Word() {
        std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    std::uint32_t Dword() {
        std::uint32_t low = Word();
        return low | (static_cast<std::uint32_t>(Word()) << 16);
    }
    std::uint64_t Qword() {
        std::uint64_t low = Dword();
        return low | (static_cast<std::uint64_t>(Dword()) << 32);
    }
    std::wstring Text() {
        std::uint16_t length = Word();
        if (length > Left / 2) {
            Fine = false;
            return {};
        }
        std::wstring text;
        for (std::uint16_t i = 0; i < length; ++i) {
            text.push_back(static_cast<wchar_t>(Word()));
        }
        return text;
    }
    RContentId Id() {
        RContentId id;
        id.Size = Dword();
        id.Hash = Qword();
        return id;
    }

private:
    const std::uint8_t* Data;
    std::size_t Left;
    bool Fine = true;
};

bool KnownState(std::uint8_t state) {
    return state == static_cast<std::uint8_t>(EJournalState::Installing) ||
           state == static_cast<std::uint8_t>(EJournalState::Installed) ||
           state == static_cast<std::uint8_t>(EJournalState::Uninstalling) ||
           state == static_cast<std::uint8_t>(EJournalState::UninstallingKeep);
}

// Where each vendor library may be kept: nowhere else.
bool KeptPathFits(const std::wstring& path, const std::wstring& kept) {
    return (path == kEglLibrary && kept == kKeptEglLibrary) ||
           (path == kClLibrary && kept == kKeptClLibrary);
}

bool ReadStep(TReader& reader, RStep& step, std::wstring& why) {
    std::uint8_t kind = reader.Byte();
    step.Created = reader.Byte() != 0;
    if (kind < 1 || kind > 4) {
        why = L"a step of unknown kind";
        return false;
    }
    step.Kind = static_cast<EStepKind>(kind);
    if (step.Kind != EStepKind::Settings) {
        step.Path = reader.Text();
    }
    if (step.Kind == EStepKind::Replace) {
        step.KeptPath = reader.Text();
        step.Vendor = reader.Id();
    }
    if (step.Kind == EStepKind::Replace || step.Kind == EStepKind::Add) {
        step.Ours = reader.Id();
    }
    if (!reader.Ok()) {
        why = L"a step ends early";
        return false;
    }
    bool pathFits = step.Kind == EStepKind::Settings || IsLayoutPath(step.Path);
    if (!pathFits || (step.Kind == EStepKind::Replace && !KeptPathFits(step.Path, step.KeptPath))) {
        why = L"a step names a path outside the layout";
        return false;
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeJournal(const RJournal& journal) {
    TWriter body;
    body.Byte(static_cast<std::uint8_t>(journal.Steps.size()));
    for (const RStep& step : journal.Steps) {
        body.Byte(static_cast<std::uint8_t>(step.Kind));
        body.Byte(step.Created ? 1 : 0);
        if (step.Kind != EStepKind::Settings) {
            body.Text(step.Path);
        }
        if (step.Kind == EStepKind::Replace) {
            body.Text(step.KeptPath);
            body.Id(step.Vendor);
        }
        if (step.Kind == EStepKind::Replace || step.Kind == EStepKind::Add) {
            body.Id(step.Ours);
        }
    }
    TWriter file;
    for (char c : kMagic) {
        file.Byte(static_cast<std::uint8_t>(c));
    }
    file.Word(kVersion);
    file.Byte(static_cast<std::uint8_t>(journal.State));
    file.Byte(0);
    file.Dword(static_cast<std::uint32_t>(body.Bytes.size()));
    file.Qword(HashBytes(body.Bytes.data(), body.Bytes.size()));
    file.Bytes.insert(file.Bytes.end(), body.Bytes.begin(), body.Bytes.end());
    return file.Bytes;
}

EJournalRead DecodeJournal(const std::vector<std::uint8_t>& bytes, RJournal& journal,
                           std::wstring& why) {
    journal = RJournal{};
    if (bytes.empty()) {
        why = L"it is empty";
        return EJournalRead::CutShort;
    }
    std::size_t magicPresent = bytes.size() < sizeof kMagic ? bytes.size() : sizeof kMagic;
    if (std::memcmp(bytes.data(), kMagic, magicPresent) != 0) {
        why = L"it is not an install journal";
        return EJournalRead::Damaged;
    }
    if (bytes.size() > kJournalStateOffset) {
        std::uint8_t state = bytes[kJournalStateOffset];
        if (!KnownState(state)) {
            why = L"its state is unknown";
            return EJournalRead::Damaged;
        }
        journal.State = static_cast<EJournalState>(state);
    }
    if (bytes.size() < kHeaderSize) {
        why = L"it ends within its header";
        return EJournalRead::CutShort;
    }
    TReader header(bytes.data() + sizeof kMagic, kHeaderSize - sizeof kMagic);
    if (header.Word() != kVersion) {
        why = L"it is of another version";
        return EJournalRead::Damaged;
    }
    header.Byte(); // the state, read above
    if (header.Byte() != 0) {
        why = L"its spare byte is set";
        return EJournalRead::Damaged;
    }
    std::uint32_t bodySize = header.Dword();
    std::uint64_t bodyHash = header.Qword();
    std::size_t present = bytes.size() - kHeaderSize;
    if (present < bodySize) {
        why = L"it is shorter than its header says";
        return EJournalRead::CutShort;
    }
    if (present > bodySize) {
        why = L"it is longer than its header says";
        return EJournalRead::Damaged;
    }
    const std::uint8_t* body = bytes.data() + kHeaderSize;
    if (HashBytes(body, bodySize) != bodyHash) {
        // A write cut by a power loss may leave the file at its length with other bytes.
        why = L"its steps do not match their checksum";
        return EJournalRead::CutShort;
    }
    TReader reader(body, bodySize);
    std::size_t count = reader.Byte();
    if (count > kMostSteps) {
        why = L"it lists too many steps";
        return EJournalRead::Damaged;
    }
    for (std::size_t i = 0; i < count; ++i) {
        RStep step;
        if (!ReadStep(reader, step, why)) {
            return EJournalRead::Damaged;
        }
        journal.Steps.push_back(step);
    }
    if (!reader.Ok() || !reader.AtEnd()) {
        why = L"its steps do not fill it";
        return EJournalRead::Damaged;
    }
    return EJournalRead::Whole;
}

} // namespace qx::install
