#pragma once

#include <QTableView>

#include <vector>

#include "desktop/grid_model.h"

namespace buydesk {

/// Draws a grid's cells, scrolls and sizes its columns. It takes no keys or clicks of its own.
class Sheet : public QTableView {
public:
    explicit Sheet(Grid& grid);

    const GridModel& cells() const { return model_; }
    /// The total row and the horizontal scroll bar, to be put right below the sheet.
    QWidget* make_footer();
    void sync();
    /// Shows `editor` on the current cell, in place of the former one. Null shows none.
    void set_editor(QWidget* editor);
    int rows_per_page() const;

private:
    /// Spreads the columns over the width; where a list's need more, narrows its texts to bring its numbers
    /// in sight.
    void fit_columns();
    void make_room_for_numbers(std::vector<int>& widths) const;
    /// Widens the columns of numbers to the values in sight and the total, never narrows them.
    void widen_for_numbers();
    int least_width(int section) const;

    void updateEditorGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* /*event*/) override {}
    void mouseMoveEvent(QMouseEvent* /*event*/) override {}

    Grid& grid_;
    GridModel& model_;
    QWidget* editor_ = nullptr;
    QWidget* totals_ = nullptr;
    /// The room that the widest number seen so far in each column needed.
    std::vector<int> number_widths_;
    unsigned generation_ = 0;
};

}  // namespace buydesk
