// qxinstall.exe install|uninstall|status ROOT: the install plan on a device root of this
// machine, with the deliverables beside this program as its sources. Exit status 0 on
// success (status: installed or not installed), 1 on a refused or undone install, an
// uninstall that could not finish, or a broken install; 2 on bad usage.
#include "device_layout.h"
#include "install_plan.h"
#include "registry_settings_store.h"
#include "win32_file_system.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

using namespace qx::install;

void Print(FILE* stream, const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                        size, nullptr, nullptr);
    std::fprintf(stream, "%s\n", narrow.c_str());
    std::fflush(stream);
}

int Usage() {
    Print(stderr, L"usage: qxinstall install ROOT\n"
                  L"       qxinstall uninstall ROOT [--keep-settings]\n"
                  L"       qxinstall status ROOT\n"
                  L"ROOT is the device's root folder; the files to install are taken from "
                  L"this program's folder.");
    return 2;
}

// This program's folder, where the build puts the deliverables beside it.
std::wstring OwnFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    std::wstring folder(path, length);
    std::size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

void PrintNotes(const std::vector<std::wstring>& notes) {
    for (const std::wstring& note : notes) {
        Print(stderr, note);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Lines end in a bare newline, for the scripts that read them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc < 3 || argv[2][0] == L'\0') {
        return Usage();
    }
    const std::wstring verb = argv[1];
    bool keepSettings = argc == 4 && std::wstring(argv[3]) == L"--keep-settings";
    if ((verb == L"uninstall" && argc > 3 && !keepSettings) || (verb != L"uninstall" && argc > 3)) {
        return Usage();
    }
    TWin32FileSystem files;
    TRegistrySettingsStore settings;
    TInstallPlan plan(files, settings, TDeviceRoot(argv[2]));
    if (verb == L"status") {
        RStatus status = plan.Status();
        PrintNotes(status.Notes);
        switch (status.State) {
        case EInstallState::Installed:
            Print(stdout, L"installed");
            return 0;
        case EInstallState::NotInstalled:
            Print(stdout, L"not installed");
            return 0;
        case EInstallState::Broken:
            Print(stdout, L"broken: " + status.Detail);
            return 1;
        }
        return 1;
    }
    ROutcome outcome;
    if (verb == L"install") {
        const std::wstring from = OwnFolder() + L"\\";
        outcome = plan.Install({from + L"eglshim.dll", from + L"clforward.dll",
                                from + L"qx3dconfhires.gfx", from + L"drvconf.exe"});
    } else if (verb == L"uninstall") {
        outcome = plan.Uninstall(keepSettings);
    } else {
        return Usage();
    }
    PrintNotes(outcome.Notes);
    Print(outcome.Ok ? stdout : stderr, outcome.Message);
    return outcome.Ok ? 0 : 1;
}
