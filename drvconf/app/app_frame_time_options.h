// The options of an application's own frame time: "Default" (follow FrameTime) and a few
// frame times, each with the frame rate it gives; a stored value not among them is
// offered too, so that it can be kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TAppFrameTimeOptions {
public:
    // The fixed options, and the current value in its place when it is not one of them.
    explicit TAppFrameTimeOptions(int32_t current);

    // By option index: milliseconds, or kFrameTimeDefault for "Default".
    const std::vector<int32_t>& Values() const { return FValues; }
    const std::vector<std::wstring>& ShortNames() const { return FShortNames; }
    const std::vector<std::wstring>& Descriptions() const { return FDescriptions; }

    // The option of that value; -1 when there is none.
    int32_t IndexOf(int32_t value) const;
    // The value of that option; kFrameTimeDefault beyond the list.
    int32_t ValueAt(int32_t index) const;

private:
    std::vector<int32_t> FValues;
    std::vector<std::wstring> FShortNames;
    std::vector<std::wstring> FDescriptions;
};

// "33 ms"; "Default" for kFrameTimeDefault.
std::wstring AppFrameTimeName(int32_t value);
// The frame rate a frame time gives, rounded to whole frames: "30 frames a second".
std::wstring AppFrameTimeDescription(int32_t value);
