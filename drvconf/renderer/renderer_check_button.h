// Buttons with an unchecked and a checked image.
#pragma once

#include "renderer/fitted_image.h"
#include "renderer/named_image.h"
#include "renderer/renderer_base.h"
#include "support/ref_object.h"

#include <cstdint>
#include <string>

// Draws the image of its state over its rectangle. A tap reports (OnClick); the
// owner decides the state, as menu buttons do.
class TRendererCheckButton : public TRenderer {
public:
    // The images come from the window by name, each when its state is first shown.
    TRendererCheckButton(TParent parent, int32_t left, int32_t top, int32_t width, int32_t height,
                         bool checked, const std::string& uncheckedName,
                         const std::string& checkedName);

    bool Checked() const { return IsChecked; }
    virtual void SetChecked(bool value);
    // Replaces both images (the button owns them).
    void SetImages(TOwned<TGdiBitmap> unchecked, TOwned<TGdiBitmap> checked);
    TGdiBitmap* CurrentImage() const;

    void Click() override;
    void Paint(HDC dc, const RECT& rect) override;

protected:
    // A tap flips the state before OnClick runs.
    void SetToggles(bool value) { Toggles = value; }
    void StoreChecked(bool value) { IsChecked = value; }

private:
    bool IsChecked = false;
    bool Toggles = false;
    // Decoded when first shown (CurrentImage is const).
    mutable TNamedImage UncheckedImage;
    mutable TNamedImage CheckedImage;
    TFittedImage Fitted;
};

// Shows the image of its state as its background (children draw over it), and a
// tap toggles it.
class TRendererBackgroundCheckButton : public TRendererCheckButton {
public:
    TRendererBackgroundCheckButton(TParent parent, int32_t left, int32_t top, int32_t width,
                                   int32_t height, bool checked, const std::string& uncheckedName,
                                   const std::string& checkedName);

    void SetChecked(bool value) override;
    void Paint(HDC dc, const RECT& rect) override;
};
