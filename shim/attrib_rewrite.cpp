#include "attrib_rewrite.h"

namespace qx::shim {

namespace {

constexpr EGLint kMinBlue = 5;
constexpr EGLint kMinGreen = 6;
constexpr EGLint kMinRed = 5;
constexpr EGLint kRaisedDepth = 24;

bool IsSizeKey(EGLint key) {
    return key == EGL_BLUE_SIZE || key == EGL_GREEN_SIZE || key == EGL_RED_SIZE ||
           key == EGL_DEPTH_SIZE;
}

EGLint AtLeast(EGLint value, EGLint minimum) {
    return value < minimum ? minimum : value;
}

} // namespace

const EGLint* RewriteAttribList(const EGLint* list, EGLint (&buffer)[kRewrittenListEntries]) {
    EGLint blue = 0;
    EGLint green = 0;
    EGLint red = 0;
    EGLint depth = 0;
    std::size_t otherPairs = 0;
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        switch (pair[0]) {
        case EGL_BLUE_SIZE:
            blue = pair[1];
            break;
        case EGL_GREEN_SIZE:
            green = pair[1];
            break;
        case EGL_RED_SIZE:
            red = pair[1];
            break;
        case EGL_DEPTH_SIZE:
            depth = pair[1];
            break;
        case EGL_CONFIG_ID:
            return list;
        default:
            ++otherPairs;
            break;
        }
    }

    const bool withDepth = depth > 0;
    const std::size_t needed = 6 + (withDepth ? 2 : 0) + 2 * otherPairs + 2;
    if (needed > kRewrittenListEntries) {
        return list; // an absurd request: the vendor judges it as the application gave it
    }

    std::size_t n = 0;
    buffer[n++] = EGL_BLUE_SIZE;
    buffer[n++] = AtLeast(blue, kMinBlue);
    buffer[n++] = EGL_GREEN_SIZE;
    buffer[n++] = AtLeast(green, kMinGreen);
    buffer[n++] = EGL_RED_SIZE;
    buffer[n++] = AtLeast(red, kMinRed);
    if (withDepth) {
        buffer[n++] = EGL_DEPTH_SIZE;
        buffer[n++] = kRaisedDepth;
    }
    for (const EGLint* pair = list; pair != nullptr && pair[0] != EGL_NONE; pair += 2) {
        if (!IsSizeKey(pair[0])) {
            buffer[n++] = pair[0];
            buffer[n++] = pair[1];
        }
    }
    buffer[n++] = EGL_NONE;
    buffer[n++] = EGL_NONE;
    return buffer;
}

} // namespace qx::shim
