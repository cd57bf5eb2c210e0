// qxsetup.dll: the setup library of the CAB. The device's installer copies the
// deliverables into the install folder; Install_Exit then runs the install plan on the
// device's root with them as sources, and Uninstall_Init runs the uninstall before the
// installer removes its copies. Anything refused or undone is told in a message box and
// makes the installer take back its files (or keep the application installed).
#define QX_SETUP_LIBRARY
#include "setup_entry_points.h"

#include "device_layout.h"
#include "install_plan.h"
#include "registry_settings_store.h"
#include "win32_file_system.h"

#include <string>

namespace {

using namespace qx::install;

constexpr const wchar_t* kTitle = L"Quessor";

// The phone's root. A desktop build installs only under the root that its caller names in
// QX_DEVICE_ROOT, never into the machine's own Windows folder.
bool DeviceRoot(std::wstring& root) {
#if defined(_WIN32_WCE)
    root = L"\\";
    return true;
#else
    wchar_t text[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(L"QX_DEVICE_ROOT", text, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    root.assign(text, length);
    return true;
#endif
}

void Tell(HWND parent, const std::wstring& text) {
    MessageBoxW(parent, text.c_str(), kTitle, MB_OK | MB_ICONERROR);
}

// Runs one use of the plan on the device's root; false when there is no root to run on.
template <typename TUse> bool WithPlan(HWND parent, TUse use) {
    std::wstring root;
    if (!DeviceRoot(root)) {
        Tell(parent, L"Quessor cannot tell the device's root folder.");
        return false;
    }
    TWin32FileSystem files;
    TRegistrySettingsStore settings;
    TInstallPlan plan(files, settings, TDeviceRoot(root));
    return use(plan);
}

std::wstring InFolder(LPCWSTR folder, const wchar_t* name) {
    std::wstring path = folder != nullptr ? folder : L"";
    if (!path.empty() && path.back() != L'\\') {
        path += L'\\';
    }
    return path + name;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}

// Refuses early, before the installer copies anything, where the install would be refused:
// no vendor EGL library, or a broken install (a run broken off is ended here).
codeINSTALL_INIT Install_Init(HWND parent, BOOL, BOOL, LPCWSTR) {
    bool go = WithPlan(parent, [&](TInstallPlan& plan) {
        RStatus status = plan.Status();
        if (status.State == EInstallState::Broken) {
            Tell(parent, L"Quessor cannot be installed: " + status.Detail + L".");
            return false;
        }
        return true;
    });
    return go ? codeINSTALL_INIT_CONTINUE : codeINSTALL_INIT_CANCEL;
}

codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR installDir, WORD failedFolders, WORD failedFiles,
                              WORD, WORD, WORD) {
    if (failedFolders != 0 || failedFiles != 0) {
        Tell(parent, L"Quessor cannot be installed: the device's installer could not copy "
                     L"all of its files.");
        return codeINSTALL_EXIT_UNINSTALL;
    }
    bool done = WithPlan(parent, [&](TInstallPlan& plan) {
        ROutcome outcome = plan.Install(
            {InFolder(installDir, L"eglshim.dll"), InFolder(installDir, L"clforward.dll"),
             InFolder(installDir, L"qx3dconfhires.gfx"), InFolder(installDir, L"drvconf.exe")});
        if (!outcome.Ok) {
            Tell(parent, L"Quessor is not installed: " + outcome.Message);
        }
        return outcome.Ok;
    });
    return done ? codeINSTALL_EXIT_DONE : codeINSTALL_EXIT_UNINSTALL;
}

codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR) {
    int answer = MessageBoxW(parent,
                             L"Keep Quessor's settings (the modes and frame times of your "
                             L"programs) for a later install?",
                             kTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer != IDYES && answer != IDNO) {
        return codeUNINSTALL_INIT_CANCEL;
    }
    bool done = WithPlan(parent, [&](TInstallPlan& plan) {
        ROutcome outcome = plan.Uninstall(answer == IDYES);
        if (!outcome.Ok) {
            Tell(parent, L"Quessor stays installed: " + outcome.Message);
        }
        return outcome.Ok;
    });
    return done ? codeUNINSTALL_INIT_CONTINUE : codeUNINSTALL_INIT_CANCEL;
}

codeUNINSTALL_EXIT Uninstall_Exit(HWND) {
    return codeUNINSTALL_EXIT_DONE;
}

} // extern "C"
