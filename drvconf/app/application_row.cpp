#include "app/application_row.h"

#include "app/app_frame_time_options.h"
#include "app/mode_names.h"
#include "support/text_utils.h"

#include <memory>

namespace {

// Reads and writes the entry's frame time as an index into its options.
std::unique_ptr<TSettingsSaver>
FrameTimeSaver(TAppEntry& entry, std::shared_ptr<const TAppFrameTimeOptions> options) {
    TAppEntry* bound = &entry;
    return TSettingsSaver::CreateIntMethods(
        [bound, options] { return options->IndexOf(bound->FrameTime); },
        [bound, options](int32_t index) { bound->FrameTime = options->ValueAt(index); });
}

} // namespace

TApplicationRow::TApplicationRow(TParent parent, int32_t top, TAppEntry& entry, TOptionPopup& popup,
                                 const RLayoutMetrics& m)
    : TRenderer(parent, 0, top, parent ? parent->Width() : 0, m.AppRowHeight, "") {
    SetAnchors(kAnchorAcross);
    const std::wstring name = Widen(entry.Name);
    const ROptionNames& modes = ModeOptions();
    ModeRow = Add<TSettingsList>(0, modes.ShortNames, modes.Descriptions, name,
                                 TSettingsSaver::CreateInt(&entry.Mode), popup, m);
    // The options are fixed here: a stored frame time not among them stays offered.
    auto frameTimes = std::make_shared<const TAppFrameTimeOptions>(entry.FrameTime);
    FrameTimeRow =
        Add<TSettingsList>(m.AppFrameTimeTop, frameTimes->ShortNames(), frameTimes->Descriptions(),
                           L"Frame time", FrameTimeSaver(entry, frameTimes), popup, m);
    FrameTimeRow->SetPopupTitle(name + L" frame time");
}
