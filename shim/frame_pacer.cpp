#include "frame_pacer.h"

#include "shim_state.h"

namespace qx::shim {

namespace {

// Sleep returns about this much later than its milliseconds on an idle machine.
constexpr std::uint64_t kSleepLatenessUs = 100;
// A frame may end this much past its deadline. Spinning to the deadline instead costs the
// CPU up to a millisecond a frame, which on a phone is the game's time and the battery.
constexpr std::uint64_t kLateToleranceUs = 300;

std::uint64_t UsToTicks(std::uint64_t us, std::uint64_t ticksPerSecond) {
    return us * ticksPerSecond / 1000000u;
}

} // namespace

std::uint64_t WaitForFrameEnd(std::uint32_t frameTimeMs, std::uint64_t lastSwapTime,
                              std::uint64_t now) {
    const std::uint64_t frequency = Clock.TicksPerSecond;
    const std::uint64_t frameTicks = MsToTicks(frameTimeMs, frequency);
    const std::uint64_t lateness = UsToTicks(kSleepLatenessUs, frequency);
    const std::uint64_t tolerance = UsToTicks(kLateToleranceUs, frequency);
    for (;;) {
        const std::uint64_t remaining = RemainingTicks(frameTicks, now, lastSwapTime, Clock.Mask);
        if (remaining == 0) {
            return now;
        }
        const DWORD sleep = SleepMs(remaining, lateness, tolerance, frequency);
        if (sleep != 0) {
            Clock.Sleep(sleep);
        } else {
            YieldProcessor();
        }
        now = Clock.Now();
    }
}

} // namespace qx::shim
