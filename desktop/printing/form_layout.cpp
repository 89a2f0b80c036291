/*
 * Breaks a form into pages of strips, which are rows of cells whose texts are already split into
 * lines. The constructor does the whole layout: it measures the columns, picks a scale, builds
 * head, foot and body strips and deals the body over the pages. Drawing then only walks down the
 * finished strips of one page. Positions and heights are in unscaled dots, and the painter's scale
 * brings them to the size of the paper.
 */
#include "desktop/printing/form_layout.h"

#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <span>

#include "desktop/drawing/ink.h"
#include "desktop/printing/column_widths.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

using Cell = FormLayout::Cell;
using Strip = FormLayout::Strip;
using Look = Strip::Look;

/// Between a cell's edge and its text.
constexpr double padding = 4;
constexpr std::size_t fields_across = 3;
/// A wide table is set smaller, down to about seven points, before its codes are broken over lines.
constexpr double smallest_scale = 0.8;
constexpr QColor shade{0xEE, 0xF0, 0xF2};

QString text_of(const PrintedForm::Field& field) { return to_qt(field.caption + "：" + field.text); }

// cell_of takes the padding off again, which leaves the text one dot more than its measured width.
double width_needed(const QString& text) { return ink::width_of(text) + 2 * padding + 1; }

// The text layout serves only to find the line breaks; the lines are kept as plain strings and
// drawn one by one later.
Cell cell_of(const QString& text, double left, double width, bool at_right = false) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout{text, ink::body_font()};
    layout.setTextOption(option);

    Cell cell{left, width, {}, at_right};
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no length until it is given a width, so this comes before its text is cut
        // out.
        line.setLineWidth(width - 2 * padding);
        cell.lines << text.mid(line.textStart(), line.textLength());
    }
    return cell;
}

/// Fields stand in columns. A long one takes as many as it needs.
std::vector<Strip> field_strips(const std::vector<PrintedForm::Field>& fields, double width) {
    const double column = width / fields_across;
    std::vector<Strip> strips;
    // Counts as full, so that the first field opens a strip.
    std::size_t used = fields_across;
    for (const PrintedForm::Field& field : fields) {
        const QString text = text_of(field);
        // With columns of 200, a text that needs 250 gives 1 + 1 = 2 columns. One that needs more
        // than the whole width gets all three and is broken over lines by cell_of.
        const std::size_t span =
            std::min(fields_across, static_cast<std::size_t>(width_needed(text) / column) + 1);
        if (used + span > fields_across) {
            strips.push_back({Look::plain, {}});
            used = 0;
        }
        strips.back().cells.push_back(
            cell_of(text, static_cast<double>(used) * column, static_cast<double>(span) * column));
        used += span;
    }
    return strips;
}

PrintedForm::Line captions_of(const PrintedForm& form) {
    PrintedForm::Line captions;
    for (const PrintedForm::Heading& heading : form.headings) captions.push_back(heading.caption);
    return captions;
}

std::vector<ColumnNeed> needs_of(const PrintedForm& form) {
    std::vector<ColumnNeed> needs;
    for (const PrintedForm::Heading& heading : form.headings) needs.push_back({0, heading.is_number});
    const auto measure = [&](const PrintedForm::Line& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The checked access throws if a line has more cells than there are headings. The
            // constructor measures first, so table_strip can index widths and needs unchecked.
            needs.at(i).width = std::max(needs.at(i).width, width_needed(to_qt(line[i])));
        }
    };
    measure(captions_of(form));
    measure(form.total);
    std::ranges::for_each(form.lines, measure);
    return needs;
}

double height_of(std::span<const Strip> strips) {
    return std::transform_reduce(strips.begin(), strips.end(), 0.0, std::plus{}, std::mem_fn(&Strip::height));
}

/// `strip` in pieces no higher than `room`.
std::vector<Strip> pieces_of(const Strip& strip, double room) {
    // At least one line, or the loop below would not advance when the room is too small.
    const auto most = static_cast<qsizetype>(std::max(1.0, (room - 2 * padding) / ink::line_height));
    std::vector<Strip> pieces;
    for (qsizetype first = 0; first < strip.line_count(); first += most) {
        // With 25 lines and 10 to a piece, the pieces get 10, 10 and 5. A cell that runs out of
        // lines earlier stays in the later pieces, empty, so that its box is still drawn.
        for (Cell& cell : pieces.emplace_back(strip).cells) cell.lines = cell.lines.mid(first, most);
    }
    return pieces;
}

void draw_strip(QPainter& painter, const Strip& strip, double top) {
    for (const Cell& cell : strip.cells) {
        const QRectF box{cell.left, top, cell.width, strip.height()};
        if (strip.look != Look::plain) {
            painter.setPen(QPen{ink::text, 0.6});
            painter.setBrush(strip.look == Look::shaded ? QBrush{shade} : QBrush{});
            painter.drawRect(box);
        }
        // The text is centred on its anchor vertically, which therefore starts half a line below
        // the padding.
        QPointF anchor{cell.at_right ? box.right() - padding : box.left() + padding,
                       top + padding + ink::line_height / 2};
        for (const QString& line : cell.lines) {
            ink::write(painter, anchor, Qt::AlignVCenter | (cell.at_right ? Qt::AlignRight : Qt::AlignLeft),
                       line, Qt::black);
            anchor.ry() += ink::line_height;
        }
    }
}

}  // namespace

qsizetype Strip::line_count() const {
    qsizetype count = 0;
    for (const Cell& cell : cells) count = std::max(count, cell.lines.size());
    return count;
}

// A strip without cells is still 8 dots high from its padding, which is what makes the gaps
// between the parts of a page.
double Strip::height() const { return static_cast<double>(line_count()) * ink::line_height + 2 * padding; }

FormLayout::FormLayout(const PrintedForm& form, QSizeF size) : title_(to_qt(form.title)) {
    const std::vector<ColumnNeed> needs = needs_of(form);
    // On a width of 700, a table comfortable at 800 gets the scale 0.875. One that wants 1000
    // would need 0.7 but stops at 0.8, and column_widths narrows its columns to the 875 dots this
    // gives.
    scale_ = std::clamp(size.width() / comfortable_width(needs), smallest_scale, 1.0);
    size_ = size / scale_;
    const std::vector<double> widths = column_widths(needs, size_.width());
    const auto table_strip = [&](const PrintedForm::Line& line, Look look) {
        Strip strip{look, {}};
        double left = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            strip.cells.push_back(cell_of(to_qt(line[i]), left, widths[i], needs[i].is_number));
            left += widths[i];
        }
        return strip;
    };
    const Strip gap{Look::plain, {}};

    Page head = field_strips(form.fields, size_.width());
    head.insert(head.end(), {gap, table_strip(captions_of(form), Look::shaded)});
    Page foot = field_strips(form.signatures, size_.width());
    foot.insert(foot.begin(), {table_strip(form.total, Look::shaded), gap, gap});

    // What the title and the repeated head leave for the lines of the table.
    const double room = size_.height() - title_height - height_of(head);
    std::vector<Strip> body;
    for (const PrintedForm::Line& line : form.lines) {
        // Any line may turn out to be the last, so pieces are cut to leave room for the foot
        // beneath them.
        std::ranges::move(pieces_of(table_strip(line, Look::ruled), room - height_of(foot)),
                          std::back_inserter(body));
    }

    pages_.push_back(head);
    double used = 0;
    for (Strip& strip : body) {
        // The last line takes the total along, so that it never stands alone on a page.
        const double needed = strip.height() + (&strip == &body.back() ? height_of(foot) : 0);
        // With a room of 500, 400 used and a foot of 120, a last strip of 30 moves to a new page,
        // though it would fit alone. A strip that comes first on its page stays there whatever its
        // height, as another page would offer no more room.
        if (used > 0 && used + needed > room) {
            pages_.push_back(head);
            used = 0;
        }
        // The height is taken before the strip is moved away with the cells it is measured by.
        used += strip.height();
        pages_.back().push_back(std::move(strip));
    }
    // Without any lines, the foot follows the head on the only page.
    std::ranges::move(foot, std::back_inserter(pages_.back()));
}

void FormLayout::draw(QPainter& painter, std::size_t page) const {
    painter.save();
    // Undoes the division in the constructor: a layout 800 wide at 0.875 covers 700 on the paper.
    painter.scale(scale_, scale_);
    painter.setFont(ink::title_font());
    ink::write(painter, {size_.width() / 2, 0}, Qt::AlignHCenter | Qt::AlignTop, title_, Qt::black);
    painter.setFont(ink::body_font());
    double top = title_height;
    for (const Strip& strip : pages_.at(page)) {
        draw_strip(painter, strip, top);
        top += strip.height();
    }
    painter.restore();
}

}  // namespace buydesk
