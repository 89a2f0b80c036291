/*
 * Draws a plot's marks on axes that are already laid out, then the totals on top. It works in
 * passes, because later paint covers earlier: what lies below the axis, the zero level, what lies
 * above, and the figures. Bars are cut into blocks, listed in the order in which they hide each
 * other. Areas and lines follow an outline through the totals, which gets a corner wherever it
 * crosses zero, so that each stretch belongs to one side. The axes turn place, value and depth
 * into points, so one set of steps serves upright and horizontal bars.
 */
#include "desktop/drawing/marks.h"

#include <QLinearGradient>

#include <algorithm>
#include <utility>

#include "desktop/drawing/ink.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

constexpr double near_side = Axes::near_side;
constexpr double far_side = Axes::far_side;
constexpr QColor veil{255, 255, 255, 190};

enum class Side { below, above };

// Zero is on neither side, so a zero part makes no block.
bool is_on(Side side, double value) { return side == Side::below ? value < 0 : value > 0; }
QColor colour_of(Side side) { return side == Side::below ? ink::loss : ink::gain; }

QColor lit(QColor colour) {
    // Moves a channel 35 % of the way to white, in whole numbers: 100 becomes 100 + 155 * 35 / 100
    // = 154, and 255 stays.
    const auto mix = [](int channel) { return channel + (255 - channel) * 35 / 100; };
    return {mix(colour.red()), mix(colour.green()), mix(colour.blue())};
}

QColor shaded(QColor colour) { return colour.darker(135); }

/// A bar, or one series' piece of it.
struct Block {
    // The middle of the bar's width, so the first category's bar is at 0.5. `low` is the smaller
    // value on both sides of the axis.
    double place;
    double low;
    double high;
    QColor colour;
};

/// A corner of a line through the totals.
struct Vertex {
    double place;
    double value;
};

// Keeps references to the painter and the axes and a view of the categories, so all of them must
// outlive it. Places count from the first category shown, not from the first of the plot.
class Marks {
public:
    Marks(QPainter& painter, const Axes& axes, std::span<const Plot::Category> categories)
        : painter_(painter), axes_(axes), style_(axes.style()), categories_(categories) {}

    void draw(Side side) {
        const bool flat = style_.depth == Depth::flat;
        if (style_.mark == Mark::bar) {
            for (const Block& block : blocks(side)) {
                style_.depth == Depth::room ? draw_cylinder(block) : draw_box(block);
            }
        } else if (style_.mark == Mark::area) {
            flat ? draw_area(side) : draw_ridge(side);
        } else if (!flat) {
            draw_ribbon(side);
        } else if (side == Side::above) {
            // Flat lines and dots are drawn once for both signs, in the later pass, so that the
            // zero level does not run over them.
            draw_dots();
        }
    }

    void draw_totals(const Plot& plot) {
        for (std::size_t index = 0; index < categories_.size(); ++index) {
            const Decimal& total = categories_[index].total;
            const QString text = to_qt(plot.formatted(total));
            const QRectF box = place_total(index, {ink::width_of(text) + 4, ink::line_height - 2});
            // Keeps it readable where a line runs through it.
            if (style_.depth != Depth::room || style_.mark != Mark::bar) painter_.fillRect(box, veil);
            ink::write(painter_, box.center(), Qt::AlignCenter, text,
                       total.is_negative() ? shaded(ink::loss) : ink::text);
        }
    }

private:
    /// In the order in which they hide each other.
    std::vector<Block> blocks(Side side) const {
        std::vector<Block> all;
        for (std::size_t n = 0; n < categories_.size(); ++n) {
            // Horizontal bars go from the last category to the first, so each is painted over the
            // one that follows it in the plot.
            const std::size_t index = style_.horizontal ? categories_.size() - 1 - n : n;
            const Plot::Category& category = categories_[index];
            // Marks where this category's pieces begin, so that only they are reversed below.
            const auto stack = static_cast<std::ptrdiff_t>(all.size());
            double reached = 0;
            const auto add = [&](double value, QColor colour) {
                if (!is_on(side, value)) return;
                // Each piece starts where the last one on this side ended: 2 and 3 span 0 to 2 and
                // 2 to 5, while -1 and -4 span -1 to 0 and -5 to -1. Parts of the other sign do
                // not move the pile.
                const double from = std::exchange(reached, reached + value);
                all.push_back({static_cast<double>(index) + 0.5, std::min(from, reached),
                               std::max(from, reached), colour});
            };
            if (category.parts.empty()) add(category.total.to_double(), colour_of(side));
            for (std::size_t series = 0; series < category.parts.size(); ++series) {
                // The colour goes by the series' own index, skipped parts included, so it matches
                // the legend in every category.
                add(category.parts[series].to_double(), series_colour(series));
            }
            // Below the axis the last piece lies lowest, so it has to be painted first.
            if (side == Side::below) std::reverse(all.begin() + stack, all.end());
        }
        return all;
    }

    /// The line through the totals, with a corner wherever it crosses the axis.
    std::vector<Vertex> outline() const {
        // One category alone makes no line, so it is given some width.
        if (categories_.size() == 1) {
            const double value = categories_.front().total.to_double();
            return {{0.5 - axes_.bar_width(), value}, {0.5 + axes_.bar_width(), value}};
        }
        std::vector<Vertex> vertices;
        double place = 0.5;
        for (const Plot::Category& category : categories_) {
            const double value = category.total.to_double();
            if (!vertices.empty() && vertices.back().value * value < 0) {
                // Neighbours are one place apart, so the crossing lies back from `place` by this
                // value's share of the change. From 3 at 0.5 to -1 at 1.5 it is 1.5 - 1 / 4 =
                // 1.25. A total of exactly 0 is a corner already and adds none.
                vertices.push_back({place - value / (value - vertices.back().value), 0});
            }
            vertices.push_back({place++, value});
        }
        return vertices;
    }

    /// What lies between the outline and the axis on one side of it.
    QPolygonF area(Side side, double depth) const {
        // There must be at least one category, as the first and last corners are used unchecked.
        const std::vector<Vertex> vertices = outline();
        QPolygonF polygon{axes_.at(vertices.front().place, 0, depth)};
        for (const auto& [place, value] : vertices)
            polygon << axes_.at(place, is_on(side, value) ? value : 0, depth);
        // Corners on the other side were pressed onto the axis, so the polygon runs along it there
        // and still is one closed shape.
        return polygon << axes_.at(vertices.back().place, 0, depth);
    }

    /// Calls `draw` with both ends of each stretch of the outline on one side. The axis counts as above.
    void for_each_stretch(Side side, const auto& draw) const {
        const std::vector<Vertex> vertices = outline();
        for (std::size_t i = 1; i < vertices.size(); ++i) {
            // The outline has a corner at each crossing, so the ends of a stretch never have
            // opposite signs and their sum tells the side. A stretch lying on the axis sums to 0
            // and goes with those above.
            const bool below = vertices[i - 1].value + vertices[i].value < 0;
            if (below == (side == Side::below)) draw(vertices[i - 1], vertices[i]);
        }
    }

    /// A total stands beyond the high end of its mark, or else under a dip of the line.
    QRectF place_total(std::size_t index, QSizeF size) const {
        const Plot::Category& category = categories_[index];
        const bool from_axis = style_.mark == Mark::bar || style_.mark == Mark::area;
        // Bars and areas are filled from the axis, so the figure goes beyond what they reach above
        // it. Lines and dots have only the point at the total.
        const double end = (from_axis ? reach_of(category).high : category.total).to_double();
        // Half the extrusion centres the figure on the slanted end of a solid bar.
        const QPointF extruded = style_.depth == Depth::solid ? end_size() / 2 : QPointF{};
        const double gap = style_.mark == Mark::bar ? 3 : 7;

        // The painter's y grows downwards, so a negative offset lifts the figure clear of the
        // mark's end, the gap and half its own height.
        QPointF offset{extruded.x(), -(end_size().y() + gap + size.height() / 2)};
        if (style_.horizontal) {
            offset = {end_size().x() + gap + size.width() / 2, -extruded.y()};
        } else if (style_.mark == Mark::line && is_dip(index) && axes_.room_below(end) > 2 * size.height()) {
            // Turned round, the offset puts the figure under the point. That needs more than twice
            // its height, 28 dots, above the low end of the scale.
            offset = -offset;
        }
        QRectF box{{}, size};
        box.moveCenter(axes_.at(static_cast<double>(index) + 0.5, end, axes_.mark_depth()) + offset);
        return box;
    }

    bool is_dip(std::size_t index) const {
        const Decimal& before = categories_[index - (index > 0 ? 1 : 0)].total;
        const Decimal& after = categories_[std::min(index + 1, categories_.size() - 1)].total;
        // A dip lies under the mean of its neighbours: in 5, 2, 4 the middle one is, as 4 < 9. At
        // either end a total stands in for its missing neighbour, so a single one is never a dip.
        return categories_[index].total * 2 < before + after;
    }

    /// How far the end of a mark sticks out, to the right and upwards.
    QPointF end_size() const {
        // A cylinder ends in an ellipse, which reaches beyond the value by the cap's radius.
        if (style_.depth == Depth::room && style_.mark == Mark::bar) return {cap_radius(), cap_radius()};
        // In a room the marks' far side is 0.6 - 0.35 = 0.25 behind their middle. Otherwise the
        // whole depth counts.
        const QPointF depth =
            axes_.at(0, 0, style_.depth == Depth::room ? far_side - axes_.mark_depth() : 1) - axes_.at(0, 0);
        return {depth.x(), -depth.y()};
    }

    // A fifth of the bar's width in dots, but at most 10: a bar 30 dots wide gets 6.
    double cap_radius() const { return std::min(10.0, 0.2 * axes_.bar_width() * axes_.pitch()); }

    void fill(const QPolygonF& face, QColor colour, const QPen& edge = Qt::NoPen) {
        painter_.setPen(edge);
        painter_.setBrush(colour);
        painter_.drawPolygon(face);
    }

    /// The face that the line from `a` to `b` sweeps between two depths.
    void sweep(Vertex a, Vertex b, double from, double to, QColor colour) {
        // The corners go from `a` to `b` at one depth and back from `b` to `a` at the other; in
        // another order the outline would cross itself.
        fill({{axes_.at(a.place, a.value, from), axes_.at(b.place, b.value, from),
               axes_.at(b.place, b.value, to), axes_.at(a.place, a.value, to)}},
             colour, QPen{shaded(colour), 0.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin});
    }

    void draw_box(const Block& block) {
        const double first = block.place - axes_.bar_width() / 2;
        const double last = block.place + axes_.bar_width() / 2;
        if (style_.depth == Depth::solid) {
            // Seen from the right and above, an upright bar shows its right flank and its top, a
            // horizontal one its upper flank and its right end. Faces that look up are light and
            // those that look right are dark, so the two colours change places.
            const double flank = style_.horizontal ? first : last;
            const QColor flank_colour = style_.horizontal ? lit(block.colour) : shaded(block.colour);
            const QColor end_colour = style_.horizontal ? shaded(block.colour) : lit(block.colour);
            sweep({flank, block.low}, {flank, block.high}, 0, 1, flank_colour);
            sweep({first, block.high}, {last, block.high}, 0, 1, end_colour);
        }
        // The front comes last. Its corners may come in any order, because the rectangle is filled
        // as a polygon.
        fill(QRectF{axes_.at(first, block.low), axes_.at(last, block.high)}, block.colour);
    }

    void draw_cylinder(const Block& block) {
        const double radius = axes_.bar_width() * axes_.pitch() / 2;
        const QPointF across = style_.horizontal ? QPointF{0, radius} : QPointF{radius, 0};
        const QPointF cap = style_.horizontal ? QPointF{cap_radius(), radius} : QPointF{radius, cap_radius()};
        const QPointF foot = axes_.at(block.place, block.low, axes_.mark_depth());
        const QPointF head = axes_.at(block.place, block.high, axes_.mark_depth());

        // The shine runs across the bar and is brightest at 0.3 of its width, which makes it look
        // round.
        QLinearGradient sheen{foot - across, foot + across};
        sheen.setStops({{0, block.colour}, {0.3, lit(block.colour)}, {1, block.colour.darker(165)}});
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(sheen);
        painter_.drawEllipse(foot, cap.x(), cap.y());
        // An upright bar's head is above its foot, which would give a negative height without
        // `normalized`. The shaft hides the inner half of the foot's ellipse, and the head then
        // covers the shaft's end.
        painter_.drawRect(QRectF{foot - across, head + across}.normalized());
        painter_.setPen(QPen{block.colour, 0.5});
        painter_.setBrush(lit(block.colour));
        painter_.drawEllipse(head, cap.x(), cap.y());
    }

    void draw_area(Side side) {
        fill(area(side, 0), lit(colour_of(side)));
        painter_.setPen(QPen{colour_of(side), 2, Qt::SolidLine, Qt::RoundCap});
        for_each_stretch(side, [&](Vertex a, Vertex b) {
            painter_.drawLine(axes_.at(a.place, a.value), axes_.at(b.place, b.value));
        });
    }

    void draw_ribbon(Side side) {
        for_each_stretch(side, [&](Vertex a, Vertex b) {
            // Falling stretches get the full colour and the others a lighter one, so the slope
            // shows.
            sweep(a, b, near_side, far_side, b.value < a.value ? colour_of(side) : lit(colour_of(side)));
        });
        if (style_.mark != Mark::line) return;
        // Seen edge on, a ribbon would vanish.
        painter_.setPen(QPen{shaded(colour_of(side)), 2, Qt::SolidLine, Qt::RoundCap});
        // A second round, after all faces, keeps the next stretch's face from covering a front
        // edge.
        for_each_stretch(side, [&](Vertex a, Vertex b) {
            painter_.drawLine(axes_.at(a.place, a.value, near_side), axes_.at(b.place, b.value, near_side));
        });
    }

    void draw_ridge(Side side) {
        const QColor colour = colour_of(side);
        for_each_stretch(side, [&](Vertex a, Vertex b) {
            // Below the axis these faces are undersides, so they are dark whichever way they
            // slope.
            sweep(a, b, near_side, far_side,
                  side == Side::above && b.value >= a.value ? lit(colour) : shaded(colour));
        });
        // Closes the right end with a wall from the last total to the axis. An outline that ends
        // at 0 needs none.
        if (const Vertex end = outline().back(); is_on(side, end.value)) {
            sweep(end, {end.place, 0}, near_side, far_side, shaded(colour));
        }
        if (side == Side::below) {
            // Seen from above, the top of a part below the axis is a flat face at 0, which has to
            // cover the sloping undersides.
            for_each_stretch(side, [&](Vertex a, Vertex b) {
                sweep({a.place, 0}, {b.place, 0}, near_side, far_side, lit(colour));
            });
        }
        fill(area(side, near_side), colour);
    }

    void draw_dots() {
        QPolygonF points;
        double place = 0.5;
        for (const Plot::Category& category : categories_)
            points << axes_.at(place++, category.total.to_double());

        const bool joined = style_.mark == Mark::line;
        painter_.setPen(QPen{ink::gain, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        if (joined) painter_.drawPolyline(points);
        for (std::size_t i = 0; i < categories_.size(); ++i) {
            // The line itself has one colour throughout; only the dots on it show the sign.
            const QColor colour = categories_[i].total.is_negative() ? ink::loss : ink::gain;
            const double radius = joined ? 3.5 : 5;
            painter_.setPen(QPen{colour, 2});
            painter_.setBrush(joined ? QColor{Qt::white} : colour);
            painter_.drawEllipse(points[static_cast<qsizetype>(i)], radius, radius);
        }
    }

    QPainter& painter_;
    const Axes& axes_;
    ChartStyle style_;
    std::span<const Plot::Category> categories_;
};

}  // namespace

QColor series_colour(std::size_t series) {
    // Named series must not outnumber the palette, or two of them would share a colour once it
    // wraps around.
    static_assert(Plot::most_named_series <= ink::palette_size);
    return series < Plot::most_named_series ? ink::palette(series) : ink::others;
}

void draw_marks(QPainter& painter, const Axes& axes, const Plot& plot,
                std::span<const Plot::Category> categories) {
    Marks marks{painter, axes, categories};
    marks.draw(Side::below);
    axes.draw_zero_level(painter);
    marks.draw(Side::above);
    if (axes.has_room_for_totals()) marks.draw_totals(plot);
}

}  // namespace buydesk
