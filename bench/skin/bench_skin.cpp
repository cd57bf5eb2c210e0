// Opening the default skin and keeping every image, against zlib's own uncompress of
// the same entries. Both sides start from the file on disk and end with every image
// inflated and held; rounds of the two alternate, so that a change in the machine's
// load falls on both alike, and each round repeats its work often enough to lie far
// above the timer's resolution.
#include "bench_clock.h"
#include "bench_report.h"
#include "skin/skin_loader.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pairs of rounds (one loader round, one zlib round); medians are reported.
constexpr int kPairs = 41;
// Opens of the whole skin in one round.
constexpr int kRepeats = 10;
// The loader should reach this share of zlib's throughput.
constexpr double kTargetPercent = 95.0;

template <class F> double Seconds(F&& work) {
    const double start = (BenchNowMs() / 1000.0);
    for (int i = 0; i < kRepeats; ++i) {
        work();
    }
    return ((BenchNowMs() / 1000.0) - start) / kRepeats;
}

// The whole file in one read, as the loader reads it when it opens the skin.
std::vector<uint8_t> ReadFileBytes(const wchar_t* name) {
    std::vector<uint8_t> bytes;
    HANDLE f = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(f, nullptr));
    DWORD got = 0;
    if (!ReadFile(f, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size())
        bytes.clear();
    CloseHandle(f);
    return bytes;
}

struct REntry {
    uint32_t Offset, Packed, Unpacked;
};

// The kept entries as the loader's table gives them.
std::vector<REntry> KeptEntries() {
    std::vector<REntry> table;
    TKRVXSkinLoader skin(QX_DEFAULT_SKIN);
    skin.KeepImage("*");
    for (const auto& e : skin.Entries())
        if (e.Kept && e.Bitmap && !e.Bitmap->IsEmpty())
            table.push_back({e.DataOffset, e.PackedSize, e.UnpackedSize});
    return table;
}

// zlib alone: the file read, then every entry inflated into a buffer of its own, all
// held until the end as KeepImage("*") holds them. False when an entry fails.
bool InflateAll(const std::vector<REntry>& table) {
    const std::vector<uint8_t> file = ReadFileBytes(QX_DEFAULT_SKIN);
    std::vector<std::unique_ptr<uint8_t[]>> images;
    images.reserve(table.size());
    bool ok = !file.empty();
    for (const REntry& e : table) {
        if (uint64_t(e.Offset) + e.Packed > file.size())
            return false;
        images.emplace_back(new uint8_t[e.Unpacked]);
        uLongf length = e.Unpacked;
        ok &= uncompress(images.back().get(), &length, file.data() + e.Offset, e.Packed) == Z_OK;
    }
    return ok;
}

size_t LoadAll() {
    TKRVXSkinLoader skin(QX_DEFAULT_SKIN);
    skin.KeepImage("*");
    size_t kept = 0;
    for (const auto& e : skin.Entries())
        kept += e.Kept && e.Bitmap && !e.Bitmap->IsEmpty();
    return kept;
}

// Opening alone: the file read and its table parsed, nothing decoded.
size_t OpenOnly() {
    TKRVXSkinLoader skin(QX_DEFAULT_SKIN);
    return skin.Entries().size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_skin OUTPUT-FOLDER\n");
        return 2;
    }
    const std::vector<REntry> table = KeptEntries();
    if (table.empty()) {
        std::fprintf(stderr, "bench_skin: the default skin is missing or empty\n");
        return 1;
    }
    uint64_t unpacked = 0;
    for (const REntry& e : table)
        unpacked += e.Unpacked;
    const double mb = double(unpacked) / 1e6;

    bool zlibOk = true;
    size_t kept = table.size();
    std::vector<double> zlibTimes, loaderTimes, ratios, openTimes;
    for (int pair = 0; pair < kPairs; ++pair) {
        double zlibTime = 0, loaderTime = 0;
        const auto zlibRound = [&] { zlibTime = Seconds([&] { zlibOk &= InflateAll(table); }); };
        const auto loaderRound = [&] {
            loaderTime = Seconds([&] { kept = std::min(kept, LoadAll()); });
        };
        if (pair % 2 == 0) {
            zlibRound();
            loaderRound();
        } else {
            loaderRound();
            zlibRound();
        }
        openTimes.push_back(Seconds([&] { kept = std::min(kept, OpenOnly()); }));
        zlibTimes.push_back(zlibTime);
        loaderTimes.push_back(loaderTime);
        ratios.push_back(100.0 * zlibTime / loaderTime);
    }

    TBenchReport report("skin", argv[1]);
    report.Note(Format("default skin: %u images, %.3f MB unpacked; %d alternating pairs of rounds "
                       "of %d opens each, medians; both sides read the file",
                       unsigned(table.size()), mb, kPairs, kRepeats));
    const double zlibMs = Median(zlibTimes) * 1e3;
    const double loaderMs = Median(loaderTimes) * 1e3;
    report.Info("zlib: read file + uncompress every image, kept (ms)", Format("%.3f", zlibMs));
    report.Info("zlib throughput (MB/s)", Format("%.1f", mb / zlibMs * 1e3));
    report.Info("loader: open + KeepImage(\"*\") + free (ms)", Format("%.3f", loaderMs));
    report.Info("loader throughput (MB/s)", Format("%.1f", mb / loaderMs * 1e3));
    report.Judged("every image inflated and kept by both",
                  zlibOk && kept == table.size() ? "yes" : "no", "yes",
                  zlibOk && kept == table.size());
    report.AtLeast("loader throughput / zlib's (%, median of pairs)", Median(ratios),
                   kTargetPercent, "%.1f");
    // Where the loader's time goes: the open alone (the file read, the table parsed), then
    // keeping every image (reading the packed data, inflating, the images' headers and
    // blocks); zlib's own round above is the file read and the inflating alone.
    const double openMs = Median(openTimes) * 1e3;
    report.Info("part: loader open, file read and table (ms)", Format("%.3f", openMs));
    report.Info("part: loader keeping every image after the open (ms)",
                Format("%.3f", loaderMs - openMs));
    const bool published = report.Publish();
    return published && zlibOk && kept == table.size() ? 0 : 1;
}
