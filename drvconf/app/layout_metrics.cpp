#include "app/layout_metrics.h"

RLayoutMetrics Metrics;

int32_t ScaleForScreen(int32_t width, int32_t height) {
    return static_cast<int64_t>(width) * height > kHiResPixels ? 1 : 2;
}

RLayoutMetrics ScaledMetrics(int32_t scale) {
    RLayoutMetrics metrics;
    if (scale <= 0) {
        return metrics;
    }
#define QX_METRIC_SCALE(name, value, purpose) metrics.name = metrics.name / scale;
    QX_LAYOUT_METRICS(QX_METRIC_SCALE)
#undef QX_METRIC_SCALE
    return metrics;
}
