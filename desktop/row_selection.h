#pragma once

#include <Qt>

#include "runtime/grid.h"

namespace buydesk {

/// Selects the rows of a grid that has `ib_rowselect`, the way lists do on the desktop.
class RowSelection {
public:
    explicit RowSelection(Grid& grid) : grid_(grid) {}

    /// The user has moved the cursor: Shift selects up to it, and Ctrl leaves the selection as it is.
    /// So does any move once rows have been picked one by one, until Shift or `forget_picks`.
    void follow_cursor(Qt::KeyboardModifiers held);
    /// Picks the current row, or lets it go. The row that is selected only because the cursor is on it,
    /// as when the list opens, becomes the first pick.
    void toggle_current();
    /// A plain click selects the row clicked and nothing else.
    void forget_picks() { is_picking_ = false; }
    void select_all() { select_only(1, grid_.row_count()); }
    /// Keeps a row selected after a retrieve or a move made by the window, so that OK has one to pick.
    void sync();

private:
    void select_only(int first, int last);

    Grid& grid_;
    int anchor_ = 0;
    int cursor_ = 0;
    int row_count_ = 0;
    unsigned generation_ = 0;
    bool is_picking_ = false;
};

}  // namespace buydesk
