#pragma once

#include "desktop/drawing/axes.h"

namespace buydesk {

/// The colour of a stacked graph's series.
QColor series_colour(std::size_t series);

/// Draws the bars, areas, lines or dots of `categories`, and their totals where there is room.
void draw_marks(QPainter& painter, const Axes& axes, const Plot& plot,
                std::span<const Plot::Category> categories);

}  // namespace buydesk
