#include "fake_device.h"

#include <cwctype>

using qx::install::EEntryKind;
using qx::install::EWriteMode;

bool TFakeDevice::Fails(EFault fault) {
    return fault == EFault::Fail || fault == EFault::Kill;
}

std::wstring TFakeDevice::Normal(const std::wstring& path) {
    std::wstring normal;
    for (wchar_t c : path) {
        normal.push_back(c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c)));
    }
    while (normal.size() > 1 && normal.back() == L'\\') {
        normal.pop_back();
    }
    return normal;
}

std::wstring TFakeDevice::Parent(const std::wstring& normal) {
    std::size_t slash = normal.rfind(L'\\');
    return slash == std::wstring::npos || slash == 0 ? std::wstring() : normal.substr(0, slash);
}

bool TFakeDevice::ParentIsFolder(const std::wstring& normal) const {
    std::wstring parent = Parent(normal);
    if (parent.empty()) {
        return true;
    }
    auto found = Entries.find(parent);
    return found != Entries.end() && found->second.Folder;
}

TFakeDevice::REntry* TFakeDevice::Find(const std::wstring& path) {
    auto found = Entries.find(Normal(path));
    if (found == Entries.end()) {
        return nullptr;
    }
    REntry& entry = found->second;
    return entry.Folder || entry.Ram || entry.Rom ? &entry : nullptr;
}

void TFakeDevice::AddFolder(const std::wstring& path) {
    Entries[Normal(path)].Folder = true;
}

void TFakeDevice::AddFile(const std::wstring& path, const TBytes& bytes) {
    Entries[Normal(path)].Ram = bytes;
}

void TFakeDevice::AddRomFile(const std::wstring& path, const TBytes& bytes) {
    Entries[Normal(path)].Rom = bytes;
}

void TFakeDevice::SetReadOnly(const std::wstring& path) {
    Entries[Normal(path)].ReadOnly = true;
}

void TFakeDevice::AddSettingsKey(DWORD defaultMode, DWORD frameTime) {
    Key = RKey{{{L"DefaultMode", defaultMode}, {L"FrameTime", frameTime}}};
}

void TFakeDevice::Inject(EFault fault, int at, DWORD error) {
    Fault = fault;
    FaultAt = at;
    FaultError = error;
}

void TFakeDevice::NextRun() {
    Fault = EFault::None;
    FaultAt = -1;
    CallCount = 0;
    Dead = false;
}

int TFakeDevice::WritesTo(const std::wstring& path) const {
    auto found = Writes.find(Normal(path));
    return found == Writes.end() ? 0 : found->second;
}

bool TFakeDevice::HasRamFile(const std::wstring& path) const {
    auto found = Entries.find(Normal(path));
    return found != Entries.end() && found->second.Ram.has_value();
}

TFakeDevice::EFault TFakeDevice::Enter() {
    int call = CallCount++;
    if (Dead) {
        return EFault::Kill;
    }
    if (call != FaultAt) {
        return EFault::None;
    }
    if (Fault == EFault::Kill) {
        Dead = true;
    }
    return Fault;
}

std::map<std::wstring, std::string> TFakeDevice::Snapshot() const {
    std::map<std::wstring, std::string> view;
    for (const auto& [path, entry] : Entries) {
        if (entry.Folder) {
            view[path] = "<folder>";
        } else if (entry.Ram || entry.Rom) {
            const TBytes& bytes = entry.Ram ? *entry.Ram : *entry.Rom;
            view[path] = std::string(bytes.begin(), bytes.end()) + (entry.ReadOnly ? "<ro>" : "");
        }
    }
    if (Key) {
        std::string values;
        for (const auto& [name, value] : Key->Values) {
            values += std::string(name.begin(), name.end()) + "=" + std::to_string(value) + ";";
        }
        view[L"<settings key>"] = values;
    }
    return view;
}

EEntryKind TFakeDevice::Kind(const std::wstring& path, DWORD& error) {
    error = ERROR_SUCCESS;
    if (Fails(Enter())) {
        error = Dead ? ERROR_NOT_READY : FaultError;
        return EEntryKind::Unknown;
    }
    REntry* entry = Find(path);
    return entry == nullptr ? EEntryKind::Missing
           : entry->Folder  ? EEntryKind::Directory
                            : EEntryKind::File;
}

DWORD TFakeDevice::Read(const std::wstring& path, std::size_t limit, TBytes& bytes) {
    bytes.clear();
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    REntry* entry = Find(path);
    if (entry == nullptr) {
        return ParentIsFolder(Normal(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    if (entry->Folder) {
        return ERROR_ACCESS_DENIED;
    }
    const TBytes& content = entry->Ram ? *entry->Ram : *entry->Rom;
    if (content.size() > limit) {
        return ERROR_FILE_TOO_LARGE;
    }
    bytes = content;
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::Write(const std::wstring& path, const TBytes& bytes, EWriteMode mode) {
    EFault fault = Enter();
    if (fault == EFault::Fail || (fault == EFault::Kill && CallCount - 1 != FaultAt)) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    const std::wstring normal = Normal(path);
    if (!ParentIsFolder(normal)) {
        return ERROR_PATH_NOT_FOUND;
    }
    REntry* entry = Find(path);
    if (entry != nullptr && (entry->Folder || mode == EWriteMode::CreateNew)) {
        return entry->Folder ? ERROR_ACCESS_DENIED : ERROR_FILE_EXISTS;
    }
    if (entry != nullptr && entry->ReadOnly) {
        return ERROR_ACCESS_DENIED;
    }
    ++Writes[normal];
    TBytes written = bytes;
    if (fault == EFault::Kill) {
        written.resize(bytes.size() / 2); // the power went halfway through
    } else if (fault == EFault::Corrupt) {
        written.empty() ? written.push_back(0x5A) : void(written.back() ^= 0xFF);
    }
    Entries[normal].Ram = written;
    return fault == EFault::Kill ? ERROR_NOT_READY : ERROR_SUCCESS;
}

DWORD TFakeDevice::WriteByteAt(const std::wstring& path, std::uint32_t offset, std::uint8_t byte) {
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    REntry* entry = Find(path);
    if (entry == nullptr || entry->Folder || !entry->Ram || entry->ReadOnly) {
        return entry == nullptr ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    }
    if (offset >= entry->Ram->size()) {
        return ERROR_SEEK;
    }
    ++Writes[Normal(path)];
    (*entry->Ram)[offset] = byte;
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::Remove(const std::wstring& path) {
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    REntry* entry = Find(path);
    if (entry == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (entry->Folder || entry->ReadOnly) {
        return ERROR_ACCESS_DENIED;
    }
    if (!entry->Ram) {
        return ERROR_ACCESS_DENIED; // a ROM file stays
    }
    entry->Ram.reset(); // a ROM file of the same name shows again
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::MakeFolder(const std::wstring& path) {
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    const std::wstring normal = Normal(path);
    if (Find(path) != nullptr) {
        return ERROR_ALREADY_EXISTS;
    }
    if (!ParentIsFolder(normal)) {
        return ERROR_PATH_NOT_FOUND;
    }
    Entries[normal].Folder = true;
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::RemoveFolder(const std::wstring& path) {
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    const std::wstring normal = Normal(path);
    REntry* entry = Find(path);
    if (entry == nullptr || !entry->Folder) {
        return entry == nullptr ? ERROR_FILE_NOT_FOUND : ERROR_DIRECTORY;
    }
    for (const auto& [other, content] : Entries) {
        if ((content.Folder || content.Ram || content.Rom) && Parent(other) == normal) {
            return ERROR_DIR_NOT_EMPTY;
        }
    }
    Entries.erase(normal);
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::Exists(bool& exists) {
    exists = false;
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    exists = Key.has_value();
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::CreateWithDefaults() {
    EFault fault = Enter();
    if (fault == EFault::Kill && CallCount - 1 == FaultAt) {
        Key = RKey{}; // made, but the values did not follow
    }
    if (fault != EFault::None && fault != EFault::Corrupt) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    if (!Key) {
        Key = RKey{};
    }
    Key->Values.emplace(L"DefaultMode", qx::install::kInstalledDefaultMode);
    Key->Values.emplace(L"FrameTime", qx::install::kInstalledFrameTime);
    return ERROR_SUCCESS;
}

DWORD TFakeDevice::Remove() {
    if (Fails(Enter())) {
        return Dead ? ERROR_NOT_READY : FaultError;
    }
    Key.reset();
    return ERROR_SUCCESS;
}
