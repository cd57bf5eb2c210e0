#include "support/gdi_tool.h"

#include <algorithm>
#include <cstring>

COLORREF ResolveColor(uint32_t color) {
    if ((color & 0x80000000u) != 0) {
        uint32_t index = color & 0x7FFFFFFFu;
#ifndef _WIN32_WCE
        index &= ~0x40000000u; // desktop GetSysColor takes the index without CE's flag
#endif
        return GetSysColor(static_cast<int>(index));
    }
    return color;
}

TGdiTool::~TGdiTool() {
    SetReference(nullptr);
    HGDIOBJ old = Handle;
    Handle = nullptr;
    if (old != nullptr) {
        DeleteObject(old);
    }
}

void TGdiTool::DropHandle() {
    HGDIOBJ old = Handle;
    Handle = nullptr;
    if (OnChange) {
        OnChange(this);
    }
    if (old != nullptr) {
        // A canvas whose tool borrows the handle has it selected too: deselect it there first.
        for (size_t i = 0; i < FBorrowers.size(); ++i) {
            FBorrowers[i]->NotifyHandleGone();
        }
        DeleteObject(old);
    }
}

void TGdiTool::NotifyHandleGone() {
    if (OnChange) {
        OnChange(this);
    }
    for (size_t i = 0; i < FBorrowers.size(); ++i) {
        FBorrowers[i]->NotifyHandleGone();
    }
}

HGDIOBJ TGdiTool::GetHandle() {
    if (Handle != nullptr && ResolveColor(Style.Color) != ResolvedColor) {
        DropHandle();
    }
    if (Handle != nullptr) {
        return Handle;
    }
    if (Reference != nullptr && BytesEqualStyle(Reference->Style)) {
        HGDIOBJ shared = Reference->GetHandle();
        ResolvedColor = Reference->ResolvedColor;
        return shared;
    }
    ResolvedColor = ResolveColor(Style.Color);
    Handle = MakeHandle();
    return Handle;
}

bool TGdiTool::BytesEqualStyle(const TToolStyle& other) const {
    return std::memcmp(&Style, &other, sizeof(TToolStyle)) == 0;
}

COLORREF TGdiTool::SetColor(uint32_t c) {
    if (Style.Color != c) {
        Style.Color = c;
        DropHandle();
    }
    // The resolved colour stays the one an existing handle was made with, so that
    // GetHandle still sees a later system-colour change.
    const COLORREF resolved = ResolveColor(c);
    if (Handle == nullptr) {
        ResolvedColor = resolved;
    }
    return resolved;
}

void TGdiTool::SetReference(TGdiTool* reference) {
    if (reference == Reference) {
        return;
    }
    // A chain leading back here would never end.
    for (TGdiTool* t = reference; t != nullptr; t = t->Reference) {
        if (t == this) {
            reference = nullptr;
            break;
        }
    }
    // Held with a count of its own, so the owner's Release cannot leave it dangling.
    if (reference != nullptr) {
        reference->RefCount += 2;
        reference->FBorrowers.push_back(this);
    }
    TGdiTool* old = Reference;
    Reference = reference;
    if (old != nullptr) {
        std::vector<TGdiTool*>& list = old->FBorrowers;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    Release(old);
}

TGdiTool* TGdiTool::MakeSameKind() const {
    TGdiTool* tool = NewObject<TGdiTool>();
    tool->Kind = Kind;
    return tool;
}

HGDIOBJ TGdiTool::MakeHandle() {
    if (Kind == kToolBrush) {
        return CreateSolidBrush(ResolvedColor);
    }
    return nullptr;
}

TGdiTool* NewBrush() {
    TGdiTool* tool = NewObject<TGdiTool>();
    tool->Kind = kToolBrush;
    tool->Style.Color = kSysColorWindow;
    tool->Style.Clear = 0;
    return tool;
}

TGdiTool* AssignTool(TGdiTool* dst, TGdiTool* src) {
    if (src == nullptr) {
        Release(dst);
        return nullptr;
    }
    if (dst == nullptr) {
        dst = src->MakeSameKind();
    }
    if (dst == src || (dst->Handle != nullptr && dst->Handle == src->Handle)) {
        return dst;
    }
    dst->DropHandle();
    dst->Style = src->Style;
    dst->DropHandle();
    dst->SetReference(src);
    return dst;
}
