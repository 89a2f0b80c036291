#pragma once

#include <QColor>
#include <QString>

#include <vector>

#include "runtime/plot.h"

namespace buydesk {

/// What a pie makes of the categories of a plot.
struct Pie {
    struct Slice {
        QString label;
        Decimal value;
        QColor colour;
        /// In degrees, clockwise from twelve o'clock. `from` is below 360.
        double from = 0;
        double sweep = 0;

        double middle() const;
        bool is_on_the_right() const { return middle() <= 180; }
    };

    /// If either side would have more than `most_on_a_side` slices, the smallest share the last one.
    Pie(const Plot& plot, std::size_t most_on_a_side);

    std::vector<Slice> slices;
    Decimal whole;
    /// Tells of the negative and zero categories, which a pie cannot show; empty when there are none.
    QString left_out;
};

}  // namespace buydesk
