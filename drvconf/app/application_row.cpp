#include "app/application_row.h"

#include "app/app_frame_time_options.h"
#include "app/last_run_line.h"
#include "app/mode_names.h"
#include "app/screen_style.h"
#include "support/text_utils.h"

#include "common/registry_names.h"

#include <functional>
#include <memory>

namespace {

// Reads and writes the entry's mode, then tells the row.
std::unique_ptr<TSettingsSaver> ModeSaver(TAppEntry& entry, std::function<void()> changed) {
    TAppEntry* bound = &entry;
    return TSettingsSaver::CreateIntMethods([bound] { return bound->Mode; },
                                            [bound, changed](int32_t mode) {
                                                bound->Mode = mode;
                                                changed();
                                            });
}

// Reads and writes the entry's frame time as an index into its options, then tells the row.
std::unique_ptr<TSettingsSaver> FrameTimeSaver(TAppEntry& entry,
                                               std::shared_ptr<const TAppFrameTimeOptions> options,
                                               std::function<void()> changed) {
    TAppEntry* bound = &entry;
    return TSettingsSaver::CreateIntMethods(
        [bound, options] { return options->IndexOf(bound->FrameTime); },
        [bound, options, changed](int32_t index) {
            bound->FrameTime = options->ValueAt(index);
            changed();
        });
}

} // namespace

TApplicationRow::TApplicationRow(TParent parent, int32_t top, TAppEntry& entry,
                                 const TDriverSettings& settings, TOptionPopup& popup,
                                 const RLayoutMetrics& m)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0,
                entry.LastRun ? m.AppLastRunTop + m.SmallTextHeight : m.AppRowHeight, ""),
      Entry(&entry), Settings(&settings) {
    SetAnchors(kAnchorAcross);
    const std::wstring name = Widen(entry.Name);
    const ROptionNames& modes = ModeOptions();
    ModeRow = Add<TSettingsList>(0, modes.ShortNames, modes.Descriptions, name,
                                 ModeSaver(entry, [this] { ShowLastRun(); }), popup, m);
    // The options are fixed here: a stored frame time not among them stays offered.
    auto frameTimes = std::make_shared<const TAppFrameTimeOptions>(entry.FrameTime);
    FrameTimeRow = Add<TSettingsList>(
        m.AppFrameTimeTop, frameTimes->ShortNames(), frameTimes->Descriptions(), L"Frame time",
        FrameTimeSaver(entry, frameTimes, [this] { ShowLastRun(); }), popup, m);
    FrameTimeRow->SetPopupTitle(name + L" frame time");
    if (entry.LastRun) {
        LastRun = Add<TRendererText>(m.RowLabelLeft, m.AppLastRunTop,
                                     Width() - m.RowLabelInset - m.RowLabelLeft, m.SmallTextHeight,
                                     L"", RTextFormat{m.SmallFont, kColorGrey});
        LastRun->SetAnchors(kAnchorAcross);
        ShowLastRun();
    }
}

void TApplicationRow::ShowLastRun() {
    if (LastRun == nullptr || !Entry->LastRun) {
        return;
    }
    const int32_t frameTime =
        qx::IsOwnFrameTime(Entry->FrameTime) ? Entry->FrameTime : Settings->FrameTime;
    LastRun->SetText(LastRunLine(*Entry->LastRun, Entry->Mode, frameTime));
}
