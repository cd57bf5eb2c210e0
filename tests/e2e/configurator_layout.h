// Where things are on the configurator's screen, in client coordinates, computed from
// the layout table the way the pages lay themselves out: the test taps and looks there.
#pragma once

#include "app/layout_metrics.h"
#include "app/my_app.h"
#include "wince_shell.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// Answers are worked out from M on each call and nothing is cached, so filling LastRunLines moves
// the rows below at once. Methods ending in Top return heights within the settings page; those
// returning a RECT give client coordinates, since Page adds the page's origin. Pass a Top result
// to RowLabel, ValueBox or HeaderRule as it is, without adding the origin first.
struct RConfiguratorLayout {
    RLayoutMetrics M;
    int32_t ClientWidth = 0; // the root element's size
    int32_t ClientHeight = 0;
    bool Landscape = false;
    // By row: whether that application shows the line of its last run; rows beyond show none.
    std::vector<bool> LastRunLines;

    // screenWidth/Height decide scale and orientation; client size is the window's.
    RConfiguratorLayout(int32_t screenWidth, int32_t screenHeight, int32_t clientWidth,
                        int32_t clientHeight)
        : M(ScaledMetrics(IsHiResScreen(screenWidth, screenHeight) ? 1 : 2)),
          ClientWidth(clientWidth), ClientHeight(clientHeight),
          Landscape(screenWidth >= screenHeight) {}

    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    RECT HomeButton() const { return {0, 0, M.MenuButtonWidth, M.MenuButtonHeight}; }
    RECT SettingsButton() const {
        return Landscape ? RECT{0, M.MenuButtonHeight, M.MenuButtonWidth, 2 * M.MenuButtonHeight}
                         : RECT{M.MenuButtonWidth, 0, 2 * M.MenuButtonWidth, M.MenuButtonHeight};
    }
    POINT PageOrigin() const {
        return Landscape ? POINT{M.MenuButtonWidth, 0} : POINT{0, M.MenuButtonHeight};
    }
    // Portrait loses height to the buttons instead, which SettingsScrollEnd takes off.
    int32_t PageWidth() const { return Landscape ? ClientWidth - M.MenuButtonWidth : ClientWidth; }

    // Settings page, unscrolled.
    RECT RestartNote() const {
        // DriverHeaderTop reserves the same two large text lines, so a change of this height must
        // be made there too.
        return Page(kRestartNoteLeft, M.SettingsTop, PageWidth() - kRestartNoteShrink,
                    2 * M.LargeTextHeight);
    }
    int32_t DriverHeaderTop() const { return M.SettingsTop + 2 * M.LargeTextHeight + M.HeaderGap; }
    int32_t DefaultModeTop() const { return DriverHeaderTop() + M.HeaderHeight + M.RowGap; }
    int32_t FrameTimeTop() const { return DefaultModeTop() + M.RowHeight + M.RowGap; }
    int32_t ApplicationsHeaderTop() const { return FrameTimeTop() + M.RowHeight + M.HeaderGap; }
    // An application's row (its mode), the frame-time row below it and its last run's line.
    int32_t ApplicationTop(int32_t i) const {
        // Row heights differ, so they are summed rather than multiplied. With rows of 60, 80 with
        // a last-run line, a gap of 4 and LastRunLines {true}, row 2 starts 84 + 64 = 148 below
        // row 0. An i one past the last row is valid and gives the place where the next row would
        // go.
        int32_t top = ApplicationsHeaderTop() + M.HeaderHeight + M.RowGap;
        for (int32_t above = 0; above < i; ++above) {
            top += ApplicationHeight(above) + M.RowGap;
        }
        return top;
    }
    int32_t ApplicationHeight(int32_t i) const {
        // The size test must come first: it keeps the index within the vector, which may be empty
        // or shorter than the list of applications. i must not be negative.
        const bool line = i < static_cast<int32_t>(LastRunLines.size()) && LastRunLines[i];
        return line ? M.AppLastRunTop + M.SmallTextHeight : M.AppRowHeight;
    }
    int32_t AppFrameTimeTop(int32_t i) const { return ApplicationTop(i) + M.AppFrameTimeTop; }
    RECT LastRunLine(int32_t applicationTop) const {
        return Page(M.RowLabelLeft, applicationTop + M.AppLastRunTop,
                    PageWidth() - M.RowLabelInset - M.RowLabelLeft, M.SmallTextHeight);
    }
    // Scroll position of the settings page pulled to its end, with this many applications.
    int32_t SettingsScrollEnd(int32_t applications) const {
        // ApplicationTop of the count lies one gap past the last row, so that gap comes off;
        // SettingsTop is added again as the margin under the rows.
        const int32_t pageHeight = ApplicationTop(applications) - M.RowGap + M.SettingsTop;
        const int32_t areaHeight = Landscape ? ClientHeight : ClientHeight - M.MenuButtonHeight;
        // A page of 900 in an area of 740 scrolls to 160; one that fits stays at 0.
        return std::max(0, pageHeight - areaHeight);
    }
    RECT HeaderHeading(int32_t headerTop) const {
        return Page(M.HeaderTitleLeft, headerTop + M.HeaderTitleTop,
                    PageWidth() - M.HeaderTitleInset - M.HeaderTitleLeft, M.LargeTextHeight);
    }
    RECT HeaderRule(int32_t headerTop) const {
        return Page(M.HeaderRuleInset, headerTop, PageWidth() - 2 * M.HeaderRuleInset,
                    M.HeaderRuleHeight);
    }
    RECT RowLabel(int32_t rowTop) const {
        return Page(M.RowLabelLeft, rowTop + M.RowLabelTop,
                    PageWidth() - M.RowLabelInset - M.RowLabelLeft, M.SmallTextHeight);
    }
    RECT ValueBox(int32_t rowTop) const {
        return Page(M.ValueBoxLeft, rowTop + M.ValueBoxTop, M.ValueBoxWidth, M.ValueBoxHeight);
    }
    RECT ValueText(int32_t rowTop) const {
        const RECT box = ValueBox(rowTop);
        // The box already includes the page's origin, so these offsets must not go through Page
        // again.
        return {box.left + M.ValueTextLeft, box.top + M.ValueTextTop,
                box.left + M.ValueBoxWidth - M.ValueTextLeft,
                box.top + M.ValueTextTop + M.SmallTextHeight};
    }

    // The popup, its list and its options (list unscrolled).
    RECT Popup() const {
        const RPopupFrameSize frame = FrameSize();
        const int32_t left = (ClientWidth - M.PopupWidth) / 2;
        const int32_t top = (ClientHeight - frame.Height) / 2;
        return {left, top, left + M.PopupWidth, top + frame.Height};
    }
    RECT PopupList() const {
        const RECT popup = Popup();
        return {popup.left + M.PopupListInset, popup.top + M.PopupTopHeight,
                popup.right - M.PopupListInset, popup.bottom - M.PopupBottomHeight};
    }
    RECT OptionBox(int32_t i) const {
        const RECT list = PopupList();
        const int32_t left = list.left + (list.right - list.left - M.ValueBoxWidth) / 2;
        const int32_t top = list.top + M.OptionTop + i * (M.RowHeight + M.RowGap) + M.OptionBoxTop;
        return {left, top, left + M.ValueBoxWidth, top + M.ValueBoxHeight};
    }
    RECT OptionName(int32_t i) const {
        const RECT box = OptionBox(i);
        return {box.left + M.ValueTextLeft, box.top + M.ValueTextTop, box.right - M.ValueTextLeft,
                box.top + M.ValueTextTop + M.SmallTextHeight};
    }
    RECT OptionDescription(int32_t i) const {
        const RECT box = OptionBox(i);
        // OptionBoxTop and OptionDescTop both count from the option row's top, so the first is
        // taken off to get back there.
        const int32_t top = box.top - M.OptionBoxTop + M.OptionDescTop;
        return {box.left + M.ValueTextLeft, top, box.right - M.ValueTextLeft,
                top + M.SmallTextHeight};
    }
    // The options' extent in the list and how far the list scrolls with that many.
    int32_t PopupContentHeight(int32_t options) const {
        // The last row has no gap after it: three options with OptionTop 10, rows of 40 and gaps
        // of 4 give 10 + 88 + 40 = 138.
        return M.OptionTop + (options - 1) * (M.RowHeight + M.RowGap) + M.RowHeight;
    }
    int32_t PopupScrollEnd(int32_t options) const {
        const RECT list = PopupList();
        // RECT members are LONG, so the type is spelled out: std::max could not deduce one type
        // from 0 and a long.
        return std::max<int32_t>(0, PopupContentHeight(options) - (list.bottom - list.top));
    }
    static RECT Scrolled(RECT r, int32_t scrollY) {
        // Scrolling down moves content up: a top of 300 at scroll 120 becomes 180. r is a copy, so
        // the caller's rectangle stays.
        OffsetRect(&r, 0, -scrollY);
        return r;
    }
    RECT PopupTitle() const {
        const RECT popup = Popup();
        // The title's bottom edge is the list's top edge, so it is placed upwards from there.
        const int32_t top = popup.top + M.PopupTopHeight - M.PopupTitleHeight;
        return {popup.left + M.PopupTitleInset, top, popup.right, top + M.PopupTitleHeight};
    }

private:
    RPopupFrameSize FrameSize() const { return PopupFrameSize(ClientHeight, M); }
    RECT Page(int32_t left, int32_t top, int32_t width, int32_t height) const {
        const POINT origin = PageOrigin();
        return {origin.x + left, origin.y + top, origin.x + left + width, origin.y + top + height};
    }
};
