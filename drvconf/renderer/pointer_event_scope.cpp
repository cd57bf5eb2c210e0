#include "renderer/pointer_event_scope.h"

#include "renderer/renderer_base.h"

#include <utility>

TPointerEventScope::TPointerEventScope() {
    if (Outermost == nullptr) {
        Outermost = this;
    }
}

TPointerEventScope::~TPointerEventScope() {
    if (Outermost != this) {
        return;
    }
    Outermost = nullptr;
    for (std::unique_ptr<TRendererBase>& element : Retired) {
        element.reset();
    }
}

void TPointerEventScope::Retire(std::unique_ptr<TRendererBase> element) {
    if (Outermost != nullptr) {
        Outermost->Retired.push_back(std::move(element));
    }
    // Without an event the element goes here, at the end of this function.
}
