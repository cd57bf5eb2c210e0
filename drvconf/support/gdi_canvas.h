// The memory DC a bitmap is drawn through, owned: deleted with the canvas.
#pragma once

#include "support/ref_object.h"

#include <windows.h>

class TGdiCanvas : public TRefObject {
public:
    // Takes the DC (none: a canvas without one).
    explicit TGdiCanvas(HDC dc) : DC(dc) {}
    ~TGdiCanvas() override;

    HDC Handle() const { return DC; }

private:
    HDC DC;
};
