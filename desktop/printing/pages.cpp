/*
 * Lays a form or a plot out on paper and draws its sheets by number. The constructor settles the
 * sheet first, as the body's size depends on it, then lets the overload for the content set the
 * page count and the function that draws a body. Drawing adds the footer and moves the painter to
 * the body before calling that function.
 */
#include "desktop/printing/pages.h"

#include "desktop/drawing/chart.h"
#include "desktop/drawing/ink.h"
#include "desktop/printing/form_layout.h"

namespace buydesk {
namespace {

/// Half an inch, which every printer can reach.
constexpr double margin = ink::dots_per_inch / 2;
constexpr double footer_height = 1.5 * ink::line_height;

QPageLayout layout_for(const Printable& content, const Paper& paper) {
    const auto natural =
        std::holds_alternative<Plot>(content) ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The layout has no margins of its own; body leaves them out instead.
    return {paper.size, paper.orientation.value_or(natural), QMarginsF{}};
}

}  // namespace

Pages::Pages(const Printable& content, const Paper& paper) : layout_(layout_for(content, paper)) {
    std::visit([this](const auto& each) { lay_out(each); }, content);
}

QSizeF Pages::size() const { return layout_.fullRect(QPageLayout::Inch).size() * ink::dots_per_inch; }

void Pages::draw(QPainter& painter, int page) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(ink::body_font());
    ink::write(painter, {size().width() / 2, size().height() - margin}, Qt::AlignHCenter | Qt::AlignBottom,
               QString{"第 %1 页，共 %2 页"}.arg(page + 1).arg(count_), ink::quiet_text);
    painter.translate(body().topLeft());
    draw_body_(painter, static_cast<std::size_t>(page));
    painter.restore();
}

void Pages::lay_out(const PrintedForm& form) {
    FormLayout layout{form, body().size()};
    count_ = static_cast<int>(layout.pages().size());
    // The count is read before the layout moves into the function. Nothing here captures this, so
    // a Pages can itself be moved.
    draw_body_ = [layout = std::move(layout)](QPainter& painter, std::size_t page) {
        layout.draw(painter, page);
    };
}

/// The categories that the screen scrolls through are dealt evenly over the pages.
void Pages::lay_out(const Plot& plot) {
    Chart chart{plot};
    const QSizeF size = body().size();
    const std::size_t all = plot.categories.size();
    // Rounds up: 10 categories at 4 to a page need 9 / 4 + 1 = 3 pages. A plot without categories
    // still gets one.
    const std::size_t pages = all == 0 ? 1 : (all - 1) / chart.capacity(size) + 1;
    count_ = static_cast<int>(pages);
    draw_body_ = [chart = std::move(chart), size, all, pages](QPainter& painter, std::size_t page) {
        // Those 10 categories start at 0, 3 and 6, which puts 3, 3 and 4 on the pages. Each page
        // ends where the next begins, so none is lost or repeated.
        const std::size_t first = all * page / pages;
        chart.draw(painter, size, first, all * (page + 1) / pages - first);
    };
}

QRectF Pages::body() const {
    return QRectF{{}, size()}.adjusted(margin, margin, -margin, -margin - footer_height);
}

}  // namespace buydesk
