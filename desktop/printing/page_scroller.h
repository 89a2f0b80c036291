#pragma once

#include <QAbstractScrollArea>

#include <optional>

#include "desktop/printing/pages.h"

namespace buydesk {

/// Shows pages one below the other, as sheets on a desk.
class PageScroller : public QAbstractScrollArea {
public:
    PageScroller();

    void show_pages(Pages pages);
    /// `zoom` is in percent. The rulers count centimetres from the corner of the uppermost sheet in sight.
    void set_look(int zoom, bool rulers);

private:
    QRectF sheet(int page) const;
    double sheet_pitch() const;
    void update_scroll_bars();
    void draw_pages(QPainter& painter);
    void draw_ruler(QPainter& painter, Qt::Orientation along, const QRectF& measured) const;

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    std::optional<Pages> pages_;
    double scale_ = 1;
    /// Their thickness, which is 0 while they are off.
    double rulers_ = 0;
};

}  // namespace buydesk
