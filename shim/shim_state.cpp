#include "shim_state.h"

#include <mmsystem.h>

namespace qx::shim {

TShimSettings Settings;
TShimBindings Bindings;
TSurfaceTracking Tracking;
TPacerClock Clock = {timeGetTime, ::Sleep};

} // namespace qx::shim
