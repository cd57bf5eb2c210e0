/*
 * Turns a run's frame statistics into one line of text. LastRunLine asks RanWith whether the run's
 * settings differ from the present ones, which picks the opening words, then adds two rates made
 * by FrameRateText.
 */
#include "app/last_run_line.h"

#include "app/mode_names.h"

#include "common/registry_names.h"

#include <string>
#include <vector>

namespace {

// What the run had of the settings, where they differ from now; empty where they agree.
std::wstring RanWith(const qx::RFrameStatsRecord& run, int32_t modeNow, int32_t frameTimeNow) {
    const bool paced = run.Mode != static_cast<uint32_t>(qx::kModeOriginal);
    const bool sameMode = run.Mode == static_cast<uint32_t>(modeNow);
    // In the original mode a different frame time is no difference, since it paces nothing.
    if (sameMode && (!paced || run.FrameTimeMs == static_cast<uint32_t>(frameTimeNow))) {
        return L"";
    }
    const std::vector<std::wstring>& names = ModeOptions().ShortNames;
    // A record may hold a mode number beyond the known names; 7 then reads "mode 7".
    std::wstring ran =
        run.Mode < names.size() ? names[run.Mode] : L"mode " + std::to_wstring(run.Mode);
    if (paced) {
        ran += L" " + std::to_wstring(run.FrameTimeMs) + L" ms";
    }
    return ran;
}

} // namespace

std::wstring FrameRateText(uint32_t periodUs) {
    if (periodUs == 0) {
        return L"0.0";
    }
    // Tenths of a frame a second, halves rounded up.
    const uint64_t tenths = (20000000u / uint64_t(periodUs) + 1u) / 2u;
    return std::to_wstring(tenths / 10u) + L"." + std::to_wstring(tenths % 10u);
}

std::wstring LastRunLine(const qx::RFrameStatsRecord& run, int32_t modeNow, int32_t frameTimeNow) {
    const std::wstring ran = RanWith(run, modeNow, frameTimeNow);
    return (ran.empty() ? L"Last run" : L"Ran " + ran) + L": " + FrameRateText(run.MeanPeriodUs) +
           L" fps, 1 % low " + FrameRateText(run.P99PeriodUs);
}
