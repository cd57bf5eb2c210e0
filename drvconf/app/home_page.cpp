/*
 * Builds the home page as one column of centred texts, each placed from the top of an earlier one,
 * with the donate button last. The constructor fixes all vertical positions, then fits the page's
 * height to them. Layout only moves the button sideways, so it can run again after each change of
 * the page's width.
 */
#include "app/home_page.h"

#include "app/screen_style.h"

#include "common/registry_names.h"

#include <string>

#ifndef QX_MAKER_WEB_ADDRESS
#define QX_MAKER_WEB_ADDRESS "https://example.org/orvane"
#endif

namespace {

const wchar_t* const kMakerWebAddress = QX_WIDEN(QX_MAKER_WEB_ADDRESS);
const wchar_t* const kVersion = L"2.00";

} // namespace

THomePage::THomePage(TParent pageArea, const RLayoutMetrics& m)
    : TRenderer(pageArea, 0, 0, pageArea->Width(), pageArea->Height(), "") {
    SetAnchors(kAnchorAcross);
    const int32_t row = m.LargeTextHeight;
    const int32_t width = Width();
    auto line = [&](int32_t top, const std::wstring& text, TTextWeight weight) {
        auto* element =
            Add<TRendererText>(0, top, width, row, text,
                               RTextFormat{m.LargeFont, kColorWhite, TTextAlign::Centre, weight});
        element->SetAnchors(kAnchorAcross);
        return element;
    };
    // At scale 1 (top 16, row 31) the tops are 16, 47, 109, 140, 202 and 264, then 357 for the
    // button.
    Title = line(m.HomeTitleTop, L"Quessor", TTextWeight::Bold);
    Version = line(Title->Top() + row, std::wstring(L"version ") + kVersion, TTextWeight::Regular);
    Credits =
        line(Version->Top() + 2 * row, L"Smooth frames, brought to you by", TTextWeight::Bold);
    Maker = line(Version->Top() + 3 * row, L"Orvane", TTextWeight::Regular);
    Web = line(Maker->Top() + 2 * row, kMakerWebAddress, TTextWeight::Regular);
    Thanks = line(Web->Top() + 2 * row, L"Thank you for playing!", TTextWeight::Bold);
    Donate = Add<TRendererText>(0, Web->Top() + 5 * row, width, 3 * row, L"Donate! (click)",
                                RTextFormat{m.LargeFont + 1, kColorBlack, TTextAlign::Centre,
                                            TTextWeight::Bold, TTextPlace::Middle});
    Donate->SetAnchors(kAnchorAcross);
    Donate->SetBackground(TBackground::Fill(kRopWhiteness));
    // The page starts as high as the page area and is cut here to its content: 357 + 93 + 16 = 466
    // at scale 1.
    SetBounds(Left(), Top(), Width(), Donate->Top() + Donate->Height() + m.HomeTitleTop);
}

void THomePage::Layout() {
    Donate->SetBounds((Width() - kDonateWidth) / 2, Donate->Top(), kDonateWidth, Donate->Height());
}
