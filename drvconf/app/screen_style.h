// What the configurator's screens share of their look: the colours of their texts and the
// skin entries of a value box.
#pragma once

#include <cstdint>

// Skin entries of a value box: the current choice and the others.
inline constexpr const char* kValueBoxEnabled = "selbox-settings-enabled";
inline constexpr const char* kValueBoxDisabled = "selbox-disabled";

// Colours (0x00BBGGRR).
inline constexpr uint32_t kColorWhite = 0x00FFFFFF;
inline constexpr uint32_t kColorRed = 0x000000FF;
inline constexpr uint32_t kColorBlack = 0x00000000;
inline constexpr uint32_t kColorGrey = 0x00808080;
