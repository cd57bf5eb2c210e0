// Mutated skin files under Wine's heap checking: the loader comes up every
// time, every operation is safe, and the heaps stay sound.
#include "skin/skin_loader.h"
#include "skin_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// Mutations of the small file, and of the one parsed from the file stream.
constexpr int kSmallRounds = 3000;
constexpr int kLargeRounds = 24;

bool HeapsAreSound() {
    HANDLE heaps[256];
    DWORD count = GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < count && i < 256; ++i)
        if (!HeapValidate(heaps[i], 0, nullptr))
            return false;
    return true;
}

std::vector<uint8_t> BaseFile(bool large) {
    TSkinFileWriter writer;
    writer.AddRaw(PatternEntry("background-top", 9, 7, 1));
    RSkinFileEntry withInfo = PatternEntry(" Button-Home ", 6, 5, 2);
    withInfo.Info = "hover";
    writer.AddRaw(withInfo);
    std::string text = "plain text";
    writer.AddRaw(DataEntry("", std::vector<uint8_t>(text.begin(), text.end())));
    writer.AddRaw(DataEntry(
        "bare", MakeBareDib24(4, 4, [](int x, int y) { return PatternPixel(x, y, 4); }), 4, 4));
    if (large) {
        RSkinFileEntry filler;
        filler.Name = "filler";
        filler.Packed.assign(kSkinInMemoryLimit, 0x3C);
        filler.UnpackedSize = 10;
        writer.AddRaw(filler);
        writer.AddRaw(PatternEntry("last", 3, 3, 5));
    }
    return writer.Bytes();
}

void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random, size_t focus) {
    auto pick = [&](size_t n) { return size_t(random() % std::max<size_t>(n, 1)); };
    // Most of the interesting fields sit in the first bytes, and in the large
    // file right after the filler.
    auto place = [&] {
        size_t span = std::min(bytes.size(), size_t(256));
        size_t base = (focus && random() % 2) ? std::min(focus, bytes.size() - span) : 0;
        return random() % 4 == 0 ? pick(bytes.size()) : base + pick(span);
    };
    switch (random() % 6) {
    case 0: // a few flipped bits
        for (int i = 0, n = 1 + int(random() % 8); i < n && !bytes.empty(); ++i)
            bytes[place()] ^= uint8_t(1u << (random() % 8));
        break;
    case 1: // a 32-bit field made huge or small
        if (bytes.size() >= 4) {
            const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0, 4096};
            uint32_t v = values[random() % 7];
            size_t at = std::min(place(), bytes.size() - 4);
            std::memcpy(bytes.data() + at, &v, 4);
        }
        break;
    case 2: // cut short
        bytes.resize(pick(bytes.size() + 1));
        break;
    case 3: // bytes taken out
        if (!bytes.empty()) {
            size_t at = place(), n = std::min(bytes.size() - at, 1 + pick(16));
            bytes.erase(bytes.begin() + at, bytes.begin() + at + n);
        }
        break;
    case 4: // random bytes put in
        if (!bytes.empty()) {
            size_t at = place();
            std::vector<uint8_t> noise(1 + pick(16));
            for (auto& b : noise)
                b = uint8_t(random());
            bytes.insert(bytes.begin() + at, noise.begin(), noise.end());
        }
        break;
    default: // random bytes over a stretch
        for (size_t i = place(), n = 1 + pick(32); i < bytes.size() && n > 0; ++i, --n)
            bytes[i] = uint8_t(random());
        break;
    }
}

// Every operation on every entry, as the configurator and the skin tool use them.
void Exercise(TKRVXSkinLoader& skin, TSurface& surface) {
    std::vector<std::string> names;
    for (const auto& entry : skin.Entries())
        names.push_back(entry.Name);
    names.push_back("missing");
    for (const auto& name : names) {
        skin.LoadImage(name);
        TOwned<TGdiBitmap> bitmap = skin.GetImage(name);
        if (bitmap)
            bitmap->DrawTo(surface.DC(), 0, 0);
        skin.DrawImage(name, surface.DC(), 1, 1);
    }
    skin.KeepImage("*");
    for (const auto& name : names) {
        TOwned<TGdiBitmap> copy = skin.GetImage(name);
        skin.DrawImage(name, surface.DC(), 2, 2);
    }
}

void RunRounds(bool large, int rounds, uint32_t seed) {
    TTempFolder folder;
    const auto base = BaseFile(large);
    const size_t focus = large ? base.size() - 120 : 0;
    std::mt19937 random(seed);
    TSurface surface(32, 32, 0);
    ASSERT_TRUE(HeapsAreSound());
    for (int round = 0; round < rounds; ++round) {
        auto bytes = base;
        for (int n = 1 + int(random() % 3); n > 0; --n)
            Mutate(bytes, random, focus);
        const std::wstring path = folder.Write(L"mutant.gfx", bytes);
        {
            TKRVXSkinLoader skin(path.c_str());
            ASSERT_LE(skin.Entries().size(), bytes.size() / 24) << "round " << round;
            Exercise(skin, surface);
        }
        ASSERT_TRUE(HeapsAreSound()) << "round " << round;
    }
}

TEST(SkinMutationTest, SmallFilesParsedInMemory) {
    RunRounds(false, kSmallRounds, 20240501);
}

TEST(SkinMutationTest, LargeFilesParsedFromTheFile) {
    RunRounds(true, kLargeRounds, 77);
}

TEST(SkinMutationTest, HeapCheckingIsOn) {
    // The heap checks only mean something with Wine's heap debugging switched on.
    char value[64] = {};
    GetEnvironmentVariableA("WINEDEBUG", value, sizeof value);
    EXPECT_NE(std::string(value).find("heap"), std::string::npos) << value;
}

} // namespace
