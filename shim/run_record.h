// The end of a run of counted swaps: its record written under this application's name, when
// the run was long enough, and the count started afresh.
#pragma once

#include <cstdint>

namespace qx::shim {

// The mode the shim runs for a stored one: 0 to 3 as they are, any other as 1.
std::uint32_t ModeInEffect(std::int32_t stored);
// Writes the record of the swaps counted since the last end, if there are at least
// kFewestRecordedFrames, and forgets them. Never on the swap path; safe while the process
// ends (see dll_main.cpp).
void EndRun();

} // namespace qx::shim
