// The home page: the program's name and version, the credits, and the donate button.
#pragma once

#include "app/layout_metrics.h"
#include "renderer/renderer_base.h"
#include "renderer/renderer_text.h"

#include <cstdint>

class THomePage : public TRenderer {
public:
    // At (0, 0) in the page area, its size, across it; as high as its texts need.
    THomePage(TParent pageArea, const RLayoutMetrics& metrics);

    // The donate button centred on the page's width (the same in either orientation).
    void Layout();

    TRendererText* TitleText() const { return Title; }
    TRendererText* VersionText() const { return Version; }
    TRendererText* CreditsText() const { return Credits; }
    TRendererText* MakerText() const { return Maker; }
    TRendererText* WebText() const { return Web; }
    TRendererText* ThanksText() const { return Thanks; }
    TRendererText* DonateText() const { return Donate; }

private:
    TRendererText* Title = nullptr;
    TRendererText* Version = nullptr;
    TRendererText* Credits = nullptr;
    TRendererText* Maker = nullptr;
    TRendererText* Web = nullptr;
    TRendererText* Thanks = nullptr;
    TRendererText* Donate = nullptr;
};
