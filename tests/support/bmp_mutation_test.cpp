// Thousands of damaged BMPs: none may crash, corrupt a heap, or leave a half-loaded bitmap.
// Registered to run with WINEDEBUG=warn+heap, which makes Wine check its heaps as it goes.
#include "support/gdi_bitmap.h"

#include "bitmap_helpers.h"
#include "bmp_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Seeds returns 15 images, so one run tries 15 * 400 = 6000 mutants.
constexpr int kMutantsPerSeed = 400;

// Offsets of the size fields in a file with a 14-byte file header.
constexpr size_t kSizeFields[] = {2, 10, 14, 18, 22, 26, 28, 30, 34, 46, 50};
// Each is written as four bytes, so over a two-byte field it spills into the next one: at offset
// 26 it sets planes and bit count together.
constexpr uint32_t kExtremes[] = {0,          1,          2,          3,          12,
                                  40,         0xFF,       0xFFFF,     0x8000,     0x7FFFFFFF,
                                  0x80000000, 0xFFFFFFFF, 0xFFFFFFF0, 0x00010000, 0x40000000};

std::vector<std::vector<uint8_t>> Seeds() {
    std::vector<std::vector<uint8_t>> seeds;
    auto pattern = [](int32_t x, int32_t y) { return static_cast<uint32_t>(x * 37 + y * 11); };
    for (uint16_t bits : {1, 4, 8}) {
        TBmpFixture f;
        f.Width = 7;
        f.Height = 5;
        f.Bits = bits;
        f.Palette.assign(1u << bits, 0x336699);
        f.Pixel = [bits, pattern](int32_t x, int32_t y) {
            return pattern(x, y) & ((1u << bits) - 1);
        };
        seeds.push_back(EncodeBmp(f));
        // The fixture keeps its changes from seed to seed, so the third one of each depth is a
        // core header with no file header in front.
        f.FileHeader = false;
        seeds.push_back(EncodeBmp(f));
        f.HeaderSize = 12;
        seeds.push_back(EncodeBmp(f));
    }
    for (uint16_t bits : {16, 24, 32}) {
        TBmpFixture f;
        f.Width = 6;
        // A negative height makes these seeds top-down; the palette seeds above are bottom-up.
        f.Height = -4;
        f.Bits = bits;
        f.Pixel = pattern;
        if (bits == 16) {
            f.Compression = BI_BITFIELDS;
            f.Masks = {0xF800, 0x07E0, 0x001F};
        }
        seeds.push_back(EncodeBmp(f));
        f.FileHeader = false;
        seeds.push_back(EncodeBmp(f));
    }
    return seeds;
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, std::mt19937& rng) {
    // n must be at least 1: for 0 the upper bound n - 1 would wrap round to the largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    switch (pick(4)) {
    case 0: // random bytes
        for (size_t i = 0, n = 1 + pick(8); i < n; ++i) {
            bytes[pick(bytes.size())] = static_cast<uint8_t>(rng());
        }
        break;
    case 1: { // a size field set to an extreme
        const size_t at = kSizeFields[pick(sizeof(kSizeFields) / sizeof(kSizeFields[0]))];
        const uint32_t value = kExtremes[pick(sizeof(kExtremes) / sizeof(kExtremes[0]))];
        // A short seed may not reach the field and then stays undamaged. The 1-bit core seed is 12
        // + 6 + 20 = 38 bytes, so offset 46 is skipped.
        if (at + 4 <= bytes.size()) {
            std::memcpy(&bytes[at], &value, 4);
        }
        break;
    }
    case 2: // truncated
        // Leaves 0 to size - 1 bytes, so an empty mutant can occur.
        bytes.resize(pick(bytes.size()));
        break;
    default: // both
        bytes[pick(bytes.size())] = static_cast<uint8_t>(rng());
        bytes.resize(bytes.size() - pick(bytes.size() / 2 + 1));
        break;
    }
    return bytes;
}

bool AllHeapsValid() {
    HANDLE heaps[64];
    const DWORD n = GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < n && i < 64; ++i) {
        // A null block makes HeapValidate check the whole heap instead of one allocation.
        if (!HeapValidate(heaps[i], 0, nullptr)) {
            return false;
        }
    }
    return true;
}

// Uses a loaded image the way the program does, touching every byte GDI may read.
void Exercise(TGdiBitmap* bm) {
    // A failed ASSERT returns from Exercise alone; the failure is recorded and the loop over the
    // mutants goes on.
    ASSERT_GT(bm->Width(), 0);
    ASSERT_GT(bm->Height(), 0);
    RenderRgb(bm, 8, 8);
    for (int32_t y = 0; y < bm->Height(); ++y) {
        // volatile keeps the compiler from dropping reads whose sum is never used.
        const volatile uint8_t* row = static_cast<const uint8_t*>(bm->ScanLine(y));
        ASSERT_NE(row, nullptr);
        uint8_t sum = 0;
        for (uint32_t i = 0; i < bm->Stride(); ++i) {
            sum = static_cast<uint8_t>(sum + row[i]);
        }
        (void)sum;
    }
    // Comes after the first drawing, which has to read the bits as they were loaded.
    bm->Canvas();
    bm->SetPixelFormat(kPf565);
    RenderRgb(bm, 8, 8);
}

} // namespace

TEST(SupportBmpMutation, DamagedImagesLoadSafelyOrLeaveAnEmptyBitmap) {
    // A fixed seed gives the same mutants on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 rng(20240531);
    int loaded = 0;
    int refused = 0;
    // One bitmap serves all mutants, so a refusal has to clear what the previous load left.
    TOwned<TGdiBitmap> bm(NewBitmap(0, 0));
    for (const std::vector<uint8_t>& seed : Seeds()) {
        for (int i = 0; i < kMutantsPerSeed; ++i) {
            const std::vector<uint8_t> mutant = Mutate(seed, rng);
            TOwned<TDataStream> s(StreamOf(mutant));
            if (bm->LoadFromStream(s.get())) {
                ++loaded;
                Exercise(bm.get());
            } else {
                ++refused;
                ASSERT_TRUE(bm->IsEmpty());
                ASSERT_EQ(bm->Bits(), nullptr);
                ASSERT_EQ(bm->Info(), nullptr);
                ASSERT_EQ(bm->Handle(), nullptr);
                ASSERT_EQ(s->GetPosition(), 0u);
            }
            ASSERT_EQ(s->GetSize(), mutant.size());
            ASSERT_TRUE(mutant.empty() ||
                        std::memcmp(s->Memory(), mutant.data(), mutant.size()) == 0)
                << "the reader wrote into its source";
            if (i % 50 == 0) {
                ASSERT_TRUE(AllHeapsValid()) << "heap corrupted after mutant " << i;
            }
        }
    }
    EXPECT_TRUE(AllHeapsValid()) << "heap corrupted";
    // A reader that refused nearly everything could pass the checks above, so each outcome must
    // occur more than 100 times.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
    std::printf("mutants loaded %d, refused %d\n", loaded, refused);
}
