#pragma once

#include <QPainter>
#include <QStringList>

#include <vector>

#include "runtime/printable.h"

namespace buydesk {

/// A form broken into pages. A text too long for its place goes on over further lines, never cut off.
/// Every page has the title, the fields and the headings; the last has the total and the signatures.
class FormLayout {
public:
    struct Cell {
        double left;
        double width;
        QStringList lines;
        bool at_right = false;
    };

    struct Strip {
        enum class Look { plain, ruled, shaded };

        Look look;
        std::vector<Cell> cells;

        qsizetype line_count() const;
        double height() const;
    };

    static constexpr double title_height = 44;
    /// The strips below the title, from top to bottom.
    using Page = std::vector<Strip>;

    FormLayout(const PrintedForm& form, QSizeF size);

    /// The room of a page in the dots of its strips, which are smaller than usual if the table is wide.
    QSizeF size() const { return size_; }
    const std::vector<Page>& pages() const { return pages_; }
    void draw(QPainter& painter, std::size_t page) const;

private:
    QString title_;
    double scale_ = 1;
    QSizeF size_;
    std::vector<Page> pages_;
};

}  // namespace buydesk
