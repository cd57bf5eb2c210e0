// The settings page: the restart note, the driver's settings (default mode, frame time)
// and one row per application that has used GL with its mode, its own frame time and the
// line of its last run, each bound to its value.
#pragma once

#include "app/application_row.h"
#include "app/layout_metrics.h"
#include "app/option_popup.h"
#include "app/settings_screens.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_text.h"
#include "settings/driver_settings.h"

#include <vector>

class TSettingsPage : public TRenderer {
public:
    // At (0, 0) in the page area, its size, across it; as high as its rows need. The rows
    // are bound to the settings, which must outlive the page, and open the popup.
    TSettingsPage(TParent pageArea, TOptionPopup& popup, TDriverSettings& settings,
                  const RLayoutMetrics& m);

    TRendererText* RestartNote() const { return Note; }
    TSettingsHeader* DriverHeader() const { return Driver; }
    TSettingsList* DefaultModeList() const { return DefaultModeRow; }
    TSettingsList* FrameTimeList() const { return FrameTimeRow; }
    TSettingsHeader* ApplicationsHeader() const { return Applications; }
    // In the order of the application list.
    const std::vector<TApplicationRow*>& ApplicationRows() const { return AppRows; }
    // Each application's line of its last run against the settings as they are now.
    void ShowLastRuns();

private:
    TRendererText* Note = nullptr;
    TSettingsHeader* Driver = nullptr;
    TSettingsList* DefaultModeRow = nullptr;
    TSettingsList* FrameTimeRow = nullptr;
    TSettingsHeader* Applications = nullptr;
    std::vector<TApplicationRow*> AppRows;
};
