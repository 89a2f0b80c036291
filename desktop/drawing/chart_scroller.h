#pragma once

#include <QAbstractScrollArea>

#include "desktop/drawing/chart.h"

namespace buydesk {

/// Fills itself with a graph. Categories that do not fit scroll past axes that stay in place.
class ChartScroller : public QAbstractScrollArea {
public:
    void show_plot(const Plot& plot);

private:
    QScrollBar& category_bar() const;
    void update_scroll_bars();

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Chart chart_{Plot{}};
    std::size_t shown_ = 0;
};

}  // namespace buydesk
