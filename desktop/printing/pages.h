#pragma once

#include <QPageLayout>
#include <QPainter>

#include <functional>
#include <optional>

#include "runtime/printable.h"

namespace buydesk {

/// What the user has chosen to print on.
struct Paper {
    QPageSize size{QPageSize::A4};
    /// Without a choice, graphs lie on their side and forms stand upright.
    std::optional<QPageLayout::Orientation> orientation = {};

    friend bool operator==(const Paper&, const Paper&) = default;
};

/// Something printable laid out on paper. Preview, printer and PDF all draw these same pages.
class Pages {
public:
    Pages(const Printable& content, const Paper& paper);

    const QPageLayout& layout() const { return layout_; }
    /// Of a whole sheet, in dots.
    QSizeF size() const;
    int count() const { return count_; }
    /// Draws a page, counted from 0, with the corner of the sheet at the painter's origin.
    void draw(QPainter& painter, int page) const;

private:
    void lay_out(const PrintedForm& form);
    void lay_out(const Plot& plot);
    QRectF body() const;

    QPageLayout layout_;
    int count_ = 1;
    std::function<void(QPainter&, std::size_t page)> draw_body_;
};

}  // namespace buydesk
