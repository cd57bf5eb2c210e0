#include "probe_runner.h"

#include "process_start.h"

#include <windows.h>

#include <sstream>

namespace {

// Closes a handle on every path.
class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE h) : Handle(h) {}
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() {
        if (Handle != nullptr && Handle != INVALID_HANDLE_VALUE) {
            CloseHandle(Handle);
        }
    }
    HANDLE Handle = nullptr;
};

// How often a running program's output is read.
constexpr DWORD kPollMs = 20;

} // namespace

void TProbeFolder::ReadAvailable(HANDLE pipe) {
    char buffer[512];
    DWORD available = 0;
    DWORD got = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available != 0 &&
           ReadFile(pipe, buffer, sizeof(buffer), &got, nullptr) && got != 0) {
        Output_.append(buffer, got);
    }
}

TProbeFolder::TProbeFolder() {
    wchar_t temp[MAX_PATH] = {};
    if (GetTempPathW(MAX_PATH, temp) == 0) {
        return;
    }
    static unsigned serial = 0;
    const std::wstring path = std::wstring(temp) + L"qx_probe_" +
                              std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(++serial);
    if (CreateDirectoryW(path.c_str(), nullptr)) {
        Path_ = path;
    }
}

TProbeFolder::~TProbeFolder() {
    for (const std::wstring& file : Files_) {
        DeleteFileW(file.c_str());
    }
    if (!Path_.empty()) {
        RemoveDirectoryW(Path_.c_str());
    }
}

bool TProbeFolder::Copy(const std::wstring& source) {
    const std::wstring name = source.substr(source.find_last_of(L"\\/") + 1);
    const std::wstring target = Path_ + L"\\" + name;
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
        return false;
    }
    Files_.push_back(target);
    return true;
}

bool TProbeFolder::Run(const std::wstring& program, const std::wstring& arguments,
                       unsigned timeoutMs) {
    Output_.clear();
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    THandle readEnd, writeEnd;
    if (!CreatePipe(&readEnd.Handle, &writeEnd.Handle, &inherit, 0) ||
        !SetHandleInformation(readEnd.Handle, HANDLE_FLAG_INHERIT, 0)) {
        return false;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd.Handle;
    startup.hStdError = writeEnd.Handle;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    const std::wstring path = Path_ + L"\\" + program;
    std::wstring command = L"\"" + path + L"\" " + arguments;
    PROCESS_INFORMATION process = {};
    if (!StartProcess(path.c_str(), command, true, Path_.c_str(), startup, process)) {
        return false;
    }
    THandle processHandle(process.hProcess), threadHandle(process.hThread);
    CloseHandle(writeEnd.Handle);
    writeEnd.Handle = nullptr;
    // The output is read as it comes, so that a program that hangs, holding its end of the
    // pipe, fails the run in time instead of blocking the read.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (WaitForSingleObject(processHandle.Handle, kPollMs) != WAIT_OBJECT_0) {
        ReadAvailable(readEnd.Handle);
        if (GetTickCount64() >= deadline) {
            TerminateProcess(processHandle.Handle, 1);
            ReadAvailable(readEnd.Handle);
            return false;
        }
    }
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd.Handle, buffer, sizeof(buffer), &got, nullptr) && got != 0) {
        Output_.append(buffer, got);
    }
    DWORD code = 0;
    GetExitCodeProcess(processHandle.Handle, &code);
    ExitCode_ = code;
    return true;
}

std::map<std::string, std::string> TProbeFolder::Values() const {
    std::map<std::string, std::string> values;
    std::istringstream lines(Output_);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}
