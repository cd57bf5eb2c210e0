/*
 * Picks the time source for pacing and packs it with its rate and wrap mask, so that callers can
 * do tick arithmetic without knowing which source they have.
 */
#include "pacer_clock.h"

#include <mmsystem.h>

namespace qx::shim {

namespace {

std::uint64_t PerformanceCounterNow() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<std::uint64_t>(count.QuadPart);
}

std::uint64_t MillisecondNow() {
    return timeGetTime();
}

constexpr std::uint64_t kMillisecondsPerSecond = 1000;

} // namespace

TPacerClock ClockForCounter(BOOL available, LONGLONG frequency) {
    // A counter of exactly 1000 Hz is no finer than the millisecond clock and is passed over.
    if (available && frequency > static_cast<LONGLONG>(kMillisecondsPerSecond)) {
        return {PerformanceCounterNow, ::Sleep, static_cast<std::uint64_t>(frequency),
                ~std::uint64_t(0)};
    }
    // timeGetTime wraps at 2^32 ms.
    return {MillisecondNow, ::Sleep, kMillisecondsPerSecond, 0xFFFFFFFFu};
}

TPacerClock ChoosePacerClock() {
    LARGE_INTEGER frequency;
    const BOOL available = QueryPerformanceFrequency(&frequency);
    // The frequency is read only after a successful query, which is what fills it in.
    return ClockForCounter(available, available ? frequency.QuadPart : 0);
}

} // namespace qx::shim
