#include "renderer/renderer_check_button.h"

#include "renderer/renderer_app.h"

TRendererCheckButton::TRendererCheckButton(TRendererBase* parent, int32_t left, int32_t top,
                                           int32_t width, int32_t height, bool checked,
                                           const std::string& uncheckedName,
                                           const std::string& checkedName)
    : TRenderer(parent, left, top, width, height, ""), Checked(checked) {
    Tappable = true;
    if (App != nullptr) {
        UncheckedImage.reset(App->CreateImage(uncheckedName));
        CheckedImage.reset(App->CreateImage(checkedName));
    }
}

void TRendererCheckButton::SetChecked(bool value) {
    Checked = value;
    Invalidate();
}

TGdiBitmap* TRendererCheckButton::CurrentImage() const {
    return Checked ? CheckedImage.get() : UncheckedImage.get();
}

void TRendererCheckButton::Click() {
    if (Toggles) {
        SetChecked(!Checked);
    }
    TRenderer::Click();
}

void TRendererCheckButton::Paint(HDC dc, const RECT& rect) {
    TGdiBitmap* image = Fitted.Get(CurrentImage(), Width, Height);
    if (image == nullptr || image->IsEmpty() || image->Canvas() == nullptr) {
        return;
    }
    BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
           image->Canvas()->Handle(), rect.left, rect.top, SRCCOPY);
}

TRendererBackgroundCheckButton::TRendererBackgroundCheckButton(TRendererBase* parent, int32_t left,
                                                               int32_t top, int32_t width,
                                                               int32_t height, bool checked,
                                                               const std::string& uncheckedName,
                                                               const std::string& checkedName)
    : TRendererCheckButton(parent, left, top, width, height, checked, uncheckedName, checkedName) {
    Toggles = true;
    FillBackground = true;
    SetChecked(checked);
}

void TRendererBackgroundCheckButton::SetChecked(bool value) {
    Checked = value;
    SetBackground(CurrentImage()); // owned by the button, not the background slot
    FitBackground = true;
    Invalidate();
}

void TRendererBackgroundCheckButton::Paint(HDC, const RECT&) {}
