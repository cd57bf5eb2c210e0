#include "renderer/life_watch.h"

TLifeWatch::TLifeWatch(const TRendererBase* element) : Element(element), Outer(Innermost) {
    Innermost = this;
}

TLifeWatch::~TLifeWatch() {
    Innermost = Outer;
}

void TLifeWatch::Forget(const TRendererBase* element) {
    for (TLifeWatch* watch = Innermost; watch != nullptr; watch = watch->Outer) {
        if (watch->Element == element) {
            watch->Element = nullptr;
        }
    }
}
