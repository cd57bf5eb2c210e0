// Tuning of touch scrolling, process-wide.
#pragma once

#include <cstdint>

// Duration of every scroll animation, ms.
inline uint32_t ScrollAnimationTime = 250;
// Least speed of a flick, pixels per second.
inline int32_t FlickMinSpeed = 512;
// Least vertical travel of a flick, pixels (after halving on high resolution).
inline int32_t FlickMinDistance = 64;
// Longest time from press to release of a flick, ms.
inline uint32_t FlickMaxTime = 250;
// Travel before a press becomes a drag, pixels; doubled on high resolution.
inline int32_t DragThreshold = 16;
// A flick pages by this share of the element's height.
inline double PageFactor = 0.9;
