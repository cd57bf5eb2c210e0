/*
 * Builds the page from top to bottom: each piece is placed by the bottom of the one before it, so
 * the order of creation is the order on screen. A choice in a settings row runs through its saver
 * into the settings object. A new frame time also comes back to the page, which has its
 * application rows refresh their last-run lines.
 */
#include "app/settings_page.h"

#include "app/mode_names.h"
#include "app/screen_style.h"

#include <functional>
#include <memory>

namespace {

// The frame-time row's options are 16 to 22 ms, by index from the shortest; a stored time
// outside them shows an empty box and stays as it is until another is chosen.
constexpr int32_t kShortestFrameTime = 16;

// Then tells the applications, which follow it at "Default".
std::unique_ptr<TSettingsSaver> FrameTimeSaver(int32_t& milliseconds,
                                               std::function<void()> changed) {
    // A pointer copied into both lambdas, which outlive this call; the variable must outlive the
    // saver.
    int32_t* bound = &milliseconds;
    // A stored 20 gives index 4, and choosing index 6 stores 22. A stored 10 gives -6, which has
    // no name.
    return TSettingsSaver::CreateIntMethods([bound] { return *bound - kShortestFrameTime; },
                                            [bound, changed](int32_t index) {
                                                *bound = index + kShortestFrameTime;
                                                // Called after the store, so that whatever it
                                                // refreshes reads the new time.
                                                changed();
                                            });
}

} // namespace

TSettingsPage::TSettingsPage(TParent pageArea, TOptionPopup& popup, TDriverSettings& settings,
                             const RLayoutMetrics& m)
    : TRenderer(pageArea, 0, 0, pageArea->Width(), pageArea->Height(), "") {
    SetAnchors(kAnchorAcross);
    Note = Add<TRendererText>(
        kRestartNoteLeft, m.SettingsTop, Width() - kRestartNoteShrink, 2 * m.LargeTextHeight,
        L"! Apps need to be restarted for changes to take effect !",
        RTextFormat{m.LargeFont, kColorRed, TTextAlign::Centre, TTextWeight::Bold});
    Note->SetAnchors(kAnchorAcross);
    Driver =
        Add<TSettingsHeader>(BelowOf(Note, m.HeaderGap), L"Driver", L"Base driver settings", "", m);
    const ROptionNames& modes = ModeOptions();
    DefaultModeRow = Add<TSettingsList>(BelowOf(Driver, m.RowGap), modes.ShortNames,
                                        modes.Descriptions, L"Default GL mode",
                                        TSettingsSaver::CreateInt(&settings.DefaultMode), popup, m);
    const ROptionNames& frameTimes = FrameTimeOptions();
    // The callback goes through AppRows, still empty here; it runs on a choice, when the loop
    // below has filled it.
    FrameTimeRow = Add<TSettingsList>(
        BelowOf(DefaultModeRow, m.RowGap), frameTimes.ShortNames, frameTimes.Descriptions,
        L"Frame time", FrameTimeSaver(settings.FrameTime, [this] { ShowLastRuns(); }), popup, m);
    Applications = Add<TSettingsHeader>(BelowOf(FrameTimeRow, m.HeaderGap), L"Applications",
                                        L"Auto added once an app uses GL", "", m);
    // With no applications the header stays last, and the page ends below it.
    TRendererBase* last = Applications;
    for (TAppEntry& entry : settings.Apps) {
        TApplicationRow* row =
            Add<TApplicationRow>(BelowOf(last, m.RowGap), entry, settings, popup, m);
        AppRows.push_back(row);
        last = row;
    }
    // A last row at 400, 60 high, with a SettingsTop of 10 makes the page 470 high.
    SetBounds(Left(), Top(), Width(), last->Top() + last->Height() + m.SettingsTop);
}

void TSettingsPage::ShowLastRuns() {
    for (TApplicationRow* row : AppRows) {
        row->ShowLastRun();
    }
}
