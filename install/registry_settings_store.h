// The settings key in the system registry.
#pragma once

#include "settings_store.h"

namespace qx::install {

class TRegistrySettingsStore : public TSettingsStore {
public:
    DWORD Exists(bool& exists) override;
    DWORD CreateWithDefaults() override;
    DWORD Remove() override;
};

} // namespace qx::install
