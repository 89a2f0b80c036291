/*
 * Draws pages as a column of sheets that scrolls under fixed rulers. The scroll bars hold the only
 * record of the position; sheet turns it, with the zoom and the ruler thickness, into the place of
 * a page in the viewport, and painting relies on that. Whatever changes the pages, the zoom, the
 * rulers or the viewport's size has to go through update_scroll_bars, which also asks for a
 * repaint. Until pages are given, only the desk and the focus frame are drawn.
 */
#include "desktop/printing/page_scroller.h"

#include <QScrollBar>
#include <QtMath>

#include "desktop/drawing/ink.h"
#include "desktop/look.h"

namespace buydesk {
namespace {

constexpr double gap = 12;
constexpr double ruler_thickness = 22;
constexpr double dots_per_centimetre = ink::dots_per_inch / 2.54;
constexpr QColor desk{0x8E, 0x96, 0xA1};

}  // namespace

PageScroller::PageScroller() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setSingleStep(40);
}

void PageScroller::show_pages(Pages pages) {
    pages_ = std::move(pages);
    update_scroll_bars();
    verticalScrollBar()->setValue(0);
}

void PageScroller::set_look(int zoom, bool rulers) {
    // The page being read stays in sight.
    const double position = pages_ ? verticalScrollBar()->value() / sheet_pitch() : 0;
    // The position is counted in sheets and has to be taken before the scale changes. At 1500 with
    // a pitch of 1000 it is 1.5; zoomed from 100 to 50 percent, the pitch becomes 506 and the bar
    // goes to 759.
    scale_ = zoom / 100.0;
    rulers_ = rulers ? ruler_thickness : 0;
    if (!pages_) return;
    // The range comes first, because a scroll bar cuts a value down to its present maximum.
    update_scroll_bars();
    verticalScrollBar()->setValue(qRound(position * sheet_pitch()));
}

QRectF PageScroller::sheet(int page) const {
    const QSizeF size = pages_->size() * scale_;
    // Centres the sheet in the space beside the ruler: 600 wide in a viewport of 800 with a ruler
    // of 22, it starts at 22 + 89 = 111. A sheet too wide for that keeps the gap at its left and
    // is scrolled.
    const double left = rulers_ + std::max(gap, (viewport()->width() - rulers_ - size.width()) / 2);
    const double top = rulers_ + gap + page * sheet_pitch();
    return {QPoint{qRound(left) - horizontalScrollBar()->value(), qRound(top) - verticalScrollBar()->value()},
            size};
}

double PageScroller::sheet_pitch() const { return pages_->size().height() * scale_ + gap; }

void PageScroller::update_scroll_bars() {
    const auto fit = [&](QScrollBar& bar, double content, int room) {
        bar.setPageStep(room);
        bar.setMaximum(std::max(0, qCeil(rulers_ + gap + content) - room));
    };
    fit(*horizontalScrollBar(), pages_->size().width() * scale_ + gap, viewport()->width());
    fit(*verticalScrollBar(), pages_->count() * sheet_pitch(), viewport()->height());
    viewport()->update();
}

void PageScroller::draw_ruler(QPainter& painter, Qt::Orientation along, const QRectF& measured) const {
    const bool across = along == Qt::Horizontal;
    // Turns a distance along the ruler and one across it into a point, so that the same code draws
    // both rulers.
    const auto at = [&](double length, double depth) {
        return across ? QPointF{length, depth} : QPointF{depth, length};
    };
    const double start = across ? measured.left() : measured.top();
    const double end = across ? measured.right() : measured.bottom();
    painter.fillRect(QRectF{{}, at(across ? width() : height(), rulers_)}, ink::grid_line);
    painter.fillRect(QRectF{at(start, 0), at(end, rulers_)}, Qt::white);

    const double half = dots_per_centimetre * scale_ / 2;
    // Numbers stand at each centimetre, every second or every fifth, as the zoom shrinks. The
    // steps are even, so a number always falls on a whole centimetre.
    const int halves_between_numbers = half >= 12 ? 2 : (half >= 6 ? 4 : 10);
    for (int halves = 0; start + halves * half <= end; ++halves) {
        const double length = start + halves * half;
        painter.setPen(ink::axis);
        painter.drawLine(at(length, rulers_ - (halves % 2 == 0 ? 6 : 3)), at(length, rulers_));
        if (halves % halves_between_numbers != 0) continue;
        ink::write(painter, at(length, 8), Qt::AlignCenter, QString::number(halves / 2), ink::quiet_text);
    }
}

void PageScroller::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), desk);
    if (pages_) draw_pages(painter);
    if (hasFocus()) draw_focus_frame(painter, viewport()->rect());
}

void PageScroller::draw_pages(QPainter& painter) {
    // With a pitch of 1000, a bar at 2500 starts at page 2, counted from 0. The limit keeps to the
    // last page if the bar stands beyond it.
    const int first = std::min(qFloor(verticalScrollBar()->value() / sheet_pitch()), pages_->count() - 1);
    for (int page = first; page < pages_->count() && sheet(page).top() < viewport()->height(); ++page) {
        painter.fillRect(sheet(page).translated(3, 3), desk.darker(140));
        painter.fillRect(sheet(page), Qt::white);
        painter.translate(sheet(page).topLeft());
        painter.scale(scale_, scale_);
        pages_->draw(painter, page);
        // Back to viewport pixels, in which the next sheet and the rulers are placed.
        painter.resetTransform();
    }
    // The rulers come last, to cover the sheets that scroll beneath them.
    if (rulers_ == 0) return;
    painter.setFont(ink::body_font());
    for (const auto along : {Qt::Horizontal, Qt::Vertical}) draw_ruler(painter, along, sheet(first));
    painter.fillRect(QRectF{0, 0, rulers_, rulers_}, ink::grid_line);
}

void PageScroller::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame is part of the painting, so it appears or goes only with a repaint.
    viewport()->update();
}

void PageScroller::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void PageScroller::resizeEvent(QResizeEvent* /*event*/) {
    if (pages_) update_scroll_bars();
}

}  // namespace buydesk
