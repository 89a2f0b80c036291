#pragma once

#include <QPainter>

#include "desktop/drawing/axes.h"

namespace buydesk {

/// Draws a plot, in the same way for the screen and for paper.
class Chart {
public:
    explicit Chart(Plot plot) : plot_(std::move(plot)), extent_(plot_) {}

    const Plot& plot() const { return plot_; }
    /// How many of the categories a picture of `size` shows. The others have to be scrolled or paged to.
    std::size_t capacity(QSizeF size) const;
    /// Draws `count` categories from the one at `first` on; a pie always has them all.
    void draw(QPainter& painter, QSizeF size, std::size_t first, std::size_t count) const;

private:
    QRectF graph_area(QSizeF size) const;
    void draw_heading(QPainter& painter, double centre, std::size_t first, std::size_t count) const;

    Plot plot_;
    Extent extent_;
};

}  // namespace buydesk
