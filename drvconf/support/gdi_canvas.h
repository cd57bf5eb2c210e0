// A device context with lazily selected tools; the stock objects go back in
// before the DC changes hands or is given back.
#pragma once

#include "support/gdi_tool.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <functional>

enum : uint8_t {
    kStateDC = 1,
    kStatePen = 2,
    kStateBrush = 4,
    kStateFont = 8,
    kStateOnChange = 16, // RequireState: call OnChange first
};

class TGdiCanvas : public TRefObject {
public:
    ~TGdiCanvas() override;

    HDC Handle(); // current DC (asks DCProvider when set)
    // Gives back the old DC (stock objects first), then takes dc (owned unless lent).
    void SetHandle(HDC dc);
    // Takes dc without owning it: it is never deleted or released here.
    void LendHandle(HDC dc);
    HDC RequireState(uint8_t flags); // kState... flags; returns the DC or 0
    void MoveTo(int32_t x, int32_t y);
    TGdiTool* Brush(); // made on first use
    // Selects BLACK_PEN, NULL_BRUSH and SYSTEM_FONT when a tool is selected.
    void RestoreStockObjects();

    HWND OwnerWindow = nullptr; // whose colours are the defaults; none for bitmap canvases
    HDC DC = nullptr;
    POINT PenPos{};
    uint8_t State = 0;
    TGdiTool* BrushTool = nullptr;
    TGdiTool* PenTool = nullptr;
    TGdiTool* FontTool = nullptr;
    DWORD CopyMode = SRCCOPY;
    std::function<void(TGdiCanvas*)> OnChange;
    std::function<HDC(TGdiCanvas*)> DCProvider;             // when set, Handle asks it each time
    std::function<void(TGdiCanvas*, TGdiTool*)> OnNewBrush; // a fresh brush takes its defaults
    std::function<void(TGdiCanvas*, HDC)> OnGiveBack;       // just before a DC is given back
    uint8_t Borrowed = 0; // the DC was lent and is not released here

private:
    void HookTool(TGdiTool* tool);
    void GiveBack(HDC dc);
    HGDIOBJ SelectedBrush = nullptr;
};

TGdiCanvas* NewCanvas(HDC dc); // copy mode SRCCOPY; owns dc when not 0

RECT MakeRect(int32_t l, int32_t t, int32_t r, int32_t b);
POINT MakePoint(int32_t x, int32_t y);
POINT OffsetPoint(POINT p, int32_t dx, int32_t dy);
RECT OffsetRectBy(RECT r, int32_t dx, int32_t dy);
int32_t Min(int32_t a, int32_t b);
int32_t Max(int32_t a, int32_t b);
