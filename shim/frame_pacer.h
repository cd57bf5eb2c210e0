// Frame pacing: how long a paced swap sleeps so that swaps are FrameTime apart.
#pragma once

#include <cstdint>

namespace qx::shim {

// Milliseconds still to wait, modulo 2^32; 0 when the frame already took frameTime
// or longer (the difference then exceeds frameTime), or when pacing is off.
inline std::uint32_t ComputeWait(std::uint32_t frameTime, std::uint32_t now,
                                 std::uint32_t lastSwapTime) {
    const std::uint32_t wait = frameTime - (now - lastSwapTime);
    return wait > frameTime ? 0 : wait;
}

} // namespace qx::shim
