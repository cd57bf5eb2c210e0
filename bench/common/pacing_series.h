// One run of paced frames: its periods, their figures against FrameTime, its rows in a
// benchmark's table and its column in the frame-period CSV that the plot draws.
#pragma once

#include "bench_report.h"

#include <string>
#include <vector>

struct RPacingSeries {
    std::string Name;            // the mode, as the plot's legend names it
    std::vector<double> Periods; // ms, one a frame
    bool Paced = true;           // false: mode 0, the shim does not pace it
    double MeanPeriod = 0;
    double MedianDeviation = 0; // median of |period - FrameTime|, ms
    double P99Deviation = 0;    // 99th percentile of |period - FrameTime|, ms
    double OverPercent = 0;     // share of periods longer than FrameTime, %
    double MeanRunnable = -1;   // other runnable tasks on the host during the run; -1 unknown
};

RPacingSeries SummarisePacing(std::string name, std::vector<double> periods, int frameTime,
                              bool paced);

// The series' rows, each figure prefixed by `label`: its mean period; for a paced series
// the median and 99th percentile of |period - FrameTime| against their targets, for an
// unpaced one the share of frames whose work alone takes longer than FrameTime (which no
// pacing can shorten); then the host's runnable tasks during the run, described by
// `runnableNote`.
void ReportPacing(TBenchReport& report, const std::string& label, const RPacingSeries& series,
                  const std::string& runnableNote);

// Writes the series side by side: "# title: ..." lines, "# frametime: N", an
// "# unpaced: <name>" line for each series not paced, the header "frame,<name>,..." and
// one row a frame (an empty field where a series is shorter).
// False when the file cannot be written.
bool WritePeriodsCsv(const std::string& path, const std::vector<std::string>& titles, int frameTime,
                     const std::vector<RPacingSeries>& series);
