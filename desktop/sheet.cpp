#include "desktop/sheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/cell_editor.h"
#include "desktop/look.h"
#include "desktop/qt_text.h"
#include "runtime/window.h"

namespace buydesk {
namespace {

/// The room that a cell needs to show `text` whole, its grid line included.
int width_for(const QString& text, const QWidget& sheet) {
    // Scaled screens give a glyph a fraction of a pixel, which whole pixels would round away.
    return static_cast<int>(std::ceil(QFontMetricsF{sheet.font()}.horizontalAdvance(text))) +
           2 * cell_padding + 2;
}

/// A number as it fits into `room` pixels: whole, or as a row of #, since any part of it would read as
/// another number.
QString whole_or_marked(const QString& number, int room, const QFont& font) {
    const QFontMetricsF metrics{font};
    if (metrics.horizontalAdvance(number) <= room) return number;
    QString marks;
    while (metrics.horizontalAdvance(marks + u'#') <= room) marks += u'#';
    return marks;
}

/// Keeps a number clear of the text in the next column. Where its column is partly out of sight, it is
/// cut at the edge, as the column is, and never taken for one too narrow.
class PaddedCell : public QStyledItemDelegate {
public:
    explicit PaddedCell(Sheet& sheet) : QStyledItemDelegate(&sheet), sheet_(sheet) {}

private:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QStyle& style = *option.widget->style();
        const int own_padding = style.pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QStyleOptionViewItem inner = option;
        initStyleOption(&inner, index);
        inner.rect.adjust(cell_padding - own_padding, 0, own_padding - cell_padding, 0);
        if (is_number(sheet_.cells().column(index.column()).type)) {
            // The style takes its margin off the text's own rectangle once more as it draws.
            const int room =
                style.subElementRect(QStyle::SE_ItemViewItemText, &inner, option.widget).width() -
                2 * own_padding;
            inner.text = whole_or_marked(inner.text, room, inner.font);
        }
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        style.drawControl(QStyle::CE_ItemViewItem, &inner, painter, option.widget);
    }

    const Sheet& sheet_;
};

class TotalRow : public QWidget {
public:
    explicit TotalRow(const Sheet& sheet) : sheet_(sheet) {
        setAccessibleName("合计");
        setFixedHeight(sheet.verticalHeader()->defaultSectionSize());
    }

private:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter{this};
        painter.fillRect(rect(), colors::heading);
        painter.fillRect(0, 0, width(), 1, colors::rule);
        const QRect cells{sheet_.viewport()->x(), 0, sheet_.viewport()->width(), height()};
        painter.drawText(QRect{0, 0, cells.left(), height()}, Qt::AlignCenter, accessibleName());
        painter.setClipRect(cells);
        for (int section = 0; section < sheet_.cells().columnCount(); ++section) {
            const QRect cell = QRect{cells.left() + sheet_.columnViewportPosition(section), 0,
                                     sheet_.columnWidth(section), height()}
                                   .adjusted(cell_padding, 0, -cell_padding - 1, 0);
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                             whole_or_marked(sheet_.cells().total_text(section), cell.width(), font()));
        }
    }

    const Sheet& sheet_;
};

/// A scroll bar that stands in for `hidden`, and is there only while there is something to scroll.
QScrollBar* twin_of(QScrollBar* hidden) {
    auto* twin = new QScrollBar{hidden->orientation()};
    twin->hide();
    QObject::connect(hidden, &QScrollBar::rangeChanged, twin, [hidden, twin](int minimum, int maximum) {
        twin->setRange(minimum, maximum);
        twin->setPageStep(hidden->pageStep());
        twin->setSingleStep(hidden->pageStep() / 10);
        twin->setVisible(maximum > minimum);
    });
    QObject::connect(hidden, &QScrollBar::valueChanged, twin, &QScrollBar::setValue);
    QObject::connect(twin, &QScrollBar::valueChanged, hidden, &QScrollBar::setValue);
    return twin;
}

}  // namespace

Sheet::Sheet(Grid& grid) : grid_(grid), model_(*new GridModel{grid, this}) {
    QTableView::setModel(&model_);
    setItemDelegate(new PaddedCell{*this});
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    verticalHeader()->setMinimumWidth(width_for("合计", *this));
}

QWidget* Sheet::make_footer() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout{footer};
    column->setContentsMargins({});
    column->setSpacing(0);
    if (std::ranges::any_of(grid_.object().columns, [](auto& c) { return c.totalled && c.is_shown(); })) {
        totals_ = new TotalRow{*this};
        column->addWidget(totals_);
    }
    column->addWidget(twin_of(horizontalScrollBar()));
    return footer;
}

void Sheet::sync() {
    model_.sync();
    const bool afresh = std::exchange(generation_, grid_.generation()) != grid_.generation();
    widen_for_numbers();

    const QModelIndex cursor =
        model_.index(grid_.current_row() - 1, std::max(model_.section_of(grid_.current_column()), 0));
    if (afresh || cursor != currentIndex()) {
        // In a list the cursor is on a row, and moving it must not undo the scrolling sideways.
        const bool keeps_place = cursor.column() == currentIndex().column() || !currentIndex().isValid();
        const int place = horizontalScrollBar()->value();
        setCurrentIndex(cursor);
        updateGeometries();
        if (isVisible()) scrollTo(cursor);
        if (keeps_place && !editor_) horizontalScrollBar()->setValue(place);
    }
    updateEditorGeometries();
    viewport()->update();
}

void Sheet::set_editor(QWidget* editor) {
    QWidget* former = std::exchange(editor_, editor);
    if (former == editor) return;
    if (editor) editor->show();
    if (!former) return;
    // Hiding the widget that has the focus would make Qt pass it on like a Tab.
    if (window()->focusWidget() == former) setFocus();
    former->hide();
}

int Sheet::rows_per_page() const {
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

void Sheet::widen_for_numbers() {
    number_widths_.resize(static_cast<std::size_t>(model_.columnCount()));
    // Only the rows in sight: there may be a million.
    const int first = std::max(rowAt(0), 0);
    const int last = std::min(first + rows_per_page() + 1, model_.rowCount());
    bool widened = false;
    for (int section = 0; section < model_.columnCount(); ++section) {
        if (!is_number(model_.column(section).type)) continue;
        int& widest = number_widths_[static_cast<std::size_t>(section)];
        widest = std::max(widest, width_for(model_.total_text(section), *this));
        for (int row = first; row < last; ++row)
            widest = std::max(widest, width_for(model_.index(row, section).data().toString(), *this));
        // The editor shows every decimal of the value, and a caret at the end would hide its first digits.
        const auto* editor = qobject_cast<const QLineEdit*>(editor_);
        if (editor && section == model_.section_of(grid_.current_column()))
            widest = std::max(widest, width_for(editor->text(), *this));
        if (widest <= columnWidth(section)) continue;
        setColumnWidth(section, widest);
        widened = true;
    }
    // Numbers wider than the last ones seen may push others out of sight; the cell being typed in stays put.
    if (widened && !editor_) fit_columns();
}

int Sheet::least_width(int section) const {
    const auto index = static_cast<std::size_t>(section);
    return std::max({natural_width(model_.column(section), *this),
                     horizontalHeader()->sectionSizeHint(section),
                     index < number_widths_.size() ? number_widths_[index] : 0});
}

void Sheet::fit_columns() {
    const int count = model_.columnCount();
    std::vector<int> widths(static_cast<std::size_t>(count));
    int needed = 0;
    for (int section = 0; section < count; ++section) {
        widths[static_cast<std::size_t>(section)] = least_width(section);
        needed += widths[static_cast<std::size_t>(section)];
    }
    if (needed < viewport()->width()) {
        int room = viewport()->width();
        for (int section = 0; section < count; ++section) {
            int& width = widths[static_cast<std::size_t>(section)];
            const int least = width;
            width = room * least / needed;
            room -= width;
            needed -= least;
        }
    } else if (grid_.read_only && grid_.ib_rowselect) {
        // A list is read for its numbers; in lines being typed, the texts stay whole.
        make_room_for_numbers(widths);
    }
    for (int section = 0; section < count; ++section)
        setColumnWidth(section, widths[static_cast<std::size_t>(section)]);
}

void Sheet::make_room_for_numbers(std::vector<int>& widths) const {
    // The texts before the last column of numbers narrow, down to their headings, until it is in sight.
    // Whatever they no longer show whole, their tooltips do. Where that is not enough, they stay whole.
    int last_number = -1;
    for (int section = 0; section < model_.columnCount(); ++section)
        if (is_number(model_.column(section).type)) last_number = section;
    int wanted = 0;
    int spare = 0;
    const auto heading = [this](int section) { return horizontalHeader()->sectionSizeHint(section); };
    for (int section = 0; section <= last_number; ++section) {
        const int width = widths[static_cast<std::size_t>(section)];
        wanted += width;
        if (!is_number(model_.column(section).type)) spare += std::max(width - heading(section), 0);
    }
    int excess = wanted - viewport()->width();
    if (excess > spare) return;
    for (int section = 0; section <= last_number && excess > 0; ++section) {
        if (is_number(model_.column(section).type)) continue;
        int& width = widths[static_cast<std::size_t>(section)];
        const int own_spare = std::max(width - heading(section), 0);
        const int given = excess * own_spare / spare;
        width -= given;
        excess -= given;
        spare -= own_spare;
    }
}

void Sheet::updateEditorGeometries() {
    if (editor_) editor_->setGeometry(visualRect(currentIndex()));
    if (totals_) totals_->update();
}

void Sheet::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) widen_for_numbers();
    updateEditorGeometries();
}

void Sheet::resizeEvent(QResizeEvent* event) {
    if (event->size().width() != event->oldSize().width()) fit_columns();
    QTableView::resizeEvent(event);
}

void Sheet::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (editor_ || grid_.window().focused() != &grid_ || !currentIndex().isValid()) return;
    QRect cursor = visualRect(currentIndex());
    if (grid_.ib_rowselect) cursor = {0, cursor.top(), viewport()->width(), cursor.height()};
    QPainter painter{viewport()};
    painter.setPen(colors::accent);
    painter.drawRect(cursor.adjusted(0, 0, -1, -1));
}

/// A text that does not fit its cell can be read in a tooltip.
bool Sheet::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    const auto& help = static_cast<QHelpEvent&>(*event);
    const QModelIndex cell = indexAt(help.pos());
    const QString text = cell.data().toString();
    const bool fits = width_for(text, *this) <= columnWidth(cell.column());
    QToolTip::showText(help.globalPos(), fits ? QString{} : plain_tooltip(text), viewport(),
                       visualRect(cell));
    return true;
}

void Sheet::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) return QTableView::keyPressEvent(event);
    event->ignore();
}

}  // namespace buydesk
