#include "renderer/tick_clock.h"

#include <windows.h>

namespace {

uint32_t SystemTicks() {
    return GetTickCount();
}

TTickSource CurrentSource = SystemTicks;

} // namespace

uint32_t TickCount() {
    return CurrentSource();
}

TTickSource SetTickSource(TTickSource source) {
    TTickSource previous = CurrentSource;
    CurrentSource = source != nullptr ? source : SystemTicks;
    return previous == SystemTicks ? nullptr : previous;
}
