// A device in memory for the install plan: files (some in ROM, under a RAM file that may
// shadow them), folders and the settings key, with a fault at a chosen call: an error, a
// write that reads back different, or a kill, after which nothing more happens (a write cut
// by the kill leaves the first half of its bytes).
#pragma once

#include "file_system.h"
#include "settings_store.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

class TFakeDevice : public qx::install::TFileSystem, public qx::install::TSettingsStore {
public:
    enum class EFault { None, Fail, Corrupt, Kill };

    void AddFolder(const std::wstring& path);
    void AddFile(const std::wstring& path, const TBytes& bytes);
    void AddRomFile(const std::wstring& path, const TBytes& bytes);
    void SetReadOnly(const std::wstring& path);
    void AddSettingsKey(DWORD defaultMode, DWORD frameTime);

    // The fault happens at call number `at` (counted from 0 over every call).
    void Inject(EFault fault, int at, DWORD error = ERROR_ACCESS_DENIED);
    // The next run: no fault, the count from 0 again.
    void NextRun();
    int Calls() const { return CallCount; }
    bool Killed() const { return Dead; }
    // How many writes reached a path (any case).
    int WritesTo(const std::wstring& path) const;
    bool HasRamFile(const std::wstring& path) const;

    // What a user sees: every folder, every file's bytes, the settings key.
    std::map<std::wstring, std::string> Snapshot() const;

    qx::install::EEntryKind Kind(const std::wstring& path, DWORD& error) override;
    DWORD Read(const std::wstring& path, std::size_t limit, TBytes& bytes) override;
    DWORD Write(const std::wstring& path, const TBytes& bytes,
                qx::install::EWriteMode mode) override;
    DWORD WriteByteAt(const std::wstring& path, std::uint32_t offset, std::uint8_t byte) override;
    DWORD Remove(const std::wstring& path) override;
    DWORD MakeFolder(const std::wstring& path) override;
    DWORD RemoveFolder(const std::wstring& path) override;

    DWORD Exists(bool& exists) override;
    DWORD CreateWithDefaults() override;
    DWORD Remove() override;

private:
    struct REntry {
        bool Folder = false;
        std::optional<TBytes> Ram;
        std::optional<TBytes> Rom;
        bool ReadOnly = false;
    };
    struct RKey {
        std::map<std::wstring, DWORD> Values;
    };

    // Counts the call; the fault it meets, if any.
    EFault Enter();
    // Whether the call fails: only writes read back different.
    static bool Fails(EFault fault);
    static std::wstring Normal(const std::wstring& path);
    static std::wstring Parent(const std::wstring& normal);
    REntry* Find(const std::wstring& path);
    bool ParentIsFolder(const std::wstring& normal) const;

    std::map<std::wstring, REntry> Entries;
    std::map<std::wstring, int> Writes;
    std::optional<RKey> Key;
    EFault Fault = EFault::None;
    int FaultAt = -1;
    DWORD FaultError = ERROR_ACCESS_DENIED;
    int CallCount = 0;
    bool Dead = false;
};
