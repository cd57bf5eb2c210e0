#include "device_layout.h"

#include <windows.h>

#include <cwctype>

namespace qx::install {

namespace {

bool SameText(const std::wstring& a, const wchar_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) {
            return false;
        }
    }
    return i == a.size() && b[i] == L'\0';
}

// The configurator as the device knows it, wherever the tree is on this machine.
constexpr const char* kConfiguratorOnDevice = "\"\\Program Files\\Quessor\\drvconf.exe\"";

} // namespace

TDeviceRoot::TDeviceRoot(std::wstring root) : Given(root), Prefix(std::move(root)) {
    while (!Prefix.empty() && (Prefix.back() == L'\\' || Prefix.back() == L'/')) {
        Prefix.pop_back();
    }
}

std::wstring TDeviceRoot::Path(const std::wstring& relative) const {
    return Prefix + L"\\" + relative;
}

bool FitsMaxPath(const std::wstring& path) {
    return path.size() < MAX_PATH;
}

bool IsLayoutPath(const std::wstring& relative) {
    for (const wchar_t* known : {kEglLibrary, kKeptEglLibrary, kClLibrary, kKeptClLibrary,
                                 kSkinFile, kConfigurator, kShortcut}) {
        if (SameText(relative, known)) {
            return true;
        }
    }
    for (const wchar_t* folder : kLayoutFolders) {
        if (SameText(relative, folder)) {
            return true;
        }
    }
    return false;
}

// A device shortcut is the length of its command, '#', and the command.
std::vector<std::uint8_t> ConfiguratorShortcut() {
    std::string target = kConfiguratorOnDevice;
    std::string text = std::to_string(target.size()) + "#" + target;
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace qx::install
