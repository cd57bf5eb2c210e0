#include "starting_threads.h"

#include <tlhelp32.h>

namespace {

// Threads other than the main one that have started and not yet ended: a thread has
// started once the loader has attached it, which it does in the thread itself.
volatile LONG StartedThreads = 0;

void NTAPI CountThreads(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH) {
        InterlockedIncrement(&StartedThreads);
    } else if (reason == DLL_THREAD_DETACH) {
        InterlockedDecrement(&StartedThreads);
    }
}

// Threads of this process that the system knows, started or not; -1 when it cannot say.
LONG ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return -1;
    }
    const DWORD process = GetCurrentProcessId();
    LONG count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == process) {
            ++count;
        }
    }
    CloseHandle(snapshot);
    return count;
}

} // namespace

// The program's own thread callback, which the loader calls for every thread.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK qx_count_threads =
    CountThreads;

bool WaitForStartingThreads(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        const LONG threads = ThreadsOfThisProcess();
        if (threads >= 0 && threads <= 1 + InterlockedCompareExchange(&StartedThreads, 0, 0)) {
            return true;
        }
        if (GetTickCount() - start >= milliseconds) {
            return false;
        }
        Sleep(1);
    }
}
