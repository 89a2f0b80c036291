#include "desktop/drawing/axes.h"

#include <algorithm>
#include <numbers>

#include "desktop/drawing/ink.h"
#include "desktop/drawing/value_scale.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

constexpr double gap = 8;
constexpr double sin_45 = std::numbers::sqrt2 / 2;
/// Keeps labels at 45 degrees a line apart.
constexpr double least_upright_pitch = ink::line_height / sin_45;
constexpr double least_horizontal_pitch = ink::line_height + 1;
constexpr double dots_between_ticks = 48;
/// Above an upright scale, for its label and below that for the highest total.
constexpr double headroom = 2.5 * ink::line_height;
constexpr double widest_bar = 72;
constexpr double widest_horizontal_bar = 40;

constexpr QColor back_wall{0xF6, 0xF8, 0xFA};
constexpr QColor side_wall{0xE9, 0xED, 0xF1};
constexpr QColor floor_colour{0xD5, 0xDB, 0xE2};
constexpr QColor glass{0xB8, 0xC2, 0xCD, 0x70};

QPointF deepest(Depth depth) {
    if (depth == Depth::room) return {44, -32};
    return depth == Depth::solid ? QPointF{18, -13} : QPointF{};
}

void fill(QPainter& painter, const QPolygonF& face, QColor colour, QColor edge) {
    painter.setPen(edge);
    painter.setBrush(colour);
    painter.drawPolygon(face);
}

}  // namespace

Reach reach_of(const Plot::Category& category) {
    Reach reach;
    for (const Decimal& part : category.parts.empty() ? std::vector{category.total} : category.parts) {
        (part.is_negative() ? reach.low : reach.high) += part;
    }
    return reach;
}

Extent::Extent(const Plot& plot) {
    Reach totals;
    for (const Plot::Category& category : plot.categories) {
        const Reach reach = reach_of(category);
        values = {std::min(values.low, reach.low), std::max(values.high, reach.high)};
        totals = {std::min(totals.low, category.total), std::max(totals.high, category.total)};
        widest_label = std::max(widest_label, ink::width_of(to_qt(category.label)));
    }
    for (const Decimal& total : {totals.low, totals.high}) {
        widest_total = std::max(widest_total, ink::width_of(to_qt(plot.formatted(total))));
    }
}

Axes::Axes(const Plot& plot, const Extent& extent, const QRectF& area, std::size_t places)
    : plot_(plot),
      extent_(extent),
      style_(style_of(plot.type)),
      places_(static_cast<double>(places)),
      depth_(deepest(style_.depth)) {
    const QRectF before_depth = area.adjusted(0, -depth_.y(), -depth_.x(), 0);
    if (style_.horizontal) {
        arrange_horizontal(before_depth);
    } else {
        arrange_upright(before_depth);
    }
    // A thin bar is extruded less, or it would hide behind its neighbour.
    if (style_.depth == Depth::solid) depth_ *= std::min(1.0, 0.45 * bar_width() * pitch() / depth_.x());
}

void Axes::arrange_upright(const QRectF& area) {
    label_width_ = std::min({extent_.widest_label, 190.0, area.height() * 0.4});
    const double slanted_size = (label_width_ + ink::line_height) * sin_45;
    ticks_ = round_ticks(extent_.values.low, extent_.values.high,
                         static_cast<int>((area.height() - headroom - slanted_size) / dots_between_ticks));
    // A line's deepest dip has its total written under it, so a loss there needs a step more below.
    if (style_.mark == Mark::line && extent_.values.low.is_negative()) {
        const double step = (ticks_[1] - ticks_[0]).to_double();
        const double dots_per_step =
            (area.height() - headroom - slanted_size) / static_cast<double>(ticks_.size() - 1);
        if ((extent_.values.low - ticks_.front()).to_double() / step * dots_per_step < 2.5 * ink::line_height)
            ticks_.insert(ticks_.begin(), ticks_.front() - (ticks_[1] - ticks_[0]));
    }

    front_ = area.adjusted(widest_tick() + gap, headroom, 0, -gap - ink::line_height);
    slanted_ = extent_.widest_label + gap > pitch();
    if (!slanted_) {
        label_width_ = extent_.widest_label;
        return;
    }
    front_.setLeft(std::max(front_.left(), area.left() + slanted_size - pitch() / 2));
    front_.setBottom(area.bottom() - gap - slanted_size);
}

void Axes::arrange_horizontal(const QRectF& area) {
    label_width_ = std::min(extent_.widest_label, area.width() * 0.3);
    front_ = area.adjusted(label_width_ + gap, 0, -extent_.widest_total - gap, -gap - 2.2 * ink::line_height);
    // The ticks may come out a digit longer than any total, and two more than asked for.
    const double tick_room = extent_.widest_total + 4 * gap;
    ticks_ = round_ticks(extent_.values.low, extent_.values.high,
                         std::min(10, static_cast<int>(front_.width() / tick_room) - 1));
}

double Axes::widest_tick() const {
    const auto width = [&](const Decimal& tick) { return ink::width_of(to_qt(plot_.formatted(tick))); };
    return std::max(width(ticks_.front()), width(ticks_.back()));
}

QPointF Axes::at(double place, double value, double depth) const {
    const double along = place / places_;
    const double up = (value - low()) / (high() - low());
    const QPointF share = style_.horizontal ? QPointF{up, along} : QPointF{along, 1 - up};
    return front_.topLeft() + QPointF{share.x() * front_.width(), share.y() * front_.height()} +
           depth * depth_;
}

double Axes::pitch() const { return (style_.horizontal ? front_.height() : front_.width()) / places_; }

double Axes::bar_width() const {
    return std::min(0.64, (style_.horizontal ? widest_horizontal_bar : widest_bar) / pitch());
}

std::size_t Axes::capacity() const {
    const double least = style_.horizontal ? least_horizontal_pitch : least_upright_pitch;
    return static_cast<std::size_t>(std::max(1.0, pitch() * places_ / least));
}

bool Axes::has_room_for_totals() const {
    return style_.horizontal || extent_.widest_total + gap / 2 <= pitch();
}

QPolygonF Axes::level(double value) const {
    return {{at(0, value), at(places_, value), at(places_, value, 1), at(0, value, 1)}};
}

void Axes::draw_background(QPainter& painter) const {
    const bool is_room = style_.depth == Depth::room;
    // The end of the categories at which the value axis runs.
    const double edge = style_.horizontal ? places_ : 0;
    const double back = is_room ? 1 : 0;
    if (is_room) {
        const QPolygonF beside_values{
            {at(edge, low()), at(edge, high()), at(edge, high(), 1), at(edge, low(), 1)}};
        fill(painter, front_.translated(depth_), back_wall, ink::grid_line);
        fill(painter, style_.horizontal ? level(low()) : beside_values, side_wall, ink::grid_line);
        fill(painter, style_.horizontal ? beside_values : level(low()), floor_colour, ink::grid_line);
    }
    painter.setPen(is_room ? ink::grid_line.darker(110) : ink::grid_line);
    for (const Decimal& tick : ticks_) {
        const double value = tick.to_double();
        painter.drawPolyline(
            QPolygonF{{at(edge, value), at(edge, value, back), at(places_ - edge, value, back)}});
    }
    painter.setPen(ink::axis);
    painter.drawLine(at(edge, low()), at(edge, high()));
}

void Axes::draw_zero_level(QPainter& painter) const {
    if (style_.depth == Depth::room && low() < 0) fill(painter, level(0), glass, ink::grid_line);
    painter.setPen(ink::axis);
    painter.drawLine(at(0, 0), at(places_, 0));
}

void Axes::draw_labels(QPainter& painter, std::span<const Plot::Category> categories) const {
    const auto left_of = [&](QPointF point, const QString& text, QColor colour) {
        ink::write(painter, point - QPointF{gap, 0}, Qt::AlignRight | Qt::AlignVCenter, text, colour);
    };
    const auto below = [&](QPointF point, const QString& text, QColor colour) {
        ink::write(painter, point + QPointF{0, gap}, Qt::AlignHCenter | Qt::AlignTop, text, colour);
    };

    const QString value_label = to_qt(plot_.value_label);
    if (style_.horizontal) {
        below({front_.center().x(), front_.bottom() + 1.2 * ink::line_height}, value_label, ink::text);
    } else {
        const QPointF corner{front_.left() - gap - widest_tick(), front_.top() + depth_.y() - headroom};
        ink::write(painter, corner, Qt::AlignLeft | Qt::AlignTop, value_label);
    }

    for (const Decimal& tick : ticks_) {
        const QString text = to_qt(plot_.formatted(tick));
        if (style_.horizontal) {
            below(at(places_, tick.to_double()), text, ink::quiet_text);
        } else {
            left_of(at(0, tick.to_double()), text, ink::quiet_text);
        }
    }

    // The labels stay outside the room, but in line with their marks.
    const QPointF shift =
        mark_depth() * (style_.horizontal ? QPointF{0, depth_.y()} : QPointF{depth_.x(), 0});
    double place = 0.5;
    for (const Plot::Category& category : categories) {
        const QString text = ink::shortened(to_qt(category.label), label_width_);
        const QPointF foot = at(place++, low()) + shift;
        if (style_.horizontal) {
            left_of(foot, text, ink::text);
        } else if (slanted_) {
            painter.save();
            painter.translate(foot + QPointF{gap / 2, gap / 2});
            painter.rotate(-45);
            left_of({}, text, ink::text);
            painter.restore();
        } else {
            below(foot, text, ink::text);
        }
    }
}

}  // namespace buydesk
