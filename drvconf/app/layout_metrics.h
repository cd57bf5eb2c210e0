// Every size and position of the configurator's own elements, written once for a
// high-resolution screen (480 x 800) and divided by the screen's scale at start; the
// application holds the scaled table and hands it to the pieces it builds.
#pragma once

#include <cstdint>

// X(name, high-resolution value, what it is for). Font heights are negative: the
// character height of a logical font.
#define QX_LAYOUT_METRICS(X)                                                                       \
    X(MenuButtonWidth, 160, "menu button; vertical filler; page area left in landscape")           \
    X(MenuButtonHeight, 80, "menu button; horizontal filler; page area top in portrait")           \
    X(BackgroundTile, 160, "one background tile")                                                  \
    X(HomeTitleTop, 16, "home title top; space below the home page")                               \
    X(SettingsTop, 16, "restart note top; space below the settings page")                          \
    X(SmallTextHeight, 27, "small text row")                                                       \
    X(SmallFont, -22, "small font")                                                                \
    X(LargeTextHeight, 31, "large text row, the home page's row unit")                             \
    X(LargeFont, -26, "large font")                                                                \
    X(PopupTitleInset, 16, "popup caption left edge and right inset")                              \
    X(HeaderGap, 16, "gap above a settings header")                                                \
    X(RowGap, 8, "gap above a settings row and between popup options")                             \
    X(HeaderHeight, 78, "settings header")                                                         \
    X(HeaderRuleInset, 16, "left and right inset of the header rule")                              \
    X(HeaderRuleHeight, 4, "thickness of the header rule")                                         \
    X(HeaderIconLeft, 28, "header icon box left")                                                  \
    X(HeaderIconTop, 16, "header icon box top")                                                    \
    X(HeaderIconSize, 46, "header icon box side")                                                  \
    X(HeaderTitleLeft, 60, "header heading left")                                                  \
    X(HeaderTitleTop, 12, "header heading top")                                                    \
    X(HeaderTitleInset, 16, "header heading right inset")                                          \
    X(HeaderSubLeft, 60, "header subheading left")                                                 \
    X(HeaderSubTop, 40, "header subheading top")                                                   \
    X(HeaderSubInset, 16, "header subheading right inset")                                         \
    X(RowHeight, 78, "settings row; popup option")                                                 \
    X(ValueBoxLeft, 48, "value box left in a row")                                                 \
    X(ValueBoxTop, 31, "value box top in a row")                                                   \
    X(ValueBoxWidth, 380, "value box; popup option width")                                         \
    X(ValueBoxHeight, 40, "value box")                                                             \
    X(ValueTextLeft, 12, "text inset inside a value box, both sides")                              \
    X(ValueTextTop, 6, "text top inside a value box")                                              \
    X(RowLabelLeft, 60, "row label left")                                                          \
    X(RowLabelTop, 2, "row label top")                                                             \
    X(RowLabelInset, 16, "row label right inset")                                                  \
    X(AppFrameTimeTop, 78, "frame-time row's top inside an application row")                       \
    X(AppRowHeight, 156, "application row: its mode row and its frame-time row")                   \
    X(AppLastRunTop, 152, "last-run line's top in an application row, which then ends below it")   \
    X(OptionTop, 8, "first popup option top")                                                      \
    X(OptionBoxTop, 6, "value box top inside an option")                                           \
    X(OptionDescTop, 46, "description line top inside an option")                                  \
    X(PopupWidth, 448, "popup")                                                                    \
    X(PopupTopHeight, 86, "popup frame top piece; option list top")                                \
    X(PopupMiddleHeight, 86, "one middle piece of the popup frame")                                \
    X(PopupBottomHeight, 32, "popup frame bottom piece; space below the option list")              \
    X(PopupListInset, 16, "left and right inset of the option list")                               \
    X(PopupMargin, 16, "least free space above and below the popup")                               \
    X(PopupTitleHeight, 62, "popup caption")

// The layout table as an object, with one int32_t field for each entry of QX_LAYOUT_METRICS. An
// entry added to the list gets its field here and its division in ScaledMetrics with no further
// edit. A default-constructed table holds the high-resolution sizes, the same as a scale of 1
// gives. The menu and the popup keep a pointer to the table they are built with, not a copy, so it
// must stay at its address for as long as they are laid out or opened.
struct RLayoutMetrics {
// The entry's value becomes the field's default initializer, which is why ScaledMetrics can start
// from a plain local table and divide each field in place. The purpose text is dropped in this
// expansion. The macro is undefined right after its use, so the name does not reach the files that
// include this header.
#define QX_METRIC_FIELD(name, value, purpose) int32_t name = value;
    // Each entry is divided on its own, so sums can lose a pixel. At scale 2 LargeTextHeight goes
    // from 31 to 15, and two such rows take 30, not 31. Truncation toward zero holds for the
    // negative fonts too: -22 becomes -11 at scale 2 and -5 at scale 4. Some entries depend on
    // each other and must be changed together: AppFrameTimeTop equals RowHeight (78), AppRowHeight
    // is twice that (156), and OptionBoxTop + ValueBoxHeight (6 + 40) gives OptionDescTop (46).
    QX_LAYOUT_METRICS(QX_METRIC_FIELD)
#undef QX_METRIC_FIELD
};

// The high-resolution table with every entry divided by scale (truncating toward zero).
RLayoutMetrics ScaledMetrics(int32_t scale);

// Sizes the scale leaves alone.
inline constexpr int32_t kDonateWidth = 140;
inline constexpr int32_t kRestartNoteLeft = 28;
// Twice kRestartNoteLeft: a width cut by this much and placed at that left edge has equal space on
// both sides, as 480 - 56 = 424 runs from 28 to 452.
inline constexpr int32_t kRestartNoteShrink = 56;
