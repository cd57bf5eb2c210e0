// One application on the settings page: its mode row, labelled with its name, and below
// it the row of its own frame time.
#pragma once

#include "app/layout_metrics.h"
#include "app/option_popup.h"
#include "app/settings_screens.h"
#include "renderer/renderer_base.h"
#include "settings/driver_settings.h"

#include <cstdint>

class TApplicationRow : public TRenderer {
public:
    // At (0, top) across the parent; both rows are bound to the entry, which must outlive
    // the row.
    TApplicationRow(TParent parent, int32_t top, TAppEntry& entry, TOptionPopup& popup,
                    const RLayoutMetrics& m);

    TSettingsList* ModeList() const { return ModeRow; }
    TSettingsList* FrameTimeList() const { return FrameTimeRow; }

private:
    TSettingsList* ModeRow = nullptr;
    TSettingsList* FrameTimeRow = nullptr;
};
