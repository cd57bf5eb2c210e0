// Where the install puts what on the device, under its root (\ on the phone), and the
// small files it makes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::install {

// Places under the device root.
inline constexpr const wchar_t* kWindowsFolder = L"Windows";
inline constexpr const wchar_t* kEglLibrary = L"Windows\\libEGL.dll";
inline constexpr const wchar_t* kKeptEglLibrary = L"Windows\\eglshim_org.dll";
inline constexpr const wchar_t* kClLibrary = L"Windows\\libgles_cl.dll";
inline constexpr const wchar_t* kKeptClLibrary = L"Windows\\libgles_cl_org.dll";
inline constexpr const wchar_t* kSkinFile = L"Windows\\qx3dconfhires.gfx";
inline constexpr const wchar_t* kConfigurator = L"Program Files\\Quessor\\drvconf.exe";
inline constexpr const wchar_t* kShortcut = L"Windows\\Start Menu\\Programs\\Quessor.lnk";
// The install's journal: its steps while it runs, its record once done.
inline constexpr const wchar_t* kJournal = L"Windows\\quessor_install.jnl";

// Folders the layout needs, each after its parent.
inline constexpr const wchar_t* kLayoutFolders[] = {L"Program Files", L"Program Files\\Quessor",
                                                    L"Windows\\Start Menu",
                                                    L"Windows\\Start Menu\\Programs"};

// The largest file the installer reads: far above any library of a phone, and a bound on
// the memory a hostile file can make it take.
inline constexpr std::size_t kLargestFile = 16u * 1024u * 1024u;

// Full paths under a device root given as text: "\" (or "") is the phone's own root.
class TDeviceRoot {
public:
    explicit TDeviceRoot(std::wstring root);

    std::wstring Path(const std::wstring& relative) const;
    // The root as given, for messages.
    const std::wstring& Text() const { return Given; }
    bool IsDeviceRoot() const { return Prefix.empty(); }

private:
    std::wstring Given;
    std::wstring Prefix; // without a trailing separator
};

// Whether a full path fits the system's path buffers (MAX_PATH with its terminator).
bool FitsMaxPath(const std::wstring& path);

// Whether a path is one of the layout's own (any case): the only paths a journal may name.
bool IsLayoutPath(const std::wstring& relative);

// The Start menu's shortcut to the configurator in the device's shortcut format.
std::vector<std::uint8_t> ConfiguratorShortcut();

} // namespace qx::install
