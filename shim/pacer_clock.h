// The clock the pacer reads: the performance counter where the device has one finer than
// a millisecond, else the multimedia timer's milliseconds.
#pragma once

#include "shim_state.h"

namespace qx::shim {

// The performance counter when it is there (QueryPerformanceFrequency's result and
// frequency) and finer than a millisecond, else the millisecond clock.
TPacerClock ClockForCounter(BOOL available, LONGLONG frequency);
// The finer of the two that the device offers.
TPacerClock ChoosePacerClock();

} // namespace qx::shim
