// A program run from a test to its end, its standard output and error caught.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct RCapturedRun {
    DWORD ExitCode = 0xFFFFFFFF; // when it could not be started or did not end in a minute
    std::string Out, Err;
};

// Runs the program with the arguments, each quoted; its output goes through the files
// stem.out and stem.err.
RCapturedRun RunCaptured(const std::wstring& program, const std::vector<std::wstring>& args,
                         const std::wstring& stem);
