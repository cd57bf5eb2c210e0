#define QX_BUILDING_DOUBLE_LOG
#include "double_log.h"

#include <cstring>

namespace {

TDoubleRecord Record;

// Places of the bound functions in the shim's export list.
constexpr std::intptr_t kChooseConfigPlace = 6;
constexpr std::intptr_t kCreateWindowSurfacePlace = 16;
constexpr std::intptr_t kSwapBuffersPlace = 60;
constexpr std::intptr_t kWaitClientPlace = 64;

struct TResetAtLoad {
    TResetAtLoad() { DoubleReset(); }
} ResetAtLoad;

} // namespace

extern "C" {

TDoubleRecord* DoubleRecord() {
    return &Record;
}

void DoubleReset() {
    std::memset(&Record, 0, sizeof(Record));
    Record.ChooseConfigResult = static_cast<unsigned int>(kVendorEglIdBase + kChooseConfigPlace);
    Record.CreateWindowSurfaceResult =
        reinterpret_cast<void*>(kVendorEglIdBase + kCreateWindowSurfacePlace);
    Record.SwapBuffersResult = static_cast<unsigned int>(kVendorEglIdBase + kSwapBuffersPlace);
    Record.WaitClientResult = static_cast<unsigned int>(kVendorEglIdBase + kWaitClientPlace);
}

void DoubleRecordEvent(std::int32_t event) {
    if (Record.EventTotal < kRecordedEvents) {
        Record.Events[Record.EventTotal] = event;
    }
    ++Record.EventTotal;
    if (event > 0 && event < kEventCount) {
        ++Record.EventCounts[event];
    }
}

} // extern "C"
