// 16.16 fixed-point values of the Common profile to and from the desktop's floats.
#pragma once

#include <GLES/gl.h>

#include <cmath>
#include <cstdint>

namespace qx_fixed {

inline GLfloat ToFloat(GLfixed value) {
    return static_cast<GLfloat>(value) * (1.0f / 65536.0f);
}

inline double ToDouble(GLfixed value) {
    return static_cast<double>(value) * (1.0 / 65536.0);
}

// Rounded to nearest; out-of-range values saturate, NaN is 0.
inline GLfixed FromFloat(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double scaled = std::round(value * 65536.0);
    if (scaled >= 2147483647.0) {
        return INT32_MAX;
    }
    if (scaled <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<GLfixed>(scaled);
}

template <int N> struct TFloats { GLfloat Values[N]; };

// The first count (at most N) values converted; the rest zero.
template <int N> TFloats<N> ToFloats(const GLfixed* values, int count) {
    TFloats<N> out{};
    for (int i = 0; i < count && i < N; ++i) {
        out.Values[i] = ToFloat(values[i]);
    }
    return out;
}

} // namespace qx_fixed
