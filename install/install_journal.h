// The install's journal: every step of an install, written and flushed before the first is
// taken, with what each needs to be undone from any point (the vendor's content and ours by
// size and hash). One state byte at a fixed offset, written in place, says how far the
// install or its removal got.
#pragma once

#include "content_id.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qx::install {

enum class EStepKind : std::uint8_t {
    MakeFolder = 1, // Path: a folder the layout needs that was missing
    Replace = 2,    // Path: a vendor library, kept in KeptPath before ours takes its place
    Add = 3,        // Path: a file of ours where there was none
    Settings = 4,   // the settings key, Created when the install made it
};

struct RStep {
    EStepKind Kind = EStepKind::MakeFolder;
    std::wstring Path;
    std::wstring KeptPath;
    RContentId Vendor; // Replace: the vendor's content
    RContentId Ours;   // Replace, Add: ours
    bool Created = false;
};

enum class EJournalState : std::uint8_t {
    Installing = 'P',       // steps are being taken: the next run undoes them
    Installed = 'C',        // every step taken
    Uninstalling = 'U',     // being undone, the settings key with them
    UninstallingKeep = 'K', // being undone, the settings key kept
};

struct RJournal {
    EJournalState State = EJournalState::Installing;
    std::vector<RStep> Steps;
};

// Where the state byte lies in the file.
inline constexpr std::uint32_t kJournalStateOffset = 6;
// A journal is small; anything longer is not one.
inline constexpr std::size_t kLargestJournal = 64 * 1024;

std::vector<std::uint8_t> EncodeJournal(const RJournal& journal);

enum class EJournalRead {
    Whole,
    CutShort, // shorter than it says, or its steps do not add up: its writing was cut
    Damaged,  // not a journal of this installer, or bytes changed
};

// Reads a journal; on anything but Whole, why says what is wrong. A journal cut short
// still gives its state when the state byte is there (Installing otherwise).
EJournalRead DecodeJournal(const std::vector<std::uint8_t>& bytes, RJournal& journal,
                           std::wstring& why);

} // namespace qx::install
