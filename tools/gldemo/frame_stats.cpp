/*
 * Reduces a run's frame periods to statistics and keeps them as CSV text that can be read back.
 * Periods are written with three decimals, so they return rounded to a thousandth of a
 * millisecond.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

RFrameStats Summarise(const std::vector<double>& periods) {
    RFrameStats stats;
    // The zeros stand for an empty run, which would otherwise divide by zero and dereference
    // end().
    if (periods.empty()) {
        return stats;
    }
    stats.Frames = static_cast<int>(periods.size());
    double sum = 0;
    for (double p : periods) {
        sum += p;
    }
    stats.Mean = sum / stats.Frames;
    double squares = 0;
    for (double p : periods) {
        squares += (p - stats.Mean) * (p - stats.Mean);
    }
    // Divides by the count itself: periods 16 and 18 have mean 17, squares 2 and spread 1.
    stats.Spread = std::sqrt(squares / stats.Frames);
    stats.Min = *std::min_element(periods.begin(), periods.end());
    stats.Max = *std::max_element(periods.begin(), periods.end());
    return stats;
}

bool WritePeriodsCsv(const std::wstring& path, const std::vector<double>& periods) {
    FILE* out = _wfopen(path.c_str(), L"w");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "frame,period_ms\n");
    for (std::size_t i = 0; i < periods.size(); ++i) {
        std::fprintf(out, "%zu,%.3f\n", i + 1, periods[i]);
    }
    return std::fclose(out) == 0;
}

std::vector<double> ReadPeriodsCsv(const std::wstring& path) {
    std::vector<double> periods;
    FILE* in = _wfopen(path.c_str(), L"r");
    if (in == nullptr) {
        return periods;
    }
    char line[128];
    while (std::fgets(line, sizeof(line), in) != nullptr) {
        unsigned frame = 0;
        double period = 0;
        // The header has no leading number, so it fails to match and is skipped.
        if (std::sscanf(line, "%u,%lf", &frame, &period) == 2) {
            periods.push_back(period);
        }
    }
    std::fclose(in);
    return periods;
}
