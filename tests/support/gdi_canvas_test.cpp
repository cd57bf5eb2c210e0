#include "support/gdi_canvas.h"
#include "support/gdi_tool.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

COLORREF BrushColor(HGDIOBJ brush) {
    LOGBRUSH lb{};
    if (GetObjectW(brush, sizeof(lb), &lb) != sizeof(lb)) {
        return CLR_INVALID;
    }
    return lb.lbColor;
}

// Changes the window-background system colour and puts the old one back.
class TWindowColorChange {
public:
    TWindowColorChange() : old_(GetSysColor(COLOR_WINDOW)) {}
    ~TWindowColorChange() { Set(old_); }
    void Set(COLORREF color) {
        const int element = COLOR_WINDOW;
        SetSysColors(1, &element, &color);
    }
    COLORREF Old() const { return old_; }

private:
    COLORREF old_;
};

} // namespace

TEST(SupportGdiTool, ResolveColorReadsSystemColoursAtTheHighBit) {
    EXPECT_EQ(ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ResolveColor(kSysColorWindow), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ResolveColor(0x80000000u | COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
}

TEST(SupportGdiTool, SystemColourBrushIsRemadeOnlyAfterTheColourChanges) {
    TWindowColorChange change;
    TOwned<TGdiTool> brush(NewBrush());
    EXPECT_EQ(brush->Color(), kSysColorWindow);
    int drops = 0;
    brush->OnChange = [&](TGdiTool*) { ++drops; };
    HGDIOBJ first = brush->GetHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BrushColor(first), change.Old());
    EXPECT_EQ(brush->GetHandle(), first);
    EXPECT_EQ(brush->SetColor(kSysColorWindow), change.Old()); // same colour: kept
    EXPECT_EQ(brush->GetHandle(), first);
    EXPECT_EQ(drops, 0);

    const COLORREF other = change.Old() == RGB(12, 34, 56) ? RGB(65, 43, 21) : RGB(12, 34, 56);
    change.Set(other);
    // Setting the same colour value again must not hide the change from GetHandle.
    EXPECT_EQ(brush->SetColor(kSysColorWindow), other);
    HGDIOBJ second = brush->GetHandle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(BrushColor(second), other);
    EXPECT_EQ(brush->GetHandle(), second);
    EXPECT_EQ(drops, 1);
}

TEST(SupportGdiTool, AssignToolCopiesTheStyleAndSharesTheHandle) {
    TOwned<TGdiTool> source(NewBrush());
    source->SetColor(RGB(10, 20, 30));
    TGdiTool* copy = AssignTool(nullptr, source.get()); // a new tool of the same kind
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Color(), RGB(10, 20, 30));
    EXPECT_EQ(copy->GetHandle(), source->GetHandle());
    EXPECT_EQ(copy->Handle, nullptr);              // keeps none of its own
    EXPECT_EQ(AssignTool(copy, nullptr), nullptr); // releases it
}

TEST(SupportGdiCanvas, CanvasesShareOneHandleUntilOneChangesColour) {
    TGdiTool* source = NewBrush();
    source->SetColor(RGB(10, 20, 30));
    TOwned<TGdiCanvas> a(NewCanvas(CreateCompatibleDC(nullptr)));
    TOwned<TGdiCanvas> b(NewCanvas(CreateCompatibleDC(nullptr)));
    EXPECT_EQ(AssignTool(a->Brush(), source), a->Brush());
    AssignTool(b->Brush(), source);
    HGDIOBJ shared = source->GetHandle();
    ASSERT_NE(shared, nullptr);
    // The source's owner lets go; the canvases' brushes still hold it.
    Release(source);

    HDC dcA = a->RequireState(kStateDC | kStateBrush);
    HDC dcB = b->RequireState(kStateDC | kStateBrush);
    ASSERT_NE(dcA, nullptr);
    EXPECT_EQ(GetCurrentObject(dcA, OBJ_BRUSH), shared);
    EXPECT_EQ(GetCurrentObject(dcB, OBJ_BRUSH), shared);
    EXPECT_EQ(GetBkColor(dcA), RGB(10, 20, 30));
    EXPECT_EQ(GetBkMode(dcA), OPAQUE);

    a->Brush()->SetColor(RGB(200, 0, 0));
    // The change put the stock brush back in A's DC before anything was deleted.
    EXPECT_EQ(GetCurrentObject(dcA, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(a->State & kStateBrush, 0);
    a->RequireState(kStateBrush);
    HGDIOBJ own = GetCurrentObject(dcA, OBJ_BRUSH);
    EXPECT_NE(own, shared);
    EXPECT_EQ(BrushColor(own), RGB(200, 0, 0));
    EXPECT_EQ(GetCurrentObject(dcB, OBJ_BRUSH), shared);
    EXPECT_EQ(b->Brush()->GetHandle(), shared);
    EXPECT_EQ(BrushColor(shared), RGB(10, 20, 30));
}

// A brush that gives its handle to another canvas's brush: when its colour changes, the
// old handle leaves both DCs before it is deleted.
TEST(SupportGdiCanvas, ASharedHandleIsDeselectedEverywhereBeforeItIsDeleted) {
    TOwned<TGdiCanvas> a(NewCanvas(CreateCompatibleDC(nullptr)));
    TOwned<TGdiCanvas> b(NewCanvas(CreateCompatibleDC(nullptr)));
    TOwned<TGdiCanvas> c(NewCanvas(CreateCompatibleDC(nullptr)));
    a->Brush()->SetColor(RGB(10, 20, 30));
    AssignTool(b->Brush(), a->Brush());
    AssignTool(c->Brush(), b->Brush()); // borrows through b
    HGDIOBJ shared = a->Brush()->GetHandle();
    ASSERT_NE(shared, nullptr);
    std::vector<HDC> dcs;
    for (TGdiCanvas* canvas : {a.get(), b.get(), c.get()}) {
        dcs.push_back(canvas->RequireState(kStateDC | kStateBrush));
        ASSERT_NE(dcs.back(), nullptr);
        EXPECT_EQ(GetCurrentObject(dcs.back(), OBJ_BRUSH), shared);
    }

    a->Brush()->SetColor(RGB(200, 0, 0));
    for (size_t i = 0; i < dcs.size(); ++i) {
        EXPECT_EQ(GetCurrentObject(dcs[i], OBJ_BRUSH), GetStockObject(NULL_BRUSH)) << i;
    }
    EXPECT_EQ(GetObjectType(shared), 0u) << "deleted once nothing had it selected";
    for (TGdiCanvas* canvas : {b.get(), c.get()}) {
        EXPECT_EQ(canvas->State & kStateBrush, 0);
        HDC dc = canvas->RequireState(kStateBrush);
        EXPECT_EQ(BrushColor(GetCurrentObject(dc, OBJ_BRUSH)), RGB(10, 20, 30));
    }
}

TEST(SupportGdiCanvas, ReleaseDeletesTheMemoryDCAfterTheStockObjectsAreBack) {
    HDC dc = CreateCompatibleDC(nullptr);
    TGdiCanvas* canvas = NewCanvas(dc);
    canvas->Brush()->SetColor(RGB(0, 128, 255));
    ASSERT_EQ(canvas->RequireState(kStateDC | kStateBrush), dc);
    HGDIOBJ brush = canvas->Brush()->GetHandle();
    ASSERT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);

    HGDIOBJ brushAtGiveBack = nullptr;
    DWORD typeAtGiveBack = 0;
    canvas->OnGiveBack = [&](TGdiCanvas*, HDC given) {
        brushAtGiveBack = GetCurrentObject(given, OBJ_BRUSH);
        typeAtGiveBack = GetObjectType(given);
    };
    Release(canvas);
    EXPECT_EQ(typeAtGiveBack, static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(brushAtGiveBack, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetObjectType(dc), 0u);    // deleted
    EXPECT_EQ(GetObjectType(brush), 0u); // and the brush with its tool
}

TEST(SupportGdiCanvas, ALentDCGetsItsStockObjectsBackAndStays) {
    HDC dc = CreateCompatibleDC(nullptr);
    {
        TOwned<TGdiCanvas> canvas(NewCanvas(nullptr));
        canvas->LendHandle(dc);
        canvas->Brush()->SetColor(RGB(1, 2, 3));
        canvas->Brush()->Style.Clear = 1;
        canvas->Brush()->DropHandle();
        canvas->RequireState(kStateBrush);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(GetBkColor(dc), RGB(254, 253, 252)); // the inverted colour
        EXPECT_EQ(BrushColor(GetCurrentObject(dc, OBJ_BRUSH)), RGB(1, 2, 3));
    }
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    DeleteDC(dc);
}

TEST(SupportGdiCanvas, RequireStateFlagsAndTheDCProvider) {
    TOwned<TGdiCanvas> canvas(NewCanvas(nullptr));
    EXPECT_EQ(canvas->CopyMode, static_cast<DWORD>(SRCCOPY));
    EXPECT_EQ(canvas->RequireState(kStateDC), nullptr); // no DC to be had
    int changes = 0;
    canvas->OnChange = [&](TGdiCanvas*) { ++changes; };
    canvas->RequireState(kStateOnChange);
    EXPECT_EQ(changes, 1);

    HDC provided = CreateCompatibleDC(nullptr);
    int asked = 0;
    canvas->DCProvider = [&](TGdiCanvas*) {
        ++asked;
        return provided;
    };
    EXPECT_EQ(canvas->RequireState(kStateDC | kStatePen | kStateFont), provided);
    EXPECT_EQ(asked, 1);
    // Without pen and font tools the flags still record the state.
    EXPECT_EQ(canvas->State, kStateDC | kStatePen | kStateFont);
    canvas->MoveTo(7, 9);
    POINT at{};
    GetCurrentPositionEx(provided, &at);
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, 9);
    canvas->DCProvider = nullptr;
    canvas->SetHandle(nullptr); // not from a window: deleted
    EXPECT_EQ(GetObjectType(provided), 0u);
    EXPECT_EQ(canvas->State, 0);
}

TEST(SupportGdiCanvas, GeometryHelpers) {
    const RECT r = MakeRect(1, 2, 3, 4);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    const POINT p = OffsetPoint(MakePoint(5, 6), -2, 3);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 9);
    EXPECT_EQ(OffsetRectBy(r, 1, 1).right, 4);
    EXPECT_EQ(Min(-3, 2), -3);
    EXPECT_EQ(Max(-3, 2), 2);
}
