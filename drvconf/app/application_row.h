// One application on the settings page: its mode row, labelled with its name, below it the
// row of its own frame time, and below both, when the shim left a record of its last run,
// the line that tells what that run did.
#pragma once

#include "app/layout_metrics.h"
#include "app/option_popup.h"
#include "app/settings_screens.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_text.h"
#include "settings/driver_settings.h"

#include <cstdint>

class TApplicationRow : public TRenderer {
public:
    // At (0, top) across the parent; both rows are bound to the entry, which must outlive
    // the row, as must the settings whose frame time the entry follows at "Default".
    TApplicationRow(TParent parent, int32_t top, TAppEntry& entry, const TDriverSettings& settings,
                    TOptionPopup& popup, const RLayoutMetrics& m);

    TSettingsList* ModeList() const { return ModeRow; }
    TSettingsList* FrameTimeList() const { return FrameTimeRow; }
    // None without a record.
    TRendererText* LastRunText() const { return LastRun; }

    // Tells the last run against the entry's mode and frame time as they are now.
    void ShowLastRun();

private:
    const TAppEntry* Entry;
    const TDriverSettings* Settings;
    TSettingsList* ModeRow = nullptr;
    TSettingsList* FrameTimeRow = nullptr;
    TRendererText* LastRun = nullptr;
};
