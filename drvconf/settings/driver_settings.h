// The driver settings the configurator edits in place: the default mode, the frame time
// and the applications recorded by the shim, each with its own mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An application's frame time when it has none of its own and follows FrameTime.
constexpr int32_t kFrameTimeDefault = -1;

struct TAppEntry {
    std::string Path; // the value name: the application's full module path
    std::string Name; // last path component in lower case, the row label
    int32_t Mode = 1;
    int32_t FrameTime = kFrameTimeDefault; // ms of its own, or kFrameTimeDefault
};

extern int32_t DefaultMode;
// Before LoadSettings the default frame time in ms; after it the option index (ms - 16).
extern int32_t FrameTime;
// Filled once by LoadSettings and never resized afterwards: the settings screens hold
// pointers to each entry's Mode.
extern std::vector<TAppEntry> AppList;

// Reads both settings and the applications with their own frame times, removes the values
// (mode and frame time) of applications whose file is gone, and sorts the list by Name.
void LoadSettings();
// Writes both settings and every listed application in one batch; an application at
// kFrameTimeDefault has its frame-time value deleted.
void SaveSettings();
