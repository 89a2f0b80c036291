/*
 * Paints a plot as a pie, flat or tilted, with a label and leader line for each slice. `draw_pie`
 * sets aside room for two notes at the bottom, lets `Pie` work out the slices and leaves the
 * painting to `draw_slices`. There the callouts come first, since the widest text decides how
 * large the disc can be; then come the slices, and last the labels of the right and left sides.
 * `Disc` holds the geometry that slices, leaders and labels share.
 */
#include "desktop/drawing/pie_drawing.h"

#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <ranges>

#include "desktop/drawing/chart_style.h"
#include "desktop/drawing/ink.h"
#include "desktop/drawing/pie.h"
#include "desktop/qt_text.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

constexpr double label_pitch = ink::line_height + 1;
/// From the rim to the labels.
constexpr double leader_length = 34;

/// The top of the pie. Angles are in degrees, clockwise from twelve o'clock.
struct Disc {
    // The box around the top face, lower than it is wide when the pie is tilted; `thickness` is 0
    // for a flat pie.
    QRectF bounds;
    double thickness;

    // A `reach` of 0 is the centre, 1 the rim and 1.1 a tenth beyond it. Angle 0 gives the top, as
    // y grows downwards, and 90 the rightmost point.
    QPointF at(double angle, double reach = 1) const {
        const double radians = qDegreesToRadians(angle);
        return bounds.center() +
               reach / 2 * QPointF{bounds.width() * qSin(radians), -bounds.height() * qCos(radians)};
    }

    /// As `at`, but in front at the lower edge of the rim.
    QPointF outline_at(double angle, double reach = 1) const {
        return at(angle, reach) + QPointF{0, angle > 90 && angle < 270 ? thickness : 0};
    }

    // Half the width of the whole body, rim included, at height `y`. It is full from the centre
    // down to `thickness` below it. With a height of 100 and a thickness of 20, a `y` 50 below the
    // centre is 30 off, a share of 0.6, which leaves 0.8 of the half width. Above or below the
    // body the share stops at 1, so the root never gets a negative number.
    double half_width_at(double y) const {
        const double off_centre =
            std::max({0.0, bounds.center().y() - y, y - bounds.center().y() - thickness});
        const double share = std::min(1.0, off_centre / (bounds.height() / 2));
        return bounds.width() / 2 * std::sqrt(1 - share * share);
    }

    QPainterPath sector(double from, double to) const {
        // A full circle starts on the rim, or a line from the centre would show in it.
        QPainterPath path{to - from < 360 ? bounds.center() : at(from)};
        // Qt counts angles anticlockwise from three o'clock, so 0 to 90 here becomes a start of 90
        // and a sweep of -90.
        path.arcTo(bounds, 90 - from, from - to);
        path.closeSubpath();
        return path;
    }

    /// Only the front half of the rim can be seen.
    QPainterPath rim(double from, double to) const {
        from = std::max(from, 90.0);
        to = std::min(to, 270.0);
        if (from >= to || thickness == 0) return {};
        QPainterPath path{at(from)};
        path.arcTo(bounds, 90 - from, from - to);
        // Back along the lower edge, against the first arc, so that the two enclose the band
        // between them.
        path.arcTo(bounds.translated(0, thickness), 90 - to, to - from);
        path.closeSubpath();
        return path;
    }
};

struct Callout {
    // Points into the slices of the `Pie`, which must outlive the callout and keep its vector
    // unchanged.
    const Pie::Slice* slice;
    QString figures;
    double y = 0;
};

Callout callout_of(const Pie::Slice& slice, const Pie& pie, const Plot& plot) {
    const Decimal percent = divide(slice.value * 100, pie.whole, 1);
    return {&slice, to_qt(concat("  ", plot.formatted(slice.value), "  ",
                                 percent.is_zero() ? "<0.1" : percent.to_string(1), "%"))};
}

/// Moves the callouts of one side until they are apart and inside `area`.
void spread(std::vector<Callout>& callouts, const QRectF& area) {
    // Needs the callouts from top to bottom. With the area's top at 0 and a pitch of 20, heights
    // of 5, 12 and 50 become 10, 30 and 50.
    const auto push_down = [&](std::vector<Callout>& all) {
        double limit = area.top() - label_pitch / 2;
        for (Callout& each : all) limit = each.y = std::max(each.y, limit + label_pitch);
    };
    const auto push_up = [&](std::vector<Callout>& all) {
        double limit = area.bottom() + label_pitch / 2;
        for (Callout& each : all | std::views::reverse)
            limit = each.y = std::min(each.y, limit - label_pitch);
    };
    // Halfway between giving way upwards and downwards, a crowd stays centred on its slices.
    std::vector<Callout> raised = callouts;
    push_up(raised);
    push_down(callouts);
    // Two labels wanted at 100 with a pitch of 20 go to 100 and 120 downwards, 80 and 100 upwards,
    // and so end at 90 and 110.
    for (std::size_t i = 0; i < callouts.size(); ++i) callouts[i].y = (callouts[i].y + raised[i].y) / 2;
    // The means may lie outside the area, so both limits are applied again. The bottom comes last
    // and wins when there are too many labels to fit.
    push_down(callouts);
    push_up(callouts);
}

/// `side` is 1 for the right and -1 for the left.
void draw_callouts(QPainter& painter, const QRectF& area, const Disc& disc, std::vector<Callout> callouts,
                   double side) {
    std::erase_if(callouts, [&](const Callout& each) { return each.slice->is_on_the_right() != (side > 0); });
    // `spread` needs the order from top to bottom. Angles grow downwards on the right but upwards
    // on the left, where 300 and 200 sort as -300 and -200.
    std::ranges::sort(callouts, {}, [&](const Callout& each) { return side * each.slice->middle(); });
    for (Callout& each : callouts) each.y = disc.outline_at(each.slice->middle(), 1.1).y();
    spread(callouts, area);

    const double centre = disc.bounds.center().x();
    const double column = disc.bounds.width() / 2 + leader_length;
    for (const auto& [slice, figures, y] : callouts) {
        // A leader goes straight out, unless its label has been moved to where the pie is wider.
        const double straight_out = std::abs(disc.at(slice->middle(), 1.1).x() - centre);
        // At least 12 outside the pie at the label's height, yet at most 8 short of the text, so
        // that a level piece of 4 or more remains.
        const double bend = std::min(std::max(straight_out, disc.half_width_at(y) + 12), column - 8);
        painter.setPen(QPen{ink::axis, 0.7});
        painter.drawPolyline(QPolygonF{{disc.outline_at(slice->middle()),
                                        {centre + side * bend, y},
                                        {centre + side * (column - 4), y}}});

        // The figures take their width first; only the name is shortened.
        const double room = area.width() / 2 - column - ink::width_of(figures);
        ink::write(painter, {centre + side * column, y},
                   Qt::AlignVCenter | (side > 0 ? Qt::AlignLeft : Qt::AlignRight),
                   ink::shortened(slice->label, room) + figures);
    }
}

Disc disc_within(const QRectF& area, double widest_label, bool tilted) {
    const double flatness = tilted ? 0.55 : 1;
    const double thickness = tilted ? 0.2 : 0;
    // Long labels cannot squeeze the radius below a seventh of the width; `draw_callouts` shortens
    // them instead.
    const double beside_labels = std::max(area.width() / 2 - leader_length - widest_label, area.width() / 7);
    // A pitch stays free above and below, and 2.2 is twice the reach of 1.1 at which labels start.
    // A flat pie with 242 left gets a radius of 110.
    const double radius =
        std::min(beside_labels, (area.height() - 2 * label_pitch) / (2.2 * flatness + thickness));
    QRectF bounds{0, 0, 2 * radius, 2 * radius * flatness};
    // Raised by half the thickness, so that face and rim together are centred.
    bounds.moveCenter(area.center() - QPointF{0, radius * thickness / 2});
    return {bounds, radius * thickness};
}

void draw_slices(QPainter& painter, const QRectF& area, const Plot& plot, const Pie& pie) {
    std::vector<Callout> callouts;
    double widest = 0;
    for (const Pie::Slice& slice : pie.slices) {
        callouts.push_back(callout_of(slice, pie, plot));
        widest = std::max(widest, ink::width_of(slice.label + callouts.back().figures) + 1);
    }

    const Disc disc = disc_within(area, widest, style_of(plot.type).depth == Depth::room);
    // A white edge would hide a sliver: its own, or that of "the others" if they were drawn last.
    for (const Pie::Slice& slice : pie.slices | std::views::reverse) {
        painter.setPen(
            QPen{slice.sweep < 1 ? slice.colour : Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin});
        painter.setBrush(slice.colour.darker(140));
        // A slice may run past 360: one from 300 to 500 shows its front part only as -60 to 140,
        // which `rim` cuts to 90 to 140.
        for (const double from : {slice.from, slice.from - 360})
            painter.drawPath(disc.rim(from, from + slice.sweep));
        painter.setBrush(slice.colour);
        painter.drawPath(disc.sector(slice.from, slice.from + slice.sweep));
    }
    // Each call gets its own copy, from which it erases the other side's callouts.
    for (const double side : {1, -1}) draw_callouts(painter, area, disc, callouts, side);
}

}  // namespace

void draw_pie(QPainter& painter, const QRectF& area, const Plot& plot) {
    const QRectF above_notes = area.adjusted(0, 0, 0, -2.5 * ink::line_height);
    // As many labels as fit one below the other, rounded down, but no fewer than two.
    const Pie pie{plot, static_cast<std::size_t>(std::max(2.0, above_notes.height() / label_pitch))};

    const QPointF note{area.center().x(), area.bottom() - ink::line_height / 2};
    if (pie.slices.empty()) {
        ink::write(painter, above_notes.center(), Qt::AlignCenter, "没有大于零的数值，无法画成饼形",
                   ink::quiet_text);
    } else {
        draw_slices(painter, above_notes, plot, pie);
        ink::write(painter, note - QPointF{0, 1.25 * ink::line_height}, Qt::AlignCenter,
                   to_qt(concat(plot.value_label, "  图中合计 ", plot.formatted(pie.whole))));
    }
    ink::write(painter, note, Qt::AlignCenter, ink::shortened(pie.left_out, area.width()),
               ink::loss.darker(135));
}

}  // namespace buydesk
