#include "app/app_frame_time_options.h"

#include "settings/driver_settings.h"

#include "common/registry_names.h"

#include <algorithm>

namespace {

// The frame times offered besides "Default": the driver's 16 to 22 ms, and 25, 33 and
// 40 ms for games that cannot hold 60 frames a second.
const std::vector<int32_t>& OfferedFrameTimes() {
    static const std::vector<int32_t> values{16, 17, 18, 19, 20, 21, 22, 25, 33, 40};
    return values;
}

} // namespace

TAppFrameTimeOptions::TAppFrameTimeOptions(int32_t current) {
    FValues = OfferedFrameTimes();
    if (qx::IsOwnFrameTime(current) &&
        std::find(FValues.begin(), FValues.end(), current) == FValues.end()) {
        FValues.insert(std::upper_bound(FValues.begin(), FValues.end(), current), current);
    }
    FValues.insert(FValues.begin(), kFrameTimeDefault);
    for (const int32_t value : FValues) {
        FShortNames.push_back(AppFrameTimeName(value));
        FDescriptions.push_back(AppFrameTimeDescription(value));
    }
}

int32_t TAppFrameTimeOptions::IndexOf(int32_t value) const {
    if (!qx::IsOwnFrameTime(value)) {
        value = kFrameTimeDefault;
    }
    const auto found = std::find(FValues.begin(), FValues.end(), value);
    return found != FValues.end() ? static_cast<int32_t>(found - FValues.begin()) : -1;
}

int32_t TAppFrameTimeOptions::ValueAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(FValues.size())) {
        return kFrameTimeDefault;
    }
    return FValues[static_cast<size_t>(index)];
}

std::wstring AppFrameTimeName(int32_t value) {
    if (!qx::IsOwnFrameTime(value)) {
        return L"Default";
    }
    return std::to_wstring(value) + L" ms";
}

std::wstring AppFrameTimeDescription(int32_t value) {
    if (!qx::IsOwnFrameTime(value)) {
        return L"Use the global frame time";
    }
    if (value == 0) {
        return L"No frame limit";
    }
    // Halves round up: 16 ms gives 62.5, shown as 63.
    const int32_t rate = (2000 / value + 1) / 2;
    return std::to_wstring(rate) + (rate == 1 ? L" frame a second" : L" frames a second");
}
