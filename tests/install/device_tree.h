// A device root on the real file system for the installer's tests: made in a fresh
// temporary folder, read back whole (every folder, every file's bytes and read-only mark),
// removed at the end; and the settings key as the registry holds it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;
using TTree = std::map<std::wstring, std::string>;

TBytes ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const TBytes& bytes);
TBytes Text(const std::string& text);

class TDeviceFolder {
public:
    TDeviceFolder();
    ~TDeviceFolder();
    TDeviceFolder(const TDeviceFolder&) = delete;
    TDeviceFolder& operator=(const TDeviceFolder&) = delete;

    const std::wstring& Root() const { return Folder; }
    std::wstring Path(const std::wstring& relative) const { return Folder + L"\\" + relative; }
    // Writes a file, making its folders.
    void Put(const std::wstring& relative, const TBytes& bytes);
    // Every folder and file under the root, by path relative to it.
    TTree Snapshot() const;

private:
    std::wstring Folder;
};

// The settings key's values and subkeys as text, "" when there is no key.
std::string SettingsKeyText();
void DeleteSettingsKey();
