#include "support/color_value.h"
#include "support/gdi_canvas.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(SupportColorValue, SystemColoursAreReadAtTheHighBit) {
    EXPECT_EQ(ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ResolveColor(0xC0000005u), GetSysColor(COLOR_WINDOW)); // CE's flag on the index
    EXPECT_EQ(ResolveColor(0x80000000u | COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOWTEXT));
}

TEST(SupportGdiCanvas, TheCanvasDeletesItsMemoryDC) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    {
        const TOwned<TGdiCanvas> canvas(new TGdiCanvas(dc));
        EXPECT_EQ(canvas->Handle(), dc);
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(dc), 0u); // deleted
}
