// Opening the default skin and keeping every image, against zlib's own
// uncompress of the same entries, in the same run.
#include "skin/skin_loader.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Rounds of each measurement; the median round is reported.
constexpr int kRounds = 101;
// The loader should reach this share of zlib's throughput.
constexpr double kTargetRatio = 0.80;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

template <class F> double MedianSeconds(F&& round) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        double start = Now();
        round();
        times.push_back(Now() - start);
    }
    std::nth_element(times.begin(), times.begin() + kRounds / 2, times.end());
    return times[kRounds / 2];
}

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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_skin OUTPUT-FOLDER\n");
        return 2;
    }
    const std::vector<uint8_t> file = ReadFileBytes(QX_DEFAULT_SKIN);
    std::vector<RKRVXSkinEntry> table;
    {
        TKRVXSkinLoader skin(QX_DEFAULT_SKIN);
        skin.KeepImage("*");
        for (const auto& e : skin.Entries())
            if (e.Kept)
                table.push_back({e.Name, e.Width, e.Height, e.UnpackedSize, e.PackedSize,
                                 e.DataOffset, nullptr, false});
    }
    if (file.empty() || table.empty()) {
        std::fprintf(stderr, "bench_skin: the default skin is missing or empty\n");
        return 1;
    }
    uint64_t unpackedBytes = 0;
    for (const auto& e : table)
        unpackedBytes += e.UnpackedSize;

    // zlib alone, keeping every inflated image until the end of the round as
    // KeepImage("*") does.
    bool zlibOk = true;
    double zlibTime = MedianSeconds([&] {
        std::vector<std::vector<uint8_t>> images;
        images.reserve(table.size());
        for (const auto& e : table) {
            images.emplace_back(e.UnpackedSize);
            uLongf length = e.UnpackedSize;
            zlibOk &= uncompress(images.back().data(), &length, file.data() + e.DataOffset,
                                 e.PackedSize) == Z_OK;
        }
    });
    // For reference: zlib into one warm buffer, nothing kept.
    std::vector<uint8_t> scratch;
    double warmTime = MedianSeconds([&] {
        for (const auto& e : table) {
            scratch.resize(std::max<size_t>(scratch.size(), e.UnpackedSize));
            uLongf length = e.UnpackedSize;
            zlibOk &= uncompress(scratch.data(), &length, file.data() + e.DataOffset,
                                 e.PackedSize) == Z_OK;
        }
    });
    size_t kept = 0;
    double openTime = 0, keepTime = 0;
    double loaderTime = MedianSeconds([&] {
        double start = Now();
        auto skin = std::make_unique<TKRVXSkinLoader>(QX_DEFAULT_SKIN);
        double opened = Now();
        skin->KeepImage("*");
        keepTime += Now() - opened;
        openTime += opened - start;
        kept = 0;
        for (const auto& e : skin->Entries())
            kept += e.Kept && e.Bitmap && !e.Bitmap->IsEmpty();
    });
    openTime /= kRounds;
    keepTime /= kRounds;
    const double mb = double(unpackedBytes) / 1e6;
    const double ratio = zlibTime / loaderTime;
    const bool met = zlibOk && kept == table.size() && ratio >= kTargetRatio;

    char text[1024];
    std::snprintf(text, sizeof text,
                  "skin: %zu entries, %.3f MB unpacked, %zu bytes packed, median of %d rounds\n"
                  "%-40s %10s %10s\n"
                  "%-40s %10.3f %10.1f\n"
                  "%-40s %10.3f %10.1f\n"
                  "%-40s %10.3f %10.1f\n"
                  "%-40s %10.3f\n"
                  "%-40s %10.3f\n"
                  "%-40s %9.1f %% (target >= %.0f %%) %s\n",
                  table.size(), mb, file.size(), kRounds, "measure", "ms", "MB/s",
                  "zlib uncompress of every entry, kept", zlibTime * 1e3, mb / zlibTime,
                  "(zlib into one warm buffer, not kept)", warmTime * 1e3, mb / warmTime,
                  "loader open + KeepImage(\"*\") + free", loaderTime * 1e3, mb / loaderTime,
                  "  of which opening (mean)", openTime * 1e3, "  of which KeepImage (mean)",
                  keepTime * 1e3, "loader throughput / zlib throughput", ratio * 100,
                  kTargetRatio * 100, met ? "met" : "NOT MET");
    std::fputs(text, stdout);
    std::string out = std::string(argv[1]) + "\\bench_skin.txt";
    if (FILE* f = std::fopen(out.c_str(), "w")) {
        std::fputs(text, f);
        std::fclose(f);
    }
    return zlibOk && kept == table.size() ? 0 : 1;
}
