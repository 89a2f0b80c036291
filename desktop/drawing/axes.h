#pragma once

#include <QPainter>

#include <span>

#include "desktop/drawing/chart_style.h"

namespace buydesk {

/// How far a category's marks reach below and above the axis.
struct Reach {
    Decimal low;
    Decimal high;
};

Reach reach_of(const Plot::Category& category);

/// What the axes must have room for. It is taken from all categories, so that they keep their scale
/// and their place from one part of a long graph to the next.
struct Extent {
    explicit Extent(const Plot& plot);

    Reach values;
    double widest_label = 0;
    double widest_total = 0;
};

/// The space in which marks are drawn, with its scales, walls and labels.
///
/// A point in it has a place (category n takes n to n + 1), a value, and a depth from 0 in front to 1
/// at the back. It is seen from above and from the right, so what lies further left or down is drawn first.
class Axes {
public:
    Axes(const Plot& plot, const Extent& extent, const QRectF& area, std::size_t places);

    /// In a room, the depths between which the marks stand.
    static constexpr double near_side = 0.1;
    static constexpr double far_side = 0.6;

    const ChartStyle& style() const { return style_; }
    QPointF at(double place, double value, double depth = 0) const;
    /// The depth of the marks' middle in a room, else of their front.
    double mark_depth() const { return style_.depth == Depth::room ? (near_side + far_side) / 2 : 0; }
    /// The dots from one category to the next.
    double pitch() const;
    /// How wide a bar is, in places.
    double bar_width() const;
    /// How many categories would fit with their labels apart.
    std::size_t capacity() const;
    bool has_room_for_totals() const;
    /// The dots between `value` and the low end of an upright scale.
    double room_below(double value) const { return at(0, low()).y() - at(0, value).y(); }

    void draw_background(QPainter& painter) const;
    /// Goes over the marks below it and under those above it.
    void draw_zero_level(QPainter& painter) const;
    void draw_labels(QPainter& painter, std::span<const Plot::Category> categories) const;

private:
    void arrange_upright(const QRectF& area);
    void arrange_horizontal(const QRectF& area);
    double widest_tick() const;
    double low() const { return ticks_.front().to_double(); }
    double high() const { return ticks_.back().to_double(); }
    QPolygonF level(double value) const;

    const Plot& plot_;
    const Extent& extent_;
    ChartStyle style_;
    double places_;
    std::vector<Decimal> ticks_;
    QRectF front_;
    /// From the front to the back.
    QPointF depth_;
    double label_width_ = 0;
    bool slanted_ = false;
};

}  // namespace buydesk
