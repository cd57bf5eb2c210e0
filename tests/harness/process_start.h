// Starting programs from tests, the launcher and the benchmarks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Starts a program as CreateProcessW does with these arguments (no security attributes,
// no creation flags, this environment). Now and then Wine's new process dies before any
// of its code has run: it cannot map the shared user data at its fixed address, which the
// host's randomised address-space layout has taken, and CreateProcessW fails with
// ERROR_INTERNAL_ERROR. Such a start is made once more, and said so on stderr. On failure
// GetLastError tells why.
//
// The program belongs to this process's job, and so does everything it starts: the job
// ends them all when this process ends, however it ends (a crash, an X error that exits
// the process, a kill), so that nothing a test started outlives the test program. A host
// program (/bin/sh) cannot be in a job: Wine starts it at once, with no process handle;
// what is left of one when the test ends, wine-run ends.
bool StartProcess(const wchar_t* application, const std::wstring& commandLine, bool inheritHandles,
                  const wchar_t* currentDirectory, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process);

// The file names ("drvconf.exe") of the programs of this process's job still running.
std::vector<std::wstring> StartedProgramsRunning();

// Ends every program of this process's job and waits, at most `milliseconds`, until they
// are gone; false when some are still there.
bool EndStartedPrograms(DWORD milliseconds);
