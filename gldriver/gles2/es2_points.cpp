/*
 * Turns a desktop context's points into ES 2's once, and recognises the desktop point names that
 * ES 2 must refuse. The Es2Points flag on the context remembers that the switches are on, so
 * repeated calls cost one test.
 */
#include "es2_points.h"

namespace qx_points {

namespace {

// The desktop's names, which the ES 2 headers lack.
constexpr GLenum kPointSmooth = 0x0B10;
constexpr GLenum kPointSize = 0x0B11;
constexpr GLenum kPointSizeRange = 0x0B12;
constexpr GLenum kPointSizeGranularity = 0x0B13;
constexpr GLenum kPointSizeMin = 0x8126;
constexpr GLenum kPointSizeMax = 0x8127;
constexpr GLenum kPointFadeThresholdSize = 0x8128;
constexpr GLenum kPointDistanceAttenuation = 0x8129;
constexpr GLenum kProgramPointSize = 0x8642;
constexpr GLenum kPointSprite = 0x8861;
constexpr GLenum kPointSpriteCoordOrigin = 0x8CA0;

} // namespace

bool IsDesktopOnly(GLenum name) {
    switch (name) {
    case kPointSmooth:
    case kPointSize:
    case kPointSizeRange:
    case kPointSizeGranularity:
    case kPointSizeMin:
    case kPointSizeMax:
    case kPointFadeThresholdSize:
    case kPointDistanceAttenuation:
    case kProgramPointSize:
    case kPointSprite:
    case kPointSpriteCoordOrigin:
        return true;
    default:
        return false;
    }
}

void UseEs2Points(TGles2Context& context) {
    // A null glEnable returns without setting the flag, so a call made after the entry points are
    // loaded can still do the work.
    if (context.Es2Points || context.Gl.glEnable == nullptr) {
        return;
    }
    // The sprite's origin stays the desktop's first, upper left, which is ES 2's.
    context.Gl.glEnable(kProgramPointSize);
    context.Gl.glEnable(kPointSprite);
    context.Es2Points = true;
}

} // namespace qx_points
