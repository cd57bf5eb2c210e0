// Signed distance functions of the shapes the skin is drawn with
// (negative inside, in pixels).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art_image.h"

struct RPoint {
    float X, Y;
};

inline TDistance RoundRect(float left, float top, float right, float bottom, float radius) {
    return [=](float x, float y) {
        float cx = (left + right) / 2, cy = (top + bottom) / 2;
        float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

inline TDistance Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

inline float SegmentDistance(float x, float y, const RPoint& a, const RPoint& b) {
    float dx = b.X - a.X, dy = b.Y - a.Y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.X + t * dx), y - (a.Y + t * dy));
}

// A round-capped stroke of the given width along a polyline.
inline TDistance Stroke(std::vector<RPoint> points, float width) {
    return [points = std::move(points), width](float x, float y) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            d = std::min(d, SegmentDistance(x, y, points[i], points[i + 1]));
        if (points.size() == 1)
            d = std::hypot(x - points[0].X, y - points[0].Y);
        return d - width / 2;
    };
}

// A filled closed polygon (even-odd inside test).
inline TDistance Polygon(std::vector<RPoint> points) {
    return [points = std::move(points)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const RPoint &a = points[i], &b = points[j];
            d = std::min(d, SegmentDistance(x, y, a, b));
            if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

inline TDistance Union(TDistance a, TDistance b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

inline TDistance Subtract(TDistance a, TDistance b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Points along an elliptic arc, angles in degrees (0 = right, 90 = down).
inline std::vector<RPoint> Arc(float cx, float cy, float rx, float ry, float from, float to,
                               int steps = 24) {
    std::vector<RPoint> points;
    for (int i = 0; i <= steps; ++i) {
        float a = (from + (to - from) * float(i) / float(steps)) * 3.14159265f / 180.0f;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}
