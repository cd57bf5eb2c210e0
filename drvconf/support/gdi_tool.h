// A GDI drawing object (a brush in this system) made on demand from its style.
#pragma once

#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// Colour value: high bit clear = COLORREF 0x00BBGGRR; high bit set = the system
// colour GetSysColor(value & 0x7FFFFFFF), resolved whenever a handle is made.
COLORREF ResolveColor(uint32_t color);
inline constexpr uint32_t kSysColorWindow = 0xC0000005; // COLOR_WINDOW, a new brush's colour

enum : uint8_t { kToolBrush = 0, kToolPen = 1, kToolFont = 2 };

// Compared and copied as a whole.
struct TToolStyle {
    uint32_t Color;
    uint32_t Style;    // second style word
    uint8_t Clear;     // brushes: transparent background
    uint8_t LineStyle; // pens: 1 to 4 are broken lines
    uint8_t MixMinus1; // pens: mix mode minus 1
    uint8_t Reserved[85];
};
static_assert(sizeof(TToolStyle) == 96, "tool style block is 96 bytes");

class TGdiTool : public TRefObject {
public:
    ~TGdiTool() override;

    // The handle for the current style; re-made when the resolved colour changed.
    HGDIOBJ GetHandle();
    // Stores the colour (dropping the handle if it differs); returns it resolved.
    COLORREF SetColor(uint32_t c);
    // Clears the handle, calls OnChange (and that of every tool borrowing the handle),
    // then deletes the old handle.
    void DropHandle();
    uint32_t Color() const { return Style.Color; }
    COLORREF Resolved() const { return ResolvedColor; }
    // Uses `reference`'s handle while both styles are equal (held until replaced or destroyed).
    void SetReference(TGdiTool* reference);

    virtual TGdiTool* MakeSameKind() const;
    virtual HGDIOBJ MakeHandle(); // brushes: CreateSolidBrush; pens and fonts: none

    bool BytesEqualStyle(const TToolStyle& other) const;
    // Tools that take this one as their reference, and so may have its handle selected.
    const std::vector<TGdiTool*>& Borrowers() const { return FBorrowers; }

    uint8_t Kind = kToolBrush;
    HGDIOBJ Handle = nullptr;
    TGdiTool* Reference = nullptr;
    COLORREF ResolvedColor = 0;
    std::function<void(TGdiTool*)> OnChange;
    TToolStyle Style{};

private:
    // Tells this tool's user, and its borrowers' users, that the handle goes away.
    void NotifyHandleGone();

    std::vector<TGdiTool*> FBorrowers;
};

TGdiTool* NewBrush(); // colour kSysColorWindow, clear flag 0

// src none: releases dst, returns none. dst none: a new tool of src's kind. Otherwise
// dst takes src's style (and shares src's handle while the styles stay equal).
TGdiTool* AssignTool(TGdiTool* dst, TGdiTool* src);
