#include "desktop/drawing/pie.h"

#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <ranges>

#include "desktop/drawing/chart_style.h"
#include "desktop/drawing/ink.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

constexpr double label_pitch = ink::line_height + 1;
/// From the rim to the labels.
constexpr double leader_length = 34;
/// Up to three years of months.
constexpr std::size_t most_slices_ever = 36;

QString formatted(const Plot& plot, const Decimal& value) { return to_qt(plot.formatted(value)); }

QString describe_left_out(const Plot& plot) {
    constexpr qsizetype most_named = 3;
    QStringList negatives;
    Decimal loss;
    int zeros = 0;
    for (const Plot::Category& category : plot.categories) {
        zeros += category.total.is_zero() ? 1 : 0;
        if (!category.total.is_negative()) continue;
        negatives << to_qt(category.label);
        loss += category.total;
    }
    QStringList remarks;
    if (!negatives.isEmpty()) {
        const QString names =
            negatives.mid(0, most_named).join("、") + (negatives.size() > most_named ? "等" : "");
        remarks << QString{"%1 项负值，合计 %2（%3）"}.arg(QString::number(negatives.size()),
                                                           formatted(plot, loss), names);
    }
    if (zeros > 0) remarks << QString{"%1 项为零"}.arg(zeros);
    return remarks.isEmpty() ? QString{} : "未画出：" + remarks.join("；");
}

/// The top of the pie. Angles are in degrees, clockwise from twelve o'clock.
struct Disc {
    QRectF bounds;
    double thickness;

    QPointF at(double angle, double reach = 1) const {
        const double radians = qDegreesToRadians(angle);
        return bounds.center() +
               reach / 2 * QPointF{bounds.width() * qSin(radians), -bounds.height() * qCos(radians)};
    }

    QPainterPath sector(double from, double to) const {
        QPainterPath path{to - from < 360 ? bounds.center() : at(from)};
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
        path.arcTo(bounds.translated(0, thickness), 90 - to, to - from);
        path.closeSubpath();
        return path;
    }
};

struct Callout {
    QString name;
    QString figures;
    double angle = 0;
    double y = 0;
};

/// Moves the callouts of one side, given from top to bottom, until they are apart and inside `area`.
void spread(std::vector<Callout>& callouts, const QRectF& area) {
    double limit = area.top() - label_pitch / 2;
    for (Callout& callout : callouts) limit = callout.y = std::max(callout.y, limit + label_pitch);
    limit = area.bottom() + label_pitch / 2;
    for (Callout& callout : callouts | std::views::reverse)
        limit = callout.y = std::min(callout.y, limit - label_pitch);
}

/// `side` is 1 for the right and -1 for the left.
void draw_callouts(QPainter& painter, const QRectF& area, const Disc& disc, std::vector<Callout> all,
                   int side) {
    std::erase_if(all, [&](const Callout& callout) { return (callout.angle <= 180) != (side > 0); });
    if (side < 0) std::ranges::reverse(all);
    const auto on_rim = [&](const Callout& callout, double reach) {
        const bool in_front = callout.angle > 90 && callout.angle < 270;
        return disc.at(callout.angle, reach) + QPointF{0, in_front ? disc.thickness : 0};
    };
    for (Callout& callout : all) callout.y = on_rim(callout, 1.1).y();
    spread(all, area);

    const double column = disc.bounds.width() / 2 + leader_length;
    for (const Callout& callout : all) {
        const QPointF end{disc.bounds.center().x() + side * column, callout.y};
        // The bend is where a line straight out would be, or further out if the label has been moved inwards.
        const double radius_y = disc.bounds.height() / 2 * 1.1 + disc.thickness;
        const double height = std::min(1.0, std::abs(callout.y - disc.bounds.center().y()) / radius_y);
        const double clear = disc.bounds.width() / 2 * 1.05 * std::sqrt(1 - height * height);
        const double out = std::max(clear, std::abs(on_rim(callout, 1.08).x() - disc.bounds.center().x()));
        const QPointF bend{disc.bounds.center().x() + side * std::min(out, column - 8), callout.y};
        painter.setPen(QPen{ink::axis, 0.7});
        painter.drawPolyline(QPolygonF{{on_rim(callout, 1), bend, end - QPointF{side * 4.0, 0}}});

        const double room = area.width() / 2 - column - ink::width_of(callout.figures);
        ink::write(painter, end, Qt::AlignVCenter | (side > 0 ? Qt::AlignLeft : Qt::AlignRight),
                   ink::shortened(callout.name, room) + callout.figures);
    }
}

Disc disc_within(const QRectF& area, double widest_label, bool tilted) {
    const double flatness = tilted ? 0.55 : 1;
    const double thickness = tilted ? 0.2 : 0;
    const double beside_labels = std::max(area.width() / 2 - leader_length - widest_label, area.width() / 7);
    const double radius =
        std::min(beside_labels, (area.height() - 2 * label_pitch) / (2.2 * flatness + thickness));
    QRectF bounds{0, 0, 2 * radius, 2 * radius * flatness};
    bounds.moveCenter(area.center() - QPointF{0, radius * thickness / 2});
    return {bounds, radius * thickness};
}

void draw_slices(QPainter& painter, const QRectF& area, const Plot& plot, const Pie& pie) {
    std::vector<Callout> callouts;
    double widest = 0;
    for (const Pie::Slice& slice : pie.slices) {
        const QString percent = to_qt(divide(slice.value * 100, pie.whole, 1).to_string(1));
        callouts.push_back({slice.label, "  " + formatted(plot, slice.value) + "  " + percent + "%"});
        widest = std::max(widest, ink::width_of(slice.label + callouts.back().figures) + 1);
    }

    const Disc disc = disc_within(area, widest, style_of(plot.type).depth == Depth::room);
    const auto angle_of = [&](const Decimal& share) {
        return 360 * (share.to_double() / pie.whole.to_double());
    };
    Decimal passed;
    painter.setPen(QPen{Qt::white, 1});
    for (std::size_t i = 0; i < pie.slices.size(); ++i) {
        const double from = angle_of(passed);
        const double to = angle_of(passed += pie.slices[i].value);
        callouts[i].angle = (from + to) / 2;
        painter.setBrush(pie.slices[i].colour.darker(140));
        painter.drawPath(disc.rim(from, to));
        painter.setBrush(pie.slices[i].colour);
        painter.drawPath(disc.sector(from, to));
    }
    for (const int side : {1, -1}) draw_callouts(painter, area, disc, callouts, side);
}

}  // namespace

Pie::Pie(const Plot& plot, std::size_t most_slices) : left_out(describe_left_out(plot)) {
    std::vector<const Plot::Category*> shown;
    for (const Plot::Category& category : plot.categories) {
        if (category.total <= 0) continue;
        shown.push_back(&category);
        whole += category.total;
    }
    const std::size_t positives = shown.size();
    if (positives > most_slices) {
        std::ranges::stable_sort(shown, std::greater{}, &Plot::Category::total);
        shown.resize(std::min(most_slices - 1, ink::palette_size));
        std::ranges::sort(shown);
    }

    Decimal rest = whole;
    for (const Plot::Category* category : shown) {
        slices.push_back({to_qt(category->label), category->total, ink::palette(slices.size())});
        rest -= category->total;
    }
    if (positives > shown.size())
        slices.push_back({QString{"其余 %1 项"}.arg(positives - shown.size()), rest, ink::others});
    // The last slice touches the first.
    if (slices.size() > 1 && slices.back().colour == slices.front().colour)
        slices.back().colour = ink::palette(2);
}

void draw_pie(QPainter& painter, const QRectF& area, const Plot& plot) {
    const QRectF above_notes = area.adjusted(0, 0, 0, -2.5 * ink::line_height);
    // At worst all labels are on one side.
    const auto rows = static_cast<std::size_t>(std::max(2.0, above_notes.height() / label_pitch));
    const Pie pie{plot, std::min(rows, most_slices_ever)};

    QPointF note{area.center().x(), area.bottom() - ink::line_height};
    if (pie.slices.empty()) {
        ink::write(painter, above_notes.center(), Qt::AlignCenter, "没有大于零的数值，无法画成饼形",
                   ink::quiet_text);
    } else {
        draw_slices(painter, above_notes, plot, pie);
        ink::write(painter, note, Qt::AlignHCenter | Qt::AlignBottom,
                   to_qt(plot.value_label) + "  图中合计 " + formatted(plot, pie.whole));
    }
    ink::write(painter, note, Qt::AlignHCenter | Qt::AlignTop, ink::shortened(pie.left_out, area.width()),
               ink::loss.darker(135));
}

}  // namespace buydesk
