#include "desktop/row_selection.h"

#include <algorithm>
#include <utility>

namespace buydesk {

void RowSelection::follow_cursor(Qt::KeyboardModifiers held) {
    cursor_ = grid_.current_row();
    if (!held.testFlag(Qt::ShiftModifier)) anchor_ = cursor_;
    if (!held.testFlag(Qt::ControlModifier))
        select_only(std::min(anchor_, cursor_), std::max(anchor_, cursor_));
}

void RowSelection::toggle_current() {
    if (const auto row = grid_.current(); row && grid_.ib_rowselect) row->select(!row->is_selected());
}

void RowSelection::sync() {
    const bool replaced = std::exchange(generation_, grid_.generation()) != grid_.generation();
    const bool resized = std::exchange(row_count_, grid_.row_count()) != grid_.row_count();
    const bool moved = cursor_ != grid_.current_row();
    if (!replaced && !resized && !moved) return;
    // Sorting keeps what the user has selected.
    const bool keeps =
        replaced && (!grid_.preselects || std::ranges::any_of(grid_.rows(), &Row::is_selected));
    follow_cursor(keeps ? Qt::ControlModifier : Qt::NoModifier);
}

void RowSelection::select_only(int first, int last) {
    if (!grid_.ib_rowselect) return;
    for (const Row row : grid_.rows()) row.select(row.position() >= first && row.position() <= last);
}

}  // namespace buydesk
