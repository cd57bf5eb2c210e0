// One benchmark's figures against their targets: printed as a table, written to
// <folder>\<name>.txt, and as tab-separated rows to <folder>\<name>.figures, which
// the bench runner gathers into the run's summary.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A path in the program's code page, for the report's narrow file names.
std::string NarrowPath(const std::wstring& path);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The value below which `fraction` of the values lie (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double fraction);
// The middle value (the upper of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

class TBenchReport {
public:
    TBenchReport(std::string name, std::string folder);

    // A line of free text above the table (what was measured, the machine's load).
    void Note(const std::string& text);
    // A figure with no target.
    void Info(const std::string& figure, const std::string& measured);
    // A figure that must not exceed its limit; true when met.
    bool AtMost(const std::string& figure, double value, double limit, const char* format);
    // A figure that must reach its limit; true when met.
    bool AtLeast(const std::string& figure, double value, double limit, const char* format);
    // A figure whose verdict the caller decided.
    void Judged(const std::string& figure, const std::string& measured, const std::string& target,
                bool met);

    bool AllMet() const { return AllMet_; }
    std::string Text() const;
    // Prints the table and writes both files; false when a file could not be written.
    bool Publish() const;

private:
    struct RRow {
        std::string Figure, Measured, Target, Verdict;
    };
    std::string Name_;
    std::string Folder_;
    std::vector<std::string> Notes_;
    std::vector<RRow> Rows_;
    bool AllMet_ = true;
};
