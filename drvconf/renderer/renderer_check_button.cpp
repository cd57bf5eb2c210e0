#include "renderer/renderer_check_button.h"

TRendererCheckButton::TRendererCheckButton(TParent parent, int32_t left, int32_t top, int32_t width,
                                           int32_t height, bool checked,
                                           const std::string& uncheckedName,
                                           const std::string& checkedName)
    : TRenderer(parent, left, top, width, height, ""), IsChecked(checked),
      UncheckedImage(uncheckedName), CheckedImage(checkedName) {
    SetInputMode(TInputMode::Tap);
}

void TRendererCheckButton::SetChecked(bool value) {
    if (value != IsChecked) {
        IsChecked = value;
        Invalidate();
    }
}

void TRendererCheckButton::SetImages(TOwned<TGdiBitmap> unchecked, TOwned<TGdiBitmap> checked) {
    // A background borrowed from the old images lets go of them before they are freed.
    const TGdiBitmap* shown = Background().Decoded();
    if (shown != nullptr &&
        (shown == UncheckedImage.Decoded() || shown == CheckedImage.Decoded())) {
        SetBackground(TBackground());
    }
    UncheckedImage = TNamedImage(std::move(unchecked));
    CheckedImage = TNamedImage(std::move(checked));
    Fitted.Reset();
    SetChecked(IsChecked); // a background button takes its state's new image
    Invalidate();
}

TGdiBitmap* TRendererCheckButton::CurrentImage() const {
    return (IsChecked ? CheckedImage : UncheckedImage).Get(Host());
}

void TRendererCheckButton::Click() {
    if (Toggles) {
        SetChecked(!IsChecked);
    }
    TRenderer::Click();
}

void TRendererCheckButton::Paint(HDC dc, const RECT& rect) {
    TGdiBitmap* image = Fitted.Get(CurrentImage(), Width(), Height());
    if (image == nullptr || image->IsEmpty() || image->Canvas() == nullptr) {
        return;
    }
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
           image->Canvas()->Handle(), rect.left, rect.top, SRCCOPY);
}

TRendererBackgroundCheckButton::TRendererBackgroundCheckButton(TParent parent, int32_t left,
                                                               int32_t top, int32_t width,
                                                               int32_t height, bool checked,
                                                               const std::string& uncheckedName,
                                                               const std::string& checkedName)
    : TRendererCheckButton(parent, left, top, width, height, checked, uncheckedName, checkedName) {
    SetToggles(true);
    SetChecked(checked);
}

void TRendererBackgroundCheckButton::SetChecked(bool value) {
    StoreChecked(value);
    // Borrowed: the button owns its images.
    SetBackground(TBackground::Image(CurrentImage(), TBackgroundFit::Fitted));
}

void TRendererBackgroundCheckButton::Paint(HDC, const RECT&) {}
