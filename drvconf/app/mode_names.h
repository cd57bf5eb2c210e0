// The option lists of the settings rows: the driver modes and the frame times.
#pragma once

#include <string>
#include <vector>

struct ROptionNames {
    std::vector<std::wstring> ShortNames;   // shown in the value box
    std::vector<std::wstring> Descriptions; // second line in the popup
};

// By mode number: original, fast, anti-stutter, smooth.
const ROptionNames& ModeOptions();
// By option index: 16 ms ... 22 ms.
const ROptionNames& FrameTimeOptions();
