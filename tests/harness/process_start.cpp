#include "process_start.h"

#include <cwchar>

namespace {

// Why this process has no job, when it has none.
DWORD JobError = ERROR_SUCCESS;

// This process's job. Never closed: the system closes it when the process ends, however it
// ends, and ends its programs then (Wine honours this too, also for a process killed from
// outside, and for jobs within jobs).
HANDLE OwnJob() {
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made == nullptr || !SetInformationJobObject(made, JobObjectExtendedLimitInformation,
                                                        &limits, sizeof(limits))) {
            JobError = GetLastError();
            if (made != nullptr) {
                CloseHandle(made);
            }
            made = nullptr;
        }
        return made;
    }();
    return job;
}

// Puts a suspended new process into the job and lets it run, or ends it. A host program
// (Wine starts those too) runs at once and has no process handle to put into a job.
bool AdoptStarted(PROCESS_INFORMATION& process) {
    HANDLE job = OwnJob();
    if (job != nullptr && AssignProcessToJobObject(job, process.hProcess)) {
        ResumeThread(process.hThread);
        return true;
    }
    const DWORD error = job == nullptr ? JobError : GetLastError();
    if (error == ERROR_INVALID_HANDLE) {
        return true;
    }
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
    SetLastError(error);
    return false;
}

std::vector<DWORD> JobProcessIds() {
    // Room for more processes than a test starts.
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST List;
        ULONG_PTR More[255];
    } ids{};
    if (!QueryInformationJobObject(OwnJob(), JobObjectBasicProcessIdList, &ids, sizeof(ids),
                                   nullptr)) {
        return {};
    }
    std::vector<DWORD> result;
    for (DWORD i = 0; i < ids.List.NumberOfProcessIdsInList; ++i) {
        result.push_back(static_cast<DWORD>(ids.List.ProcessIdList[i]));
    }
    return result;
}

} // namespace

bool StartProcess(const wchar_t* application, const std::wstring& commandLine, bool inheritHandles,
                  const wchar_t* currentDirectory, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process) {
    for (int attempt = 1;; ++attempt) {
        std::wstring line = commandLine; // CreateProcessW may write into it
        // Suspended until it is in the job, so that nothing it starts escapes the job.
        if (CreateProcessW(application, line.data(), nullptr, nullptr,
                           inheritHandles ? TRUE : FALSE, CREATE_SUSPENDED, nullptr,
                           currentDirectory, &startup, &process)) {
            return AdoptStarted(process);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 2) {
            SetLastError(error);
            return false;
        }
        std::fwprintf(stderr,
                      L"Wine's process for %ls died before it started (ERROR_INTERNAL_ERROR); "
                      L"starting it once more\n",
                      commandLine.c_str());
        std::fflush(stderr);
    }
}

std::vector<std::wstring> StartedProgramsRunning() {
    std::vector<std::wstring> names;
    for (DWORD id : JobProcessIds()) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (process == nullptr) {
            continue; // gone meanwhile
        }
        wchar_t path[MAX_PATH] = L"";
        DWORD size = MAX_PATH;
        DWORD code = 0;
        if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
            const bool named = QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
            const wchar_t* name = named ? std::wcsrchr(path, L'\\') : nullptr;
            names.push_back(name != nullptr ? name + 1 : (named ? path : L"(unnamed)"));
        }
        CloseHandle(process);
    }
    return names;
}

bool EndStartedPrograms(DWORD milliseconds) {
    HANDLE job = OwnJob();
    if (job == nullptr) {
        return true;
    }
    TerminateJobObject(job, 1);
    const DWORD start = GetTickCount();
    while (!JobProcessIds().empty()) {
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        Sleep(20);
    }
    return true;
}
