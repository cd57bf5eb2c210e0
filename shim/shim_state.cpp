/*
 * Defines the shared state; Clock is chosen during static initialisation.
 */
#include "shim_state.h"

#include "pacer_clock.h"

namespace qx::shim {

TShimSettings Settings;
TShimBindings Bindings;
TSurfaceTracking Tracking;
TPacerClock Clock = ChoosePacerClock();

} // namespace qx::shim
