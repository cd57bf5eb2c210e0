/*
 * Divides every entry of the layout table by the scale; a scale of zero or less leaves the
 * high-resolution values.
 */
#include "app/layout_metrics.h"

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
