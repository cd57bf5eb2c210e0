/*
 * Turns a list of frame periods into summary figures, reports them and writes the raw periods as
 * columns of a CSV file. SummarisePacing does not set MeanRunnable, so a caller that has one must
 * fill it in before ReportPacing prints it. The Paced flag decides which figures are judged
 * against a target.
 */
#include "pacing_series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTargetMedianMs = 0.5;
constexpr double kTargetP99Ms = 0.5;

} // namespace

RPacingSeries SummarisePacing(std::string name, std::vector<double> periods, int frameTime,
                              bool paced) {
    RPacingSeries series;
    series.Name = std::move(name);
    series.Paced = paced;
    series.Periods = std::move(periods);
    // Returns before the divisions by the number of periods; ReportPacing later turns an empty
    // series into a missed figure.
    if (series.Periods.empty()) {
        return series;
    }
    std::vector<double> deviations;
    double sum = 0;
    int over = 0;
    for (double p : series.Periods) {
        // The sign is dropped so that early and late frames do not cancel out: periods of 14 and
        // 18 against a frame time of 16 have a mean of 16, yet each deviates by 2.
        deviations.push_back(std::fabs(p - frameTime));
        sum += p;
        // Adds 1 for a period strictly longer than the frame time; one exactly on it does not
        // count.
        over += p > frameTime;
    }
    series.OverPercent = 100.0 * over / static_cast<double>(series.Periods.size());
    series.MeanPeriod = sum / static_cast<double>(series.Periods.size());
    series.MedianDeviation = Percentile(deviations, 0.5);
    series.P99Deviation = Percentile(deviations, 0.99);
    return series;
}

void ReportPacing(TBenchReport& report, const std::string& label, const RPacingSeries& series,
                  const std::string& runnableNote) {
    if (series.Periods.empty()) {
        report.Judged(label + ": frames measured", "none", "> 0", false);
        return;
    }
    report.Info(label + ": mean period (ms)", Format("%.3f", series.MeanPeriod));
    // Only a paced series is held to the two limits. An unpaced one gets the share of overlong
    // frames, with no verdict.
    if (series.Paced) {
        report.AtMost(label + ": median |period - FrameTime| (ms)", series.MedianDeviation,
                      kTargetMedianMs, "%.3f");
        report.AtMost(label + ": 99th percentile |period - FrameTime| (ms)", series.P99Deviation,
                      kTargetP99Ms, "%.3f");
    } else {
        report.Info(label + ": frames longer than FrameTime (%)",
                    Format("%.1f", series.OverPercent));
    }
    // A negative mean stands for no sample, as TRunnableSampler::Mean returns it.
    report.Info(label + ": " + runnableNote,
                series.MeanRunnable < 0 ? "unknown" : Format("%.1f", series.MeanRunnable));
}

bool WritePeriodsCsv(const std::string& path, const std::vector<std::string>& titles, int frameTime,
                     const std::vector<RPacingSeries>& series) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    // The lines starting with # come before the column heading and carry what the columns cannot:
    // titles, frame time and which series are unpaced.
    for (const std::string& title : titles) {
        std::fprintf(out, "# title: %s\n", title.c_str());
    }
    std::fprintf(out, "# frametime: %d\n", frameTime);
    for (const RPacingSeries& s : series) {
        if (!s.Paced) {
            std::fprintf(out, "# unpaced: %s\n", s.Name.c_str());
        }
    }
    std::fprintf(out, "frame");
    std::size_t longest = 0;
    for (const RPacingSeries& s : series) {
        std::fprintf(out, ",%s", s.Name.c_str());
        // The longest series sets the number of rows.
        longest = std::max(longest, s.Periods.size());
    }
    std::fprintf(out, "\n");
    for (std::size_t i = 0; i < longest; ++i) {
        std::fprintf(out, "%u", unsigned(i + 1));
        for (const RPacingSeries& s : series) {
            // A series that has run out still gets its comma, so that later columns stay in place.
            // With series of 3 and 2 periods, the third row ends in an empty cell.
            if (i < s.Periods.size()) {
                std::fprintf(out, ",%.3f", s.Periods[i]);
            } else {
                std::fprintf(out, ",");
            }
        }
        std::fprintf(out, "\n");
    }
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(out) == 0;
}
