// Starts the demo GL program from the phone layout on the caller's desktop and reads the
// periods between its swaps.
#pragma once

#include <string>
#include <vector>

struct RDemoRun {
    bool Ended = false; // it started and ended within the time
    unsigned long ExitCode = 1;
    std::vector<double> Periods; // ms, one per frame
    std::string Failure;         // what went wrong, empty when nothing did
};

// One start of the demo for that many frames, its periods written to periodsFile, with
// further options of the demo's when given.
RDemoRun RunDemo(const std::wstring& demo, int frames, const std::wstring& periodsFile,
                 const std::wstring& options = L"");
// A file for the periods in the temporary folder, named after this process.
std::wstring DemoPeriodsFile();

// The period that this share of the periods stays under.
double PeriodQuantile(std::vector<double> periods, double share);
inline double MedianPeriod(const std::vector<double>& periods) {
    return PeriodQuantile(periods, 0.5);
}
