/*
 * Deletes the DC together with its canvas, unless the canvas was made without one.
 */
#include "support/gdi_canvas.h"

TGdiCanvas::~TGdiCanvas() {
    if (DC != nullptr) {
        DeleteDC(DC);
    }
}
