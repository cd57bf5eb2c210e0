// A temporary folder holding copies of just the libraries a scenario wants, and a
// program started there with its output captured.
#pragma once

#include <map>
#include <string>
#include <vector>

class TProbeFolder {
public:
    TProbeFolder();
    ~TProbeFolder();
    TProbeFolder(const TProbeFolder&) = delete;
    TProbeFolder& operator=(const TProbeFolder&) = delete;

    bool Ready() const { return !Path_.empty(); }
    const std::wstring& Path() const { return Path_; }
    // Copies a file in under its own name.
    bool Copy(const std::wstring& source);
    // Runs a program of the folder with the folder as current directory; false when
    // it did not start or did not end within timeoutMs.
    bool Run(const std::wstring& program, const std::wstring& arguments, unsigned timeoutMs);

    unsigned long ExitCode() const { return ExitCode_; }
    const std::string& Output() const { return Output_; }
    // "name=value" lines of the output.
    std::map<std::string, std::string> Values() const;

private:
    // Appends what the pipe holds now, without waiting for more.
    void ReadAvailable(void* pipe);

    std::wstring Path_;
    std::vector<std::wstring> Files_;
    unsigned long ExitCode_ = 0;
    std::string Output_;
};
