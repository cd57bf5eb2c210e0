// Mean and spread of measured frame periods, and their CSV file.
#pragma once

#include <string>
#include <vector>

struct RFrameStats {
    int Frames = 0;
    double Mean = 0;   // ms
    double Spread = 0; // standard deviation, ms
    double Min = 0;
    double Max = 0;
};

RFrameStats Summarise(const std::vector<double>& periods);

// "frame,period_ms" then one row per frame; false when the file cannot be written.
bool WritePeriodsCsv(const std::wstring& path, const std::vector<double>& periods);
// The periods of such a file; empty when it cannot be read.
std::vector<double> ReadPeriodsCsv(const std::wstring& path);
