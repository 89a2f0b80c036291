/*
 * Puts one picture of a plot together: a heading on top and, below it, a pie, or axes with marks
 * and a legend to their right. The space for the graph depends on the picture's size and the
 * legend's width. Both the number of categories that fit and the drawing itself start from that
 * same space, so they agree. The caller picks the range of categories, which must lie within the
 * plot.
 */
#include "desktop/drawing/chart.h"

#include <algorithm>

#include "desktop/drawing/ink.h"
#include "desktop/drawing/marks.h"
#include "desktop/drawing/pie_drawing.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

constexpr double margin = 16;
constexpr double title_height = 32;
constexpr double heading_height = title_height + 1.5 * ink::line_height;

/// A column of the series' colours and names, to the right of the graph.
class Legend {
public:
    explicit Legend(const Plot& plot) {
        for (const std::string& series : plot.series) {
            names_ << ink::shortened(to_qt(series), widest_name);
            // This equals the offsets used in `draw`: 24 dots before the swatch, 12 for it and 8
            // after it make 44, so the widest name ends at the picture's right margin. Without
            // series the width stays 0.
            width_ = std::max(width_, 2 * margin + swatch + ink::width_of(names_.back()));
        }
    }

    double width() const { return width_; }

    /// `upwards` lists the series in the order in which upright bars pile them.
    void draw(QPainter& painter, const QRectF& graph, bool upwards) const {
        const auto count = static_cast<double>(names_.size());
        // A negative pitch fills the column from the bottom. Three series piled upwards in a high
        // graph start 22.4 dots below its centre and end 22.4 above it.
        const double pitch = std::min(1.4 * ink::line_height, graph.height() / count) * (upwards ? -1 : 1);
        QPointF entry{graph.right() + 1.5 * margin, graph.center().y() - pitch * (count - 1) / 2};
        std::size_t series = 0;
        for (const QString& name : names_) {
            painter.fillRect(QRectF{entry.x(), entry.y() - swatch / 2, swatch, swatch},
                             series_colour(series++));
            ink::write(painter, entry + QPointF{swatch + margin / 2, 0}, Qt::AlignLeft | Qt::AlignVCenter,
                       name);
            entry.ry() += pitch;
        }
    }

private:
    static constexpr double swatch = 12;
    static constexpr double widest_name = 130;

    QStringList names_;
    double width_ = 0;
};

}  // namespace

std::size_t Chart::capacity(QSizeF size) const {
    const std::size_t all = plot_.categories.size();
    if (all == 0 || style_of(plot_.type).mark == Mark::slice) return all;
    // The limit matters to callers that subtract the result from the number of categories, as an
    // unsigned difference would wrap around.
    return std::min(all, Axes{plot_, extent_, graph_area(size), all}.capacity());
}

void Chart::draw(QPainter& painter, QSizeF size, std::size_t first, std::size_t count) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw_heading(painter, size.width() / 2, first, count);

    const QRectF area = graph_area(size);
    if (plot_.categories.empty()) {
        // Only a retrieve gives a plot its value label.
        if (!plot_.value_label.empty())
            ink::write(painter, area.center(), Qt::AlignCenter, "没有符合条件的数据", ink::quiet_text);
    } else if (style_of(plot_.type).mark == Mark::slice) {
        draw_pie(painter, area, plot_);
    } else {
        const auto shown = std::span{plot_.categories}.subspan(first, count);
        const Axes axes{plot_, extent_, area, count};
        axes.draw_background(painter);
        draw_marks(painter, axes, plot_, shown);
        axes.draw_labels(painter, shown);
        Legend{plot_}.draw(painter, area, !axes.style().horizontal);
    }
    painter.restore();
}

QRectF Chart::graph_area(QSizeF size) const {
    return QRectF{{}, size}.adjusted(margin, margin + heading_height, -margin - Legend{plot_}.width(),
                                     -margin);
}

void Chart::draw_heading(QPainter& painter, double centre, std::size_t first, std::size_t count) const {
    constexpr Qt::Alignment below = Qt::AlignHCenter | Qt::AlignTop;
    painter.setFont(ink::title_font());
    ink::write(painter, {centre, margin}, below, to_qt(plot_.title));

    QString subtitle = to_qt(plot_.subtitle);
    // Positive and negative parts pile up on opposite sides of the axis, but the figure is their
    // sum: parts of 5 and -2 are marked 3.
    if (!plot_.series.empty() && extent_.values.low < 0) subtitle += "    所标数字为正负相抵后的净额";
    if (count < plot_.categories.size()) {
        // `first` counts from 0, so 5 categories from 10 on read as 11 to 15.
        subtitle += QString{"    第 %1–%2 项，共 %3 项"}
                        .arg(first + 1)
                        .arg(first + count)
                        .arg(plot_.categories.size());
    }
    painter.setFont(ink::body_font());
    // Each remark begins with spaces, which have to go when the plot has no subtitle of its own.
    ink::write(painter, {centre, margin + title_height}, below, subtitle.trimmed(), ink::quiet_text);
}

}  // namespace buydesk
