// Ends while a thread it created is still starting. Wine (seen with 8.0) then sometimes
// kills the process with a segmentation fault after main has returned 0, more often in
// 32-bit processes: tests/harness/exit_race.sh counts how often.
#include <windows.h>

static DWORD WINAPI WaitForever(void* event) {
    WaitForSingleObject(event, INFINITE);
    return 0;
}

int main() {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, WaitForever, event, 0, nullptr);
    if (thread == nullptr) {
        return 1;
    }
    CloseHandle(thread);
    return 0;
}
