/*
 * Gauges the host's load in two ways: by timing short sleeps, and by reading the count of runnable
 * tasks, which the sampler sums up for a mean.
 */
#include "host_load.h"

#include "bench_clock.h"
#include "bench_report.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSleepSamples = 200;

} // namespace

RSleepLateness MeasureSleepLateness() {
    std::vector<double> late;
    for (int i = 0; i < kSleepSamples; ++i) {
        const double start = BenchNowMs();
        Sleep(1);
        late.push_back(BenchNowMs() - start - 1.0);
    }
    return {Percentile(late, 0.5), Percentile(late, 0.99)};
}

int RunnableTasks() {
    FILE* file = std::fopen("Z:\\proc\\loadavg", "r");
    if (file == nullptr) {
        return -1;
    }
    double one = 0, five = 0, fifteen = 0;
    int running = 0, total = 0;
    const int read =
        std::fscanf(file, "%lf %lf %lf %d/%d", &one, &five, &fifteen, &running, &total);
    std::fclose(file);
    // A partly read line counts as unknown.
    return read == 5 ? running : -1;
}

void TRunnableSampler::Sample() {
    const int runnable = RunnableTasks();
    if (runnable >= 0) {
        // Held at zero: with 3 own threads and 2 tasks runnable, the sample adds 0, not -1.
        Sum_ += std::max(0, runnable - OwnThreads_);
        ++Count_;
    }
}
