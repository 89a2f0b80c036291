/*
 * Works out which rows are selected from three things: the anchor where a range starts, the
 * cursor, and whether rows are being picked singly. Cursor moves, picks and changes to the grid
 * all update this state.
 */
#include "desktop/row_selection.h"

#include <algorithm>
#include <utility>

namespace buydesk {

void RowSelection::follow_cursor(Qt::KeyboardModifiers held) {
    cursor_ = grid_.current_row();
    // Shift leaves the anchor in place: with the anchor on row 3 and the cursor moved to 6, rows 3
    // to 6 are selected. Moving on to 2 selects 2 to 3.
    if (held.testFlag(Qt::ShiftModifier)) {
        is_picking_ = false;
    } else {
        anchor_ = cursor_;
    }
    if (!held.testFlag(Qt::ControlModifier) && !is_picking_)
        select_only(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

void RowSelection::toggle_current() {
    const auto row = grid_.current();
    if (!row || !grid_.ib_rowselect) return;
    const bool follows_cursor =
        !is_picking_ && row->is_selected() && std::ranges::count_if(grid_.rows(), &Row::is_selected) == 1;
    if (!follows_cursor) row->select(!row->is_selected());
    is_picking_ = std::ranges::any_of(grid_.rows(), &Row::is_selected);
}

void RowSelection::sync() {
    // All three are worked out before the return, so that both remembered values are up to date
    // whichever one changed.
    const bool replaced = std::exchange(generation_, grid_.generation()) != grid_.generation();
    const bool resized = std::exchange(row_count_, grid_.row_count()) != grid_.row_count();
    const bool moved = cursor_ != grid_.current_row();
    if (!replaced && !resized && !moved) return;
    // Sorting keeps what the user has selected.
    const bool keeps =
        replaced && (!grid_.preselects || std::ranges::any_of(grid_.rows(), &Row::is_selected));
    if (replaced && !keeps) is_picking_ = false;
    // Passing Ctrl moves the anchor and the cursor without touching the selection.
    follow_cursor(keeps ? Qt::ControlModifier : Qt::NoModifier);
}

void RowSelection::select_only(int first, int last) {
    if (!grid_.ib_rowselect) return;
    for (const Row row : grid_.rows()) row.select(row.position() >= first && row.position() <= last);
}

}  // namespace buydesk
