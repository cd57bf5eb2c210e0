// The installer's view of the settings key, so that the plan can be driven on a fake one.
#pragma once

#include <windows.h>

namespace qx::install {

// The values a new key gets: what the shim does without them, so that installing the key
// changes nothing in how GL programs run until the configurator saves.
inline constexpr DWORD kInstalledDefaultMode = 1;
inline constexpr DWORD kInstalledFrameTime = 17;

class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;

    // ERROR_SUCCESS with exists set, or the error that kept the key from being opened.
    virtual DWORD Exists(bool& exists) = 0;
    // Creates the key and writes both defaults into it, flushed.
    virtual DWORD CreateWithDefaults() = 0;
    // Removes the key with everything under it; a missing key is no error.
    virtual DWORD Remove() = 0;
};

} // namespace qx::install
