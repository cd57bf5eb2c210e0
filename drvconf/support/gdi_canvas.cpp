#include "support/gdi_canvas.h"

namespace {

struct TStockObjects {
    HGDIOBJ Pen;
    HGDIOBJ Brush;
    HGDIOBJ Font;
};

// Fetched once for the whole program.
const TStockObjects& StockObjects() {
    static const TStockObjects stock = {GetStockObject(BLACK_PEN), GetStockObject(NULL_BRUSH),
                                        GetStockObject(SYSTEM_FONT)};
    return stock;
}

} // namespace

TGdiCanvas::~TGdiCanvas() {
    SetHandle(nullptr);
    // Tools may outlive the canvas (a tool is held by the tools that share its handle).
    for (TGdiTool* tool : {PenTool, BrushTool, FontTool}) {
        if (tool != nullptr) {
            tool->OnChange = nullptr;
        }
    }
    Release(PenTool);
    PenTool = nullptr;
    Release(BrushTool);
    BrushTool = nullptr;
    Release(FontTool);
    FontTool = nullptr;
}

HDC TGdiCanvas::Handle() {
    if (DCProvider) {
        HDC dc = DCProvider(this);
        SetHandle(dc);
        return dc;
    }
    return DC;
}

void TGdiCanvas::RestoreStockObjects() {
    if (DC == nullptr || (State & (kStatePen | kStateBrush | kStateFont)) == 0) {
        return;
    }
    const TStockObjects& stock = StockObjects();
    SelectObject(DC, stock.Pen);
    SelectObject(DC, stock.Brush);
    SelectObject(DC, stock.Font);
    State &= static_cast<uint8_t>(~(kStatePen | kStateBrush | kStateFont));
    SelectedBrush = nullptr;
}

void TGdiCanvas::GiveBack(HDC dc) {
    if (OnGiveBack) {
        OnGiveBack(this, dc);
    }
    if (Borrowed) {
        return;
    }
    if (DCProvider && OwnerWindow != nullptr) {
        ReleaseDC(OwnerWindow, dc);
    } else {
        DeleteDC(dc);
    }
}

void TGdiCanvas::SetHandle(HDC dc) {
    if (dc == DC) {
        return;
    }
    if (DC != nullptr) {
        RestoreStockObjects();
        HDC old = DC;
        DC = nullptr;
        GiveBack(old);
        Borrowed = 0;
        State &= static_cast<uint8_t>(~kStateDC);
    }
    if (dc != nullptr) {
        State |= kStateDC;
        DC = dc;
        MoveToEx(DC, PenPos.x, PenPos.y, nullptr);
    }
}

void TGdiCanvas::LendHandle(HDC dc) {
    SetHandle(dc);
    if (dc != nullptr) {
        Borrowed = 1;
    }
}

void TGdiCanvas::HookTool(TGdiTool* tool) {
    if (tool != nullptr) {
        tool->OnChange = [this](TGdiTool*) { RestoreStockObjects(); };
    }
}

HDC TGdiCanvas::RequireState(uint8_t flags) {
    if ((flags & kStateOnChange) != 0 && OnChange) {
        OnChange(this);
    }
    HDC dc = DC;
    if ((flags & kStateDC) != 0) {
        dc = Handle();
        if (dc == nullptr) {
            return nullptr;
        }
    }
    if (dc == nullptr) {
        return nullptr;
    }
    // A selected brush whose handle has been re-made since is selected again.
    if ((State & kStateBrush) != 0 && BrushTool != nullptr &&
        BrushTool->GetHandle() != SelectedBrush) {
        State &= static_cast<uint8_t>(~kStateBrush);
    }
    uint8_t need = static_cast<uint8_t>(flags & 15 & ~State);
    if (need == 0) {
        return dc;
    }
    if ((need & kStateFont) != 0) {
        if (FontTool != nullptr) {
            HookTool(FontTool);
            SelectObject(dc, FontTool->GetHandle());
            SetTextColor(dc, FontTool->Resolved());
        } else if (OwnerWindow != nullptr) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    if ((need & kStatePen) != 0 && PenTool != nullptr) {
        HookTool(PenTool);
        SelectObject(dc, PenTool->GetHandle());
        SetROP2(dc, PenTool->Style.MixMinus1 + 1);
        if (PenTool->Style.LineStyle >= 1 && PenTool->Style.LineStyle <= 4) {
            need |= kStateBrush; // broken lines use the background colour too
        }
    }
    if ((need & kStateBrush) != 0) {
        if (BrushTool != nullptr) {
            HookTool(BrushTool);
            SelectedBrush = BrushTool->GetHandle();
            SelectObject(dc, SelectedBrush);
            if (BrushTool->Style.Clear != 0) {
                SetBkColor(dc, ~BrushTool->Resolved() & 0x00FFFFFFu);
                SetBkMode(dc, TRANSPARENT);
            } else {
                SetBkColor(dc, BrushTool->Resolved());
                SetBkMode(dc, OPAQUE);
            }
        } else if (OwnerWindow != nullptr) {
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            SetBkMode(dc, OPAQUE);
        }
    }
    State |= need;
    return dc;
}

void TGdiCanvas::MoveTo(int32_t x, int32_t y) {
    PenPos.x = x;
    PenPos.y = y;
    HDC dc = RequireState(kStateDC);
    if (dc != nullptr) {
        MoveToEx(dc, x, y, nullptr);
    }
}

TGdiTool* TGdiCanvas::Brush() {
    if (BrushTool == nullptr) {
        BrushTool = NewBrush();
        if (OwnerWindow != nullptr) {
            BrushTool->SetColor(0x80000000u | COLOR_WINDOW);
        }
        if (OnNewBrush) {
            OnNewBrush(this, BrushTool);
        }
        HookTool(BrushTool);
    }
    return BrushTool;
}

TGdiCanvas* NewCanvas(HDC dc) {
    TGdiCanvas* canvas = NewObject<TGdiCanvas>();
    canvas->CopyMode = SRCCOPY;
    if (dc != nullptr) {
        canvas->SetHandle(dc);
    }
    return canvas;
}

RECT MakeRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    RECT rect;
    rect.left = l;
    rect.top = t;
    rect.right = r;
    rect.bottom = b;
    return rect;
}

POINT MakePoint(int32_t x, int32_t y) {
    POINT p;
    p.x = x;
    p.y = y;
    return p;
}

POINT OffsetPoint(POINT p, int32_t dx, int32_t dy) {
    return MakePoint(p.x + dx, p.y + dy);
}

RECT OffsetRectBy(RECT r, int32_t dx, int32_t dy) {
    return MakeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

int32_t Min(int32_t a, int32_t b) {
    return a < b ? a : b;
}

int32_t Max(int32_t a, int32_t b) {
    return a > b ? a : b;
}
