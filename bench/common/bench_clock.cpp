/*
 * Turns the performance counter into milliseconds from an arbitrary zero, so only differences
 * between two readings mean anything.
 */
#include "bench_clock.h"

#include <windows.h>

double BenchNowMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}
