// The driver settings the configurator edits in place: the default mode, the frame time
// and the applications recorded by the shim, each with its own mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TAppEntry {
    std::string Path; // the value name: the application's full module path
    std::string Name; // last path component in lower case, the row label
    int32_t Mode = 1;
};

extern int32_t DefaultMode;
// Before LoadSettings the default frame time in ms; after it the option index (ms - 16).
extern int32_t FrameTime;
// Filled once by LoadSettings and never resized afterwards: the settings screens hold
// pointers to each entry's Mode.
extern std::vector<TAppEntry> AppList;

// Reads both settings and the applications, removes the values of applications whose file
// is gone, and sorts the list by Name.
void LoadSettings();
// Writes both settings and every listed application in one batch.
void SaveSettings();
