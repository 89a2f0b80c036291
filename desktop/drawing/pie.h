#pragma once

#include <QPainter>

#include "runtime/plot.h"

namespace buydesk {

/// What a pie makes of the categories of a plot.
struct Pie {
    struct Slice {
        QString label;
        Decimal value;
        QColor colour;
    };

    /// Of more than `most_slices` positive categories, the smallest share the last slice.
    Pie(const Plot& plot, std::size_t most_slices);

    std::vector<Slice> slices;
    Decimal whole;
    /// Tells of the negative and zero categories, which a pie cannot show; empty when there are none.
    QString left_out;
};

void draw_pie(QPainter& painter, const QRectF& area, const Plot& plot);

}  // namespace buydesk
