#include "desktop/drawing/chart_scroller.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "desktop/look.h"

namespace buydesk {

void ChartScroller::show_plot(const Plot& plot) {
    category_bar().setRange(0, 0);
    chart_ = Chart{plot};
    update_scroll_bars();
}

QScrollBar& ChartScroller::category_bar() const {
    return *(style_of(chart_.plot().type).horizontal ? verticalScrollBar() : horizontalScrollBar());
}

void ChartScroller::update_scroll_bars() {
    // Measured without the scroll bar, or its coming could make it needless again.
    shown_ = chart_.capacity(maximumViewportSize());
    category_bar().setPageStep(static_cast<int>(shown_));
    category_bar().setMaximum(static_cast<int>(chart_.plot().categories.size() - shown_));
    viewport()->update();
}

void ChartScroller::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), Qt::white);
    chart_.draw(painter, viewport()->size(), static_cast<std::size_t>(category_bar().value()), shown_);
    if (hasFocus()) draw_focus_frame(painter, viewport()->rect());
}

void ChartScroller::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ChartScroller::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ChartScroller::resizeEvent(QResizeEvent* /*event*/) { update_scroll_bars(); }

// There is only one way to scroll, so the wheel and the page keys take it, whichever it is.
void ChartScroller::wheelEvent(QWheelEvent* event) { category_bar().event(event); }

void ChartScroller::keyPressEvent(QKeyEvent* event) { category_bar().event(event); }

}  // namespace buydesk
