#include "frame_pacer.h"

#include "shim_state.h"

namespace qx::shim {

namespace {

// Sleep returns this much late, or less, on an idle machine; the sleeps end this much before
// the deadline so that the spin, not the sleep, finishes the frame.
constexpr std::uint64_t kSleepLatenessUs = 200;

} // namespace

std::uint64_t WaitForFrameEnd(std::uint32_t frameTimeMs, std::uint64_t lastSwapTime) {
    const std::uint64_t frequency = Clock.TicksPerSecond;
    const std::uint64_t frameTicks = MsToTicks(frameTimeMs, frequency);
    const std::uint64_t allowance = kSleepLatenessUs * frequency / 1000000u;
    for (;;) {
        const std::uint64_t now = Clock.Now();
        const std::uint64_t remaining = RemainingTicks(frameTicks, now, lastSwapTime, Clock.Mask);
        if (remaining == 0) {
            return now;
        }
        const DWORD sleep = SleepMs(remaining, allowance, frequency);
        if (sleep != 0) {
            Clock.Sleep(sleep);
        } else {
            YieldProcessor();
        }
    }
}

} // namespace qx::shim
