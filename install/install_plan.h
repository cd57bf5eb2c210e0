// The install plan: puts the shim, the forwarder, the skin, the configurator and its
// shortcut in place on a device root, keeping the vendor's libraries byte for byte, and
// takes them back out. Every install is a journal of steps (install_journal.h) written
// before the first is taken; a failure undoes the steps before it, and a run broken off
// at any point is brought to an end by the next install, uninstall or status: a broken
// install is undone, a broken uninstall finished. The same plan serves the phone's setup
// library and the desktop's qxinstall.
#pragma once

#include "device_layout.h"
#include "file_system.h"
#include "install_journal.h"
#include "settings_store.h"

#include <string>
#include <vector>

namespace qx::install {

// Full paths of what the install copies.
struct RInstallSources {
    std::wstring Shim;
    std::wstring Forwarder;
    std::wstring Skin;
    std::wstring Configurator;
};

struct ROutcome {
    bool Ok = false;
    std::wstring Message;
    // What the run did first to end a run broken off before it, and what it left alone.
    std::vector<std::wstring> Notes;
};

enum class EInstallState { NotInstalled, Installed, Broken };

struct RStatus {
    EInstallState State = EInstallState::Broken;
    std::wstring Detail; // why it is broken
    std::vector<std::wstring> Notes;
};

class TInstallPlan {
public:
    TInstallPlan(TFileSystem& files, TSettingsStore& settings, TDeviceRoot root);

    ROutcome Install(const RInstallSources& sources);
    // Without keepSettings the settings key goes too.
    ROutcome Uninstall(bool keepSettings);
    RStatus Status();

private:
    enum class EUndo { Install, Uninstall, UninstallKeepingSettings };
    struct RPlanned {
        RJournal Journal;
        std::vector<std::vector<std::uint8_t>> Ours;   // per step: what it writes
        std::vector<std::vector<std::uint8_t>> Vendor; // per step: what it keeps
    };

    std::wstring Full(const std::wstring& relative) const { return Root.Path(relative); }
    std::wstring CheckRoot();
    bool Recover(std::vector<std::wstring>& notes, std::wstring& problem);
    std::wstring ScanWithoutRecord();

    std::wstring MakePlan(const RInstallSources& sources, RPlanned& plan);
    std::wstring PlanVendorLibrary(const wchar_t* library, const wchar_t* kept, bool required,
                                   const std::vector<std::uint8_t>& ours, RPlanned& plan);
    std::wstring PlanAddition(const wchar_t* path, std::vector<std::uint8_t> ours, RPlanned& plan);
    std::wstring SameBuild(const RJournal& journal, const RInstallSources& sources);
    std::wstring ReadSource(const std::wstring& path, const char* marker,
                            std::vector<std::uint8_t>& bytes);
    std::wstring TakeStep(const RStep& step, const std::vector<std::uint8_t>& ours,
                          const std::vector<std::uint8_t>& vendor);
    std::wstring WriteAndCheck(const std::wstring& relative, const std::vector<std::uint8_t>& bytes,
                               EWriteMode mode);

    std::wstring Verify(const RJournal& journal);
    std::wstring CheckUndoable(const RJournal& journal);
    std::wstring UndoAll(const RJournal& journal, EUndo mode, std::vector<std::wstring>& notes);
    std::wstring UndoReplace(const RStep& step);
    std::wstring UndoAdd(const RStep& step, EUndo mode, std::vector<std::wstring>& notes);
    std::wstring UndoFolder(const RStep& step, std::vector<std::wstring>& notes);

    DWORD ReadRelative(const std::wstring& relative, std::vector<std::uint8_t>& bytes);
    bool Holds(const std::wstring& relative, const RContentId& id);

    TFileSystem& Files;
    TSettingsStore& Settings;
    TDeviceRoot Root;
    bool HaveRecord = false; // after Recover: an installed journal is in Record
    RJournal Record;
};

} // namespace qx::install
