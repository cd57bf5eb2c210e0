// cabmanifest OUT.000 NUMBER=NAME ...: writes the CAB's manifest for Quessor, every file
// going into the Quessor folder under the device's program folder. The build runs it.
#include "ce_manifest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cabmanifest OUT.000 NUMBER=NAME ...\n");
        return 2;
    }
    qx::install::RCeManifest manifest;
    manifest.AppName = "Quessor";
    manifest.Provider = "Orvane";
    manifest.Folder = {"%CE1%", "Quessor"};
    for (int i = 2; i < argc; ++i) {
        std::string entry = argv[i];
        std::size_t equals = entry.find('=');
        char* end = nullptr;
        long number = std::strtol(entry.c_str(), &end, 10);
        if (equals == std::string::npos || end != entry.c_str() + equals || number < 1 ||
            number > 998) {
            std::fprintf(stderr, "cabmanifest: not NUMBER=NAME: %s\n", argv[i]);
            return 2;
        }
        manifest.Files.push_back({static_cast<std::uint16_t>(number), entry.substr(equals + 1)});
    }
    std::vector<std::uint8_t> bytes = qx::install::WriteCeManifest(manifest);
    FILE* out = bytes.empty() ? nullptr : std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "cabmanifest: cannot write %s\n", argv[1]);
        return 1;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = std::fclose(out) == 0 && written;
    return written ? 0 : 1;
}
