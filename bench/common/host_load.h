// How busy the host is, printed beside a timing so that a busy machine can be told from
// a regression: the runnable tasks during the run and how late Sleep(1) returns.
#pragma once

// How much later than asked Sleep(1) returns, in ms.
struct RSleepLateness {
    double Median = 0;
    double P99 = 0;
};

RSleepLateness MeasureSleepLateness();

// Runnable tasks of the whole host right now (the fourth field of Linux's loadavg, read
// through Wine's Z: drive), or -1 where the host does not say.
int RunnableTasks();

// The mean of RunnableTasks over samples taken during a run, less the caller's own
// running threads.
class TRunnableSampler {
public:
    explicit TRunnableSampler(int ownThreads) : OwnThreads_(ownThreads) {}

    void Sample();
    // -1 when no sample could be read.
    double Mean() const { return Count_ > 0 ? double(Sum_) / Count_ : -1; }

private:
    int OwnThreads_;
    int Sum_ = 0;
    int Count_ = 0;
};
