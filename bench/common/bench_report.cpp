/*
 * Gathers notes and rows in memory, in the order they are added, and turns them into text only
 * when asked. AtMost and AtLeast both end in Judged, the one place that changes the overall
 * verdict, while Info rows leave it alone. Publish prints and saves what has been added so far, so
 * it belongs after the last figure.
 */
#include "bench_report.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string NarrowPath(const std::wstring& path) {
    // The length -1 makes the size include the terminating null, which the resize below drops
    // again. A path that cannot be converted gives an empty string.
    const int size = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size_t(size) : 1, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, &narrow[0], size, nullptr, nullptr);
    }
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

// The result is cut at 511 characters. Text builds each table row through here, so an overlong row
// would lose its end, line break included.
std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // Adding 0.5 rounds to the nearest index: for 125 values the median is index 62, for 4 values
    // index 2, and the 0.99 fraction of 200 values is index 197. The minimum keeps the index
    // inside the list.
    const std::size_t index =
        std::min(values.size() - 1, static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5));
    return values[index];
}

TBenchReport::TBenchReport(std::string name, std::string folder)
    : Name_(std::move(name)), Folder_(std::move(folder)) {}

void TBenchReport::Note(const std::string& text) {
    Notes_.push_back(text);
}

void TBenchReport::Info(const std::string& figure, const std::string& measured) {
    Rows_.push_back({figure, measured, "-", "-"});
}

bool TBenchReport::AtMost(const std::string& figure, double value, double limit,
                          const char* format) {
    // Compares the unrounded value, and a value equal to the limit passes. With "%.2f", 1.104
    // against 1.10 prints as 1.10 and is still missed.
    const bool met = value <= limit;
    Judged(figure, Format(format, value), "<= " + Format(format, limit), met);
    return met;
}

bool TBenchReport::AtLeast(const std::string& figure, double value, double limit,
                           const char* format) {
    const bool met = value >= limit;
    Judged(figure, Format(format, value), ">= " + Format(format, limit), met);
    return met;
}

void TBenchReport::Judged(const std::string& figure, const std::string& measured,
                          const std::string& target, bool met) {
    Rows_.push_back({figure, measured, target, met ? "met" : "MISSED"});
    // One missed figure keeps this false for good.
    AllMet_ = AllMet_ && met;
}

std::string TBenchReport::Text() const {
    // The length of the heading "figure", so that the column is never narrower than its title.
    size_t width = 6;
    for (const RRow& row : Rows_) {
        width = std::max(width, row.Figure.size());
    }
    std::string text;
    for (const std::string& note : Notes_) {
        text += note + "\n";
    }
    const int w = static_cast<int>(width);
    text += Format("%-*s %12s %12s  %s\n", w, "figure", "measured", "target", "verdict");
    for (const RRow& row : Rows_) {
        text += Format("%-*s %12s %12s  %s\n", w, row.Figure.c_str(), row.Measured.c_str(),
                       row.Target.c_str(), row.Verdict.c_str());
    }
    return text;
}

bool TBenchReport::Publish() const {
    const std::string text = Text();
    std::fputs(text.c_str(), stdout);
    bool written = false;
    if (FILE* file = std::fopen((Folder_ + "\\" + Name_ + ".txt").c_str(), "w")) {
        written = std::fputs(text.c_str(), file) >= 0;
        // The file is closed first whatever fputs returned; closing flushes the buffer, so a write
        // error may show only here.
        written = std::fclose(file) == 0 && written;
    }
    // Tried even when the text file failed, so that one failure does not cost both files.
    FILE* rows = std::fopen((Folder_ + "\\" + Name_ + ".figures").c_str(), "w");
    if (rows == nullptr) {
        return false;
    }
    for (const RRow& row : Rows_) {
        std::fprintf(rows, "%s\t%s\t%s\t%s\t%s\n", Name_.c_str(), row.Figure.c_str(),
                     row.Measured.c_str(), row.Target.c_str(), row.Verdict.c_str());
    }
    return std::fclose(rows) == 0 && written;
}
