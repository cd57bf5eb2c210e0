// The menu: the home and settings buttons and the filler beside them, a row along the top
// in portrait and a column down the left in landscape.
#pragma once

#include "app/layout_metrics.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_check_button.h"
#include "renderer/renderer_repeat_image.h"

class TMenuBar {
public:
    TMenuBar() = default;
    TMenuBar(const TMenuBar&) = delete;
    TMenuBar& operator=(const TMenuBar&) = delete;

    // The fillers and the buttons on the root (home checked), sized by the metrics, which
    // must outlive the menu; a tap on a button calls onClick with it.
    void Build(TRendererBase& root, const TRendererBase::TNotifyEvent& onClick,
               const RLayoutMetrics& metrics);
    // The buttons in a row or a column, the filler of that orientation shown.
    void Layout(bool landscape);
    // Checks the given button and unchecks the other.
    void Check(const TRendererBase* button);
    bool IsBuilt() const { return Home != nullptr; }

    TRendererCheckButton* HomeButton() const { return Home; }
    TRendererCheckButton* SettingsButton() const { return Settings; }
    TRendererRepeatImage* FillHorizontal() const { return Across; }
    TRendererRepeatImage* FillVertical() const { return Down; }

private:
    const RLayoutMetrics* Metrics = nullptr;
    // The tree's elements (the root owns them); these only point at them.
    TRendererRepeatImage* Across = nullptr;
    TRendererRepeatImage* Down = nullptr;
    TRendererCheckButton* Home = nullptr;
    TRendererCheckButton* Settings = nullptr;
};
