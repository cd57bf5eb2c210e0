// Frame pacing: how long a paced swap waits so that swaps are FrameTime apart, on a clock
// of any frequency, and the wait itself.
#pragma once

#include <windows.h>

#include <cstdint>

namespace qx::shim {

// Ticks in ms milliseconds of a clock at ticksPerSecond; no overflow for any ms.
inline std::uint64_t MsToTicks(std::uint32_t ms, std::uint64_t ticksPerSecond) {
    return ms / 1000u * ticksPerSecond + ms % 1000u * ticksPerSecond / 1000u;
}

// Whole units (unitsPerSecond of them a second) in ticks, rounded down; no overflow for a
// clock and units of up to 10 GHz.
inline std::uint64_t TicksToWholeUnits(std::uint64_t ticks, std::uint64_t ticksPerSecond,
                                       std::uint64_t unitsPerSecond) {
    return ticks / ticksPerSecond * unitsPerSecond +
           ticks % ticksPerSecond * unitsPerSecond / ticksPerSecond;
}

// Whole milliseconds in ticks, rounded down.
inline std::uint64_t TicksToWholeMs(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
    return TicksToWholeUnits(ticks, ticksPerSecond, 1000u);
}

// Ticks still to wait, the readings taken modulo the clock's width (mask + 1); 0 when the
// frame already took frameTicks or longer, or when pacing is off.
inline std::uint64_t RemainingTicks(std::uint64_t frameTicks, std::uint64_t now,
                                    std::uint64_t lastSwapTime, std::uint64_t mask) {
    const std::uint64_t elapsed = (now - lastSwapTime) & mask;
    return elapsed >= frameTicks ? 0 : frameTicks - elapsed;
}

// The whole milliseconds to sleep with `remaining` ticks to go, when a sleep ends
// `lateness` ticks after its milliseconds: as many as end at most `tolerance` ticks past
// the deadline. 0: none does, spin the rest.
inline DWORD SleepMs(std::uint64_t remaining, std::uint64_t lateness, std::uint64_t tolerance,
                     std::uint64_t ticksPerSecond) {
    const std::uint64_t latest = remaining + tolerance;
    return latest > lateness ? static_cast<DWORD>(TicksToWholeMs(latest - lateness, ticksPerSecond))
                             : 0;
}

// Waits until frameTimeMs have passed since lastSwapTime on the pacer's clock, which read
// `now` just before: sleeps whole milliseconds, the last of them also when it ends a little
// past the deadline, and spins only through a fraction that no sleep would end near enough.
// Returns the clock's reading at the end, after any wait; never before the deadline. No wait
// (and no further reading) when the time has passed already.
std::uint64_t WaitForFrameEnd(std::uint32_t frameTimeMs, std::uint64_t lastSwapTime,
                              std::uint64_t now);

} // namespace qx::shim
