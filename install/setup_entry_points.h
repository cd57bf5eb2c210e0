// The entry points that the device's installer calls in a CAB's setup library, and the
// answers it takes from them, as the installer's documentation describes them.
#pragma once

#include <windows.h>

enum codeINSTALL_INIT {
    codeINSTALL_INIT_CONTINUE = 0, // go on with the install
    codeINSTALL_INIT_CANCEL,       // stop before anything is copied
};

enum codeINSTALL_EXIT {
    codeINSTALL_EXIT_DONE = 0,  // the install stands
    codeINSTALL_EXIT_UNINSTALL, // the installer takes back what it copied
};

enum codeUNINSTALL_INIT {
    codeUNINSTALL_INIT_CONTINUE = 0, // the installer goes on to remove its files
    codeUNINSTALL_INIT_CANCEL,       // the application stays installed
};

enum codeUNINSTALL_EXIT {
    codeUNINSTALL_EXIT_DONE = 0,
};

#if defined(QX_SETUP_LIBRARY)
#define QX_SETUP_API __declspec(dllexport)
#else
#define QX_SETUP_API
#endif

extern "C" {

// Before the installer copies the CAB's files into installDir.
QX_SETUP_API codeINSTALL_INIT Install_Init(HWND parent, BOOL firstCall, BOOL previouslyInstalled,
                                           LPCWSTR installDir);
// After it copied them; the counts say what it could not make.
QX_SETUP_API codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR installDir, WORD failedFolders,
                                           WORD failedFiles, WORD failedRegistryKeys,
                                           WORD failedRegistryValues, WORD failedShortcuts);
// Before it removes the files it copied.
QX_SETUP_API codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR installDir);
// After it removed them.
QX_SETUP_API codeUNINSTALL_EXIT Uninstall_Exit(HWND parent);

} // extern "C"

// The types a caller of the library finds them by.
using TInstallInit = codeINSTALL_INIT (*)(HWND, BOOL, BOOL, LPCWSTR);
using TInstallExit = codeINSTALL_EXIT (*)(HWND, LPCWSTR, WORD, WORD, WORD, WORD, WORD);
using TUninstallInit = codeUNINSTALL_INIT (*)(HWND, LPCWSTR);
using TUninstallExit = codeUNINSTALL_EXIT (*)(HWND);
