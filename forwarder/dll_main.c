/* clforward.dll: every export forwards to libgles_cm (see exports.txt); the
   entry point only succeeds. Built without a C runtime. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
