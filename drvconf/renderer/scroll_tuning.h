// Tuning of touch scrolling, the same for every element.
#pragma once

#include <cstdint>

// Duration of every scroll animation, ms.
inline constexpr uint32_t ScrollAnimationTime = 250;
// Least speed of a flick, pixels per second.
inline constexpr int32_t FlickMinSpeed = 512;
// Least vertical travel of a flick, pixels (after halving on high resolution).
inline constexpr int32_t FlickMinDistance = 64;
// Longest time from press to release of a flick, ms.
inline constexpr uint32_t FlickMaxTime = 250;
// Travel before a press becomes a drag, pixels; doubled on high resolution.
inline constexpr int32_t DragThreshold = 16;
// A flick pages by this share of the element's height.
inline constexpr double PageFactor = 0.9;
