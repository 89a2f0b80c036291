/*
 * Presents a grid to Qt's table views, reading values from the grid whenever Qt asks. Qt's
 * sections count only the shown columns and are mapped to the grid's own through `shown_`; Qt's
 * rows start at 0, the grid's at 1. The row count is the one thing copied, and `sync` must run
 * after the grid's count changes for Qt to learn of it.
 */
#include "desktop/grid_model.h"

#include "desktop/cell_editor.h"
#include "desktop/look.h"
#include "desktop/qt_text.h"

namespace buydesk {

GridModel::GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    const std::vector<Column>& columns = grid.object().columns;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // Visibility is asked only here, so the section numbers hold for the model's life.
        if (columns[index].is_shown()) shown_.push_back(index);
    }
}

const Column& GridModel::column(int section) const {
    return grid_.object().columns[shown_.at(static_cast<std::size_t>(section))];
}

int GridModel::section_of(std::string_view name) const {
    for (int section = 0; section < columnCount(); ++section) {
        if (column(section).name == name) return section;
    }
    return -1;
}

QString GridModel::total_text(int section) const {
    const Column& summed = column(section);
    return summed.totalled ? to_qt(summed.display_text(grid_.total(summed.name))) : QString{};
}

// Only the counts are compared, so a change is announced at the end wherever it took place: from
// 10 rows to 12, rows 10 and 11 are inserted. Changed values with an equal count are not
// announced. Qt requires the new count to be set between the begin and end calls.
void GridModel::sync() {
    const int count = grid_.row_count();
    if (count > row_count_) {
        beginInsertRows({}, row_count_, count - 1);
        row_count_ = count;
        endInsertRows();
    } else if (count < row_count_) {
        beginRemoveRows({}, count, row_count_ - 1);
        row_count_ = count;
        endRemoveRows();
    }
}

int GridModel::columnCount(const QModelIndex& /*parent*/) const { return static_cast<int>(shown_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Qt may paint between a change of the grid and the sync that follows it.
    if (!index.isValid() || index.row() >= grid_.row_count()) return {};
    switch (role) {
        case Qt::DisplayRole: return text(index);
        case Qt::TextAlignmentRole: return alignment_of(column(index.column())).toInt();
        case Qt::BackgroundRole: return background(index.row() + 1);
        default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 for the user.
    return orientation == Qt::Horizontal ? to_qt(column(section).caption) : QString::number(section + 1);
}

QString GridModel::text(const QModelIndex& index) const {
    const Value value = grid_.value(index.row() + 1, shown_[static_cast<std::size_t>(index.column())]);
    return to_qt(column(index.column()).display_text(value));
}

QVariant GridModel::background(int position) const {
    // Selection comes first, so a current row that is selected has the selection's colour.
    if (grid_.row(position).is_selected()) return colors::selected_row;
    // Where rows are selected, any tint would be taken for a selection.
    return position == grid_.current_row() && !grid_.ib_rowselect ? QVariant{colors::current_row}
                                                                  : QVariant{};
}

}  // namespace buydesk
