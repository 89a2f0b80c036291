#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "runtime/grid.h"

namespace buydesk {

/// A grid's shown columns for Qt to draw. It holds nothing for a row, so a million cost no more than ten.
class GridModel : public QAbstractTableModel {
public:
    GridModel(Grid& grid, QObject* parent);

    const Column& column(int section) const;
    /// -1 for a column that is not shown.
    int section_of(std::string_view name) const;
    /// The sum of a totalled column as the user reads it; empty for any other.
    QString total_text(int section) const;
    /// Takes over the grid's row count.
    void sync();

    int rowCount(const QModelIndex& /*parent*/ = {}) const override { return row_count_; }
    int columnCount(const QModelIndex& /*parent*/ = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const QModelIndex& index) const;
    QVariant background(int position) const;

    Grid& grid_;
    std::vector<std::size_t> shown_;
    int row_count_ = 0;
};

}  // namespace buydesk
