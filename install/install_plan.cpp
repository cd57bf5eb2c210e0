#include "install_plan.h"

#include "common/deliverable_marker.h"

namespace qx::install {

namespace {

bool NotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring ErrorText(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return L"not found";
    case ERROR_ACCESS_DENIED:
        return L"access denied: read-only, in ROM or locked";
    case ERROR_WRITE_PROTECT:
        return L"write-protected";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return L"in use";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return L"disk full";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return L"already there";
    case ERROR_FILE_TOO_LARGE:
        return L"larger than any library";
    default:
        return L"error " + std::to_wstring(error);
    }
}

std::wstring Failed(const wchar_t* what, const std::wstring& path, DWORD error) {
    return std::wstring(what) + L" " + path + L" (" + ErrorText(error) + L")";
}

const wchar_t* KeptPathOf(const std::wstring& library) {
    return library == kEglLibrary ? kKeptEglLibrary : kKeptClLibrary;
}

} // namespace

TInstallPlan::TInstallPlan(TFileSystem& files, TSettingsStore& settings, TDeviceRoot root)
    : Files(files), Settings(settings), Root(std::move(root)) {}

DWORD TInstallPlan::ReadRelative(const std::wstring& relative, std::vector<std::uint8_t>& bytes) {
    return Files.Read(Full(relative), kLargestFile, bytes);
}

bool TInstallPlan::Holds(const std::wstring& relative, const RContentId& id) {
    std::vector<std::uint8_t> bytes;
    return ReadRelative(relative, bytes) == ERROR_SUCCESS && IdOf(bytes) == id;
}

// The root must be a folder with a Windows folder in it, and every path of the layout must
// fit the system's path buffers.
std::wstring TInstallPlan::CheckRoot() {
    for (const wchar_t* relative : {kEglLibrary, kKeptEglLibrary, kClLibrary, kKeptClLibrary,
                                    kSkinFile, kConfigurator, kShortcut, kJournal}) {
        std::wstring path = Full(relative);
        if (!FitsMaxPath(path)) {
            return L"the path " + path + L" is " + std::to_wstring(path.size()) +
                   L" characters long, longer than the system allows (" +
                   std::to_wstring(MAX_PATH - 1) + L")";
        }
    }
    DWORD error = ERROR_SUCCESS;
    EEntryKind windows = Files.Kind(Full(kWindowsFolder), error);
    if (windows == EEntryKind::Directory) {
        return {};
    }
    if (windows == EEntryKind::Unknown) {
        return Failed(L"cannot look at", Full(kWindowsFolder), error);
    }
    if (!Root.IsDeviceRoot()) {
        EEntryKind root = Files.Kind(Root.Text(), error);
        if (root == EEntryKind::Missing) {
            return L"the device root " + Root.Text() + L" does not exist";
        }
        if (root == EEntryKind::File) {
            return L"the device root " + Root.Text() + L" is a file, not a folder";
        }
    }
    return L"the device root " + Root.Text() + L" has no Windows folder";
}

// Ends what a run broken off left: afterwards there is no journal, or an installed one in
// Record. False, with the problem, when that cannot be done.
bool TInstallPlan::Recover(std::vector<std::wstring>& notes, std::wstring& problem) {
    HaveRecord = false;
    const std::wstring journalPath = Full(kJournal);
    DWORD error = ERROR_SUCCESS;
    EEntryKind kind = Files.Kind(journalPath, error);
    if (kind == EEntryKind::Missing) {
        return true;
    }
    if (kind != EEntryKind::File) {
        problem = kind == EEntryKind::Unknown
                      ? Failed(L"cannot look at the journal", journalPath, error)
                      : L"the journal " + journalPath + L" is not a file";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    error = Files.Read(journalPath, kLargestJournal, bytes);
    if (error != ERROR_SUCCESS) {
        problem = Failed(L"cannot read the journal", journalPath, error);
        return false;
    }
    RJournal journal;
    std::wstring why;
    EJournalRead read = DecodeJournal(bytes, journal, why);
    const std::wstring damaged = L"the install journal " + journalPath + L" is damaged (" + why +
                                 L"); nothing was changed. If Quessor was installed, the " +
                                 L"vendor's libraries are kept as " + Full(kKeptEglLibrary) +
                                 L" and " + Full(kKeptClLibrary);
    if (read == EJournalRead::Damaged) {
        problem = damaged;
        return false;
    }
    if (read == EJournalRead::CutShort) {
        // The journal is written whole before the first step: a journal cut short means
        // no step was taken, unless the libraries say otherwise.
        if (journal.State != EJournalState::Installing || !ScanWithoutRecord().empty()) {
            problem = damaged;
            return false;
        }
        error = Files.Remove(journalPath);
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            problem = Failed(L"cannot remove the journal cut short", journalPath, error);
            return false;
        }
        notes.push_back(L"An install broken off while its journal was written had changed "
                        L"nothing; its journal was removed.");
        return true;
    }
    if (journal.State == EJournalState::Installed) {
        Record = journal;
        HaveRecord = true;
        return true;
    }
    bool installing = journal.State == EJournalState::Installing;
    EUndo mode = installing ? EUndo::Install
                 : journal.State == EJournalState::UninstallingKeep
                     ? EUndo::UninstallKeepingSettings
                     : EUndo::Uninstall;
    problem = UndoAll(journal, mode, notes);
    if (problem.empty()) {
        error = Files.Remove(journalPath);
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            problem = Failed(L"cannot remove the journal", journalPath, error);
        }
    }
    if (!problem.empty()) {
        problem = (installing ? L"an install broken off could not be undone: "
                              : L"an uninstall broken off could not be finished: ") +
                  problem;
        return false;
    }
    notes.push_back(installing ? L"An install broken off was undone."
                               : L"An uninstall broken off was finished.");
    return true;
}

// Without a journal nothing of ours may be in the layout's library places.
std::wstring TInstallPlan::ScanWithoutRecord() {
    for (const wchar_t* library : {kEglLibrary, kClLibrary}) {
        std::vector<std::uint8_t> bytes;
        if (ReadRelative(library, bytes) == ERROR_SUCCESS && IsOurLibrary(bytes)) {
            return Full(library) + L" is Quessor's, but there is no install record (" +
                   Full(kJournal) + L"); " + Full(KeptPathOf(library)) +
                   L" may hold the vendor's library";
        }
    }
    for (const wchar_t* kept : {kKeptEglLibrary, kKeptClLibrary}) {
        DWORD error = ERROR_SUCCESS;
        if (Files.Kind(Full(kept), error) != EEntryKind::Missing) {
            return Full(kept) + L" is there, but there is no install record (" + Full(kJournal) +
                   L")";
        }
    }
    return {};
}

ROutcome TInstallPlan::Install(const RInstallSources& sources) {
    ROutcome outcome;
    std::wstring problem = CheckRoot();
    if (problem.empty() && !Recover(outcome.Notes, problem)) {
        problem = L"broken: " + problem;
    }
    if (problem.empty() && HaveRecord) {
        if (!(problem = Verify(Record)).empty()) {
            outcome.Message = L"broken: " + problem + L"; uninstall first. Nothing changed.";
            return outcome;
        }
        // Installed already: nothing to do when it is this build.
        const std::wstring different = SameBuild(Record, sources);
        outcome.Ok = different.empty();
        outcome.Message = outcome.Ok ? L"Quessor is installed already; nothing changed."
                                     : different + L"; uninstall it first. Nothing changed.";
        return outcome;
    }
    RPlanned plan;
    if (problem.empty()) {
        problem = MakePlan(sources, plan);
    }
    if (!problem.empty()) {
        outcome.Message = problem + L". Nothing changed.";
        return outcome;
    }
    const std::wstring journalPath = Full(kJournal);
    plan.Journal.State = EJournalState::Installing;
    problem = WriteAndCheck(kJournal, EncodeJournal(plan.Journal), EWriteMode::CreateNew);
    if (!problem.empty()) {
        Files.Remove(journalPath);
        outcome.Message = problem + L". Nothing changed.";
        return outcome;
    }
    for (std::size_t i = 0; i < plan.Journal.Steps.size() && problem.empty(); ++i) {
        problem = TakeStep(plan.Journal.Steps[i], plan.Ours[i], plan.Vendor[i]);
    }
    DWORD error = ERROR_SUCCESS;
    if (problem.empty()) {
        error = Files.WriteByteAt(journalPath, kJournalStateOffset,
                                  static_cast<std::uint8_t>(EJournalState::Installed));
        if (error != ERROR_SUCCESS) {
            problem = Failed(L"cannot mark the journal done", journalPath, error);
        }
    }
    if (problem.empty()) {
        outcome.Ok = true;
        outcome.Message = L"Quessor is installed.";
        return outcome;
    }
    std::wstring undoProblem = UndoAll(plan.Journal, EUndo::Install, outcome.Notes);
    if (undoProblem.empty()) {
        error = Files.Remove(journalPath);
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            undoProblem = Failed(L"cannot remove the journal", journalPath, error);
        }
    }
    outcome.Message = undoProblem.empty()
                          ? problem + L". Every step was undone."
                          : problem + L". The undo stopped: " + undoProblem +
                                L"; the next install, uninstall or status finishes it.";
    return outcome;
}

// Whether what the install put in place is what these sources would put there.
std::wstring TInstallPlan::SameBuild(const RJournal& journal, const RInstallSources& sources) {
    for (const RStep& step : journal.Steps) {
        if (step.Kind != EStepKind::Replace && step.Kind != EStepKind::Add) {
            continue;
        }
        std::vector<std::uint8_t> bytes;
        std::wstring problem;
        if (step.Path == kShortcut) {
            bytes = ConfiguratorShortcut();
        } else {
            const bool shim = step.Path == kEglLibrary, forwarder = step.Path == kClLibrary;
            const std::wstring& source = shim                     ? sources.Shim
                                         : forwarder              ? sources.Forwarder
                                         : step.Path == kSkinFile ? sources.Skin
                                                                  : sources.Configurator;
            problem = ReadSource(source,
                                 shim        ? QX_SHIM_MARKER_A
                                 : forwarder ? QX_FORWARDER_MARKER_A
                                             : nullptr,
                                 bytes);
        }
        if (!problem.empty()) {
            return problem;
        }
        if (IdOf(bytes) != step.Ours) {
            return L"another build of Quessor is installed (" + Full(step.Path) + L" differs)";
        }
    }
    return {};
}

std::wstring TInstallPlan::ReadSource(const std::wstring& path, const char* marker,
                                      std::vector<std::uint8_t>& bytes) {
    DWORD error = Files.Read(path, kLargestFile, bytes);
    if (error != ERROR_SUCCESS) {
        return Failed(L"cannot read the source", path, error);
    }
    if (bytes.empty()) {
        return L"the source " + path + L" is empty";
    }
    if (marker != nullptr && !CarriesMarker(bytes, marker)) {
        return L"the source " + path + L" is not the library of Quessor it should be";
    }
    return {};
}

std::wstring TInstallPlan::MakePlan(const RInstallSources& sources, RPlanned& plan) {
    std::vector<std::uint8_t> shim, forwarder, skin, configurator;
    std::wstring problem;
    if (!(problem = ReadSource(sources.Shim, QX_SHIM_MARKER_A, shim)).empty() ||
        !(problem = ReadSource(sources.Forwarder, QX_FORWARDER_MARKER_A, forwarder)).empty() ||
        !(problem = ReadSource(sources.Skin, nullptr, skin)).empty() ||
        !(problem = ReadSource(sources.Configurator, nullptr, configurator)).empty()) {
        return problem;
    }
    for (const wchar_t* folder : kLayoutFolders) {
        DWORD error = ERROR_SUCCESS;
        EEntryKind kind = Files.Kind(Full(folder), error);
        if (kind == EEntryKind::Missing) {
            RStep step;
            step.Kind = EStepKind::MakeFolder;
            step.Path = folder;
            plan.Journal.Steps.push_back(step);
            plan.Ours.emplace_back();
            plan.Vendor.emplace_back();
        } else if (kind != EEntryKind::Directory) {
            return kind == EEntryKind::Unknown ? Failed(L"cannot look at", Full(folder), error)
                                               : Full(folder) + L" is a file, not a folder";
        }
    }
    if (!(problem = PlanVendorLibrary(kEglLibrary, kKeptEglLibrary, true, shim, plan)).empty() ||
        !(problem = PlanVendorLibrary(kClLibrary, kKeptClLibrary, false, forwarder, plan))
             .empty() ||
        !(problem = PlanAddition(kSkinFile, std::move(skin), plan)).empty() ||
        !(problem = PlanAddition(kConfigurator, std::move(configurator), plan)).empty() ||
        !(problem = PlanAddition(kShortcut, ConfiguratorShortcut(), plan)).empty()) {
        return problem;
    }
    bool exists = false;
    if (DWORD error = Settings.Exists(exists)) {
        return L"cannot open the settings key (" + ErrorText(error) + L")";
    }
    RStep settings;
    settings.Kind = EStepKind::Settings;
    settings.Created = !exists;
    plan.Journal.Steps.push_back(settings);
    plan.Ours.emplace_back();
    plan.Vendor.emplace_back();
    return {};
}

std::wstring TInstallPlan::PlanVendorLibrary(const wchar_t* library, const wchar_t* kept,
                                             bool required, const std::vector<std::uint8_t>& ours,
                                             RPlanned& plan) {
    const std::wstring path = Full(library);
    DWORD error = ERROR_SUCCESS;
    EEntryKind kind = Files.Kind(path, error);
    if (kind == EEntryKind::Missing) {
        return required ? L"there is no vendor library " + path +
                              L": Quessor goes only where the phone's EGL library is"
                        : std::wstring();
    }
    if (kind != EEntryKind::File) {
        return kind == EEntryKind::Unknown ? Failed(L"cannot look at", path, error)
                                           : path + L" is a folder, not a library";
    }
    std::vector<std::uint8_t> vendor;
    if ((error = ReadRelative(library, vendor)) != ERROR_SUCCESS) {
        return Failed(L"cannot read", path, error);
    }
    if (vendor.empty()) {
        return path + L" is empty (0 bytes), not a library";
    }
    EEntryKind keptKind = Files.Kind(Full(kept), error);
    if (IsOurLibrary(vendor)) {
        return path + L" is Quessor's already, but there is no install record" +
               (keptKind == EEntryKind::Missing ? L", and the vendor's library is not kept as " +
                                                      Full(kept) + L" (a broken earlier install)"
                                                : std::wstring());
    }
    if (keptKind != EEntryKind::Missing) {
        return keptKind == EEntryKind::Unknown
                   ? Failed(L"cannot look at", Full(kept), error)
                   : Full(kept) + L" is there already, without an install record";
    }
    RStep step;
    step.Kind = EStepKind::Replace;
    step.Path = library;
    step.KeptPath = kept;
    step.Vendor = IdOf(vendor);
    step.Ours = IdOf(ours);
    plan.Journal.Steps.push_back(step);
    plan.Ours.push_back(ours);
    plan.Vendor.push_back(std::move(vendor));
    return {};
}

// A file of ours goes where there is none. The same file there already (on a phone the
// device's installer put the configurator in place) is left to whoever put it there.
std::wstring TInstallPlan::PlanAddition(const wchar_t* relative, std::vector<std::uint8_t> ours,
                                        RPlanned& plan) {
    const std::wstring path = Full(relative);
    DWORD error = ERROR_SUCCESS;
    EEntryKind kind = Files.Kind(path, error);
    if (kind == EEntryKind::File) {
        std::vector<std::uint8_t> there;
        if ((error = ReadRelative(relative, there)) != ERROR_SUCCESS) {
            return Failed(L"cannot read", path, error);
        }
        return there == ours ? std::wstring() : path + L" is there already and is not this build's";
    }
    if (kind != EEntryKind::Missing) {
        return kind == EEntryKind::Unknown ? Failed(L"cannot look at", path, error)
                                           : path + L" is a folder";
    }
    RStep step;
    step.Kind = EStepKind::Add;
    step.Path = relative;
    step.Ours = IdOf(ours);
    plan.Journal.Steps.push_back(step);
    plan.Ours.push_back(std::move(ours));
    plan.Vendor.emplace_back();
    return {};
}

std::wstring TInstallPlan::WriteAndCheck(const std::wstring& relative,
                                         const std::vector<std::uint8_t>& bytes, EWriteMode mode) {
    const std::wstring path = Full(relative);
    if (DWORD error = Files.Write(path, bytes, mode)) {
        return Failed(L"cannot write", path, error);
    }
    std::vector<std::uint8_t> back;
    DWORD error = ReadRelative(relative, back);
    if (error != ERROR_SUCCESS) {
        return Failed(L"cannot read back", path, error);
    }
    return back == bytes ? std::wstring() : path + L" reads back different from what was written";
}

std::wstring TInstallPlan::TakeStep(const RStep& step, const std::vector<std::uint8_t>& ours,
                                    const std::vector<std::uint8_t>& vendor) {
    switch (step.Kind) {
    case EStepKind::MakeFolder:
        if (DWORD error = Files.MakeFolder(Full(step.Path))) {
            return Failed(L"cannot make the folder", Full(step.Path), error);
        }
        return {};
    case EStepKind::Replace: {
        if (!Holds(step.Path, step.Vendor)) {
            return Full(step.Path) + L" changed while the install ran";
        }
        std::wstring problem = WriteAndCheck(step.KeptPath, vendor, EWriteMode::CreateNew);
        if (problem.empty()) {
            problem = WriteAndCheck(step.Path, ours, EWriteMode::Replace);
        }
        return problem;
    }
    case EStepKind::Add:
        return WriteAndCheck(step.Path, ours, EWriteMode::CreateNew);
    case EStepKind::Settings:
        if (step.Created) {
            if (DWORD error = Settings.CreateWithDefaults()) {
                return L"cannot create the settings key (" + ErrorText(error) + L")";
            }
        }
        return {};
    }
    return L"a step of unknown kind";
}

// Whether every step still holds; the first that does not, otherwise.
std::wstring TInstallPlan::Verify(const RJournal& journal) {
    DWORD error = ERROR_SUCCESS;
    for (const RStep& step : journal.Steps) {
        switch (step.Kind) {
        case EStepKind::MakeFolder:
            if (Files.Kind(Full(step.Path), error) != EEntryKind::Directory) {
                return L"the folder " + Full(step.Path) + L" is missing";
            }
            break;
        case EStepKind::Replace:
            if (!Holds(step.Path, step.Ours)) {
                return Full(step.Path) + L" is not the library the install put there";
            }
            if (!Holds(step.KeptPath, step.Vendor)) {
                return L"the vendor's library kept as " + Full(step.KeptPath) +
                       L" is missing or changed";
            }
            break;
        case EStepKind::Add:
            if (!Holds(step.Path, step.Ours)) {
                return Full(step.Path) + L" is missing or changed";
            }
            break;
        case EStepKind::Settings:
            break; // the shim and the configurator make the key again as they need it
        }
    }
    return {};
}

// Before an uninstall starts: every vendor library must be where it can come back from.
std::wstring TInstallPlan::CheckUndoable(const RJournal& journal) {
    for (const RStep& step : journal.Steps) {
        if (step.Kind != EStepKind::Replace || Holds(step.Path, step.Vendor)) {
            continue;
        }
        std::vector<std::uint8_t> there;
        DWORD error = ReadRelative(step.Path, there);
        if (error == ERROR_SUCCESS && IdOf(there) != step.Ours) {
            return Full(step.Path) + L" changed since the install: it is neither Quessor's " +
                   L"nor the vendor's library";
        }
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            return Failed(L"cannot read", Full(step.Path), error);
        }
        if (!Holds(step.KeptPath, step.Vendor)) {
            return L"the vendor's library kept as " + Full(step.KeptPath) +
                   L" is missing or changed, so " + Full(step.Path) + L" cannot be given back";
        }
    }
    return {};
}

ROutcome TInstallPlan::Uninstall(bool keepSettings) {
    ROutcome outcome;
    std::wstring problem = CheckRoot();
    if (problem.empty() && !Recover(outcome.Notes, problem)) {
        problem = L"broken: " + problem;
    }
    if (problem.empty() && !HaveRecord) {
        problem = ScanWithoutRecord();
        if (problem.empty()) {
            outcome.Ok = true;
            outcome.Message = L"Quessor is not installed; nothing to remove.";
            return outcome;
        }
        problem = L"broken: " + problem;
    }
    if (problem.empty()) {
        problem = CheckUndoable(Record);
    }
    if (!problem.empty()) {
        outcome.Message = problem + L". Nothing removed.";
        return outcome;
    }
    const std::wstring journalPath = Full(kJournal);
    EJournalState state =
        keepSettings ? EJournalState::UninstallingKeep : EJournalState::Uninstalling;
    if (DWORD error =
            Files.WriteByteAt(journalPath, kJournalStateOffset, static_cast<std::uint8_t>(state))) {
        outcome.Message =
            Failed(L"cannot mark the journal", journalPath, error) + L". Nothing removed.";
        return outcome;
    }
    problem = UndoAll(Record, keepSettings ? EUndo::UninstallKeepingSettings : EUndo::Uninstall,
                      outcome.Notes);
    if (problem.empty()) {
        DWORD error = Files.Remove(journalPath);
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            problem = Failed(L"cannot remove the journal", journalPath, error);
        }
    }
    HaveRecord = false;
    outcome.Ok = problem.empty();
    outcome.Message = outcome.Ok ? (keepSettings ? L"Quessor is uninstalled; its settings are kept."
                                                 : L"Quessor is uninstalled.")
                                 : L"the uninstall stopped: " + problem +
                                       L"; the next install, uninstall or status finishes it.";
    return outcome;
}

RStatus TInstallPlan::Status() {
    RStatus status;
    std::wstring problem = CheckRoot();
    if (problem.empty() && Recover(status.Notes, problem)) {
        problem = HaveRecord ? Verify(Record) : ScanWithoutRecord();
    }
    status.Detail = problem;
    status.State = !problem.empty() ? EInstallState::Broken
                   : HaveRecord     ? EInstallState::Installed
                                    : EInstallState::NotInstalled;
    return status;
}

std::wstring TInstallPlan::UndoAll(const RJournal& journal, EUndo mode,
                                   std::vector<std::wstring>& notes) {
    for (auto step = journal.Steps.rbegin(); step != journal.Steps.rend(); ++step) {
        std::wstring problem;
        switch (step->Kind) {
        case EStepKind::MakeFolder:
            problem = UndoFolder(*step, notes);
            break;
        case EStepKind::Replace:
            problem = UndoReplace(*step);
            break;
        case EStepKind::Add:
            problem = UndoAdd(*step, mode, notes);
            break;
        case EStepKind::Settings:
            if ((mode == EUndo::Install && step->Created) || mode == EUndo::Uninstall) {
                if (DWORD error = Settings.Remove()) {
                    problem = L"cannot remove the settings key (" + ErrorText(error) + L")";
                }
            }
            break;
        }
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

// Gives the vendor's library back, then drops its copy. Ours goes first: on a phone whose
// library is in ROM that alone brings the vendor's back, and the kept copy is not written.
std::wstring TInstallPlan::UndoReplace(const RStep& step) {
    const std::wstring path = Full(step.Path), kept = Full(step.KeptPath);
    std::vector<std::uint8_t> bytes;
    DWORD error = ReadRelative(step.Path, bytes);
    bool vendorThere = error == ERROR_SUCCESS && IdOf(bytes) == step.Vendor;
    if (!vendorThere && !NotFound(error)) {
        // Ours, a write cut short, or unreadable: it goes.
        if ((error = Files.Remove(path)) != ERROR_SUCCESS && !NotFound(error)) {
            return Failed(L"cannot remove", path, error);
        }
        error = ReadRelative(step.Path, bytes);
        vendorThere = error == ERROR_SUCCESS && IdOf(bytes) == step.Vendor;
        if (error == ERROR_SUCCESS && !vendorThere) {
            return path + L" shows a library other than the vendor's once Quessor's is removed";
        }
        if (error != ERROR_SUCCESS && !NotFound(error)) {
            return Failed(L"cannot read", path, error);
        }
    }
    if (!vendorThere) {
        std::vector<std::uint8_t> vendor;
        if ((error = ReadRelative(step.KeptPath, vendor)) != ERROR_SUCCESS) {
            return Failed(L"cannot read the vendor's library kept as", kept, error);
        }
        if (IdOf(vendor) != step.Vendor) {
            return L"the vendor's library kept as " + kept + L" is not the one kept";
        }
        std::wstring problem = WriteAndCheck(step.Path, vendor, EWriteMode::CreateNew);
        if (!problem.empty()) {
            return problem;
        }
    }
    error = Files.Remove(kept);
    if (error != ERROR_SUCCESS && !NotFound(error)) {
        return Failed(L"cannot remove", kept, error);
    }
    return {};
}

// An install being undone takes back whatever it wrote there, even a write cut short; an
// uninstall leaves a file that is no longer ours.
std::wstring TInstallPlan::UndoAdd(const RStep& step, EUndo mode,
                                   std::vector<std::wstring>& notes) {
    const std::wstring path = Full(step.Path);
    if (mode != EUndo::Install) {
        std::vector<std::uint8_t> bytes;
        DWORD error = ReadRelative(step.Path, bytes);
        if (NotFound(error)) {
            return {};
        }
        if (error != ERROR_SUCCESS) {
            return Failed(L"cannot read", path, error);
        }
        if (IdOf(bytes) != step.Ours) {
            notes.push_back(path + L" changed since the install; it was left in place.");
            return {};
        }
    }
    DWORD error = Files.Remove(path);
    if (error != ERROR_SUCCESS && !NotFound(error)) {
        return Failed(L"cannot remove", path, error);
    }
    return {};
}

std::wstring TInstallPlan::UndoFolder(const RStep& step, std::vector<std::wstring>& notes) {
    const std::wstring path = Full(step.Path);
    DWORD error = ERROR_SUCCESS;
    EEntryKind kind = Files.Kind(path, error);
    if (kind == EEntryKind::Unknown) {
        return Failed(L"cannot look at", path, error);
    }
    if (kind != EEntryKind::Directory) {
        return {};
    }
    error = Files.RemoveFolder(path);
    if (error == ERROR_DIR_NOT_EMPTY) {
        notes.push_back(L"The folder " + path + L" holds files of others; it was left in place.");
        return {};
    }
    if (error != ERROR_SUCCESS && !NotFound(error)) {
        return Failed(L"cannot remove the folder", path, error);
    }
    return {};
}

} // namespace qx::install
