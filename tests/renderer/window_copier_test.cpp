// The back buffer's widening to 32 bits against GDI's own conversion, for every 5-6-5
// value: the window shows the same pixels whichever of the two copies it.
#include "renderer/window_copier.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

TEST(WindowCopierWidening, EverySixteenBitValueAsGdiWidensIt) {
    constexpr int32_t kSide = 256; // 256 x 256: every value once
    TOwned<TGdiBitmap> narrow(NewDibBitmap(kSide, kSide, kPf565));
    TOwned<TGdiBitmap> wide(NewDibBitmap(kSide, kSide, kPf32));
    ASSERT_NE(narrow->Canvas(), nullptr);
    ASSERT_NE(wide->Canvas(), nullptr);
    for (int32_t y = 0; y < kSide; ++y) {
        auto* row = static_cast<uint16_t*>(narrow->ScanLine(y));
        for (int32_t x = 0; x < kSide; ++x) {
            row[x] = static_cast<uint16_t>(y * kSide + x);
        }
    }
    ASSERT_TRUE(BitBlt(wide->Canvas()->Handle(), 0, 0, kSide, kSide, narrow->Canvas()->Handle(), 0,
                       0, SRCCOPY));
    std::vector<uint32_t> ours(kSide);
    int mismatches = 0;
    for (int32_t y = 0; y < kSide; ++y) {
        Widen565Row(static_cast<const uint16_t*>(narrow->ScanLine(y)), ours.data(), kSide);
        const auto* gdi = static_cast<const uint32_t*>(wide->ScanLine(y));
        for (int32_t x = 0; x < kSide; ++x) {
            if ((gdi[x] & 0xFFFFFF) != ours[x] && ++mismatches <= 5) {
                ADD_FAILURE() << std::hex << "value 0x" << y * kSide + x << ": GDI 0x" << gdi[x]
                              << ", widened 0x" << ours[x];
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Known values: the channels' ends, and a middle value whose low bits come from its top.
TEST(WindowCopierWidening, KnownValues) {
    const uint16_t narrow[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410};
    const uint32_t expected[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x848284};
    uint32_t wide[6] = {};
    Widen565Row(narrow, wide, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wide[i], expected[i]) << "value " << narrow[i];
    }
}

} // namespace
