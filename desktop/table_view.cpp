/*
 * Turns keys and mouse presses into cursor moves, selection changes and row commands on a grid,
 * shown by a sheet with cell editors in its viewport. Keys arrive from the window frame through
 * handle_key(), mouse presses and typing on the bare sheet through eventFilter(). Cursor moves go
 * through move_to(), which runs inside the frame's perform(), so the views are synced before the
 * next input. has_left_cell_ decides whether the current cell counts as being edited, and
 * current_editor() returns null while it is set.
 */
#include "desktop/table_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "desktop/command_strip.h"
#include "desktop/qt_text.h"
#include "desktop/sheet.h"

namespace buydesk {

TableView::TableView(WindowFrame& frame, Grid& grid)
    : ControlView(frame, grid),
      grid_(grid),
      sheet_(*new Sheet{grid}),
      commands_(*new CommandStrip{frame, grid}),
      selection_(grid) {
    sheet_.setObjectName(to_qt(grid.name()));
    sheet_.setAccessibleName("明细");
    sheet_.installEventFilter(this);
    sheet_.viewport()->installEventFilter(this);
    for (const Column& column : grid.object().columns) {
        // Editors are kept in column order, and only for shown, editable columns; leave() relies
        // on this when it returns to the first of them.
        if (!column.is_shown() || !column.editable) continue;
        QWidget& editor =
            editors_.emplace_back(make_editor(frame, grid, column, *sheet_.viewport()))->widget();
        editor.setFocusPolicy(Qt::ClickFocus);
        // Right presses must reach eventFilter(), which inserts a row.
        editor.setContextMenuPolicy(Qt::PreventContextMenu);
        editor.installEventFilter(this);
        editor.hide();
    }

    auto* border = new QFrame;
    border->setObjectName("table_border");
    auto* inside = new QVBoxLayout{border};
    inside->setContentsMargins({});
    inside->setSpacing(0);
    inside->addWidget(&sheet_);
    inside->addWidget(sheet_.make_footer());

    auto* column = new QVBoxLayout{this};
    column->setContentsMargins({});
    column->setSpacing(3);
    column->addWidget(&commands_);
    column->addWidget(border);
    if (commands_.is_empty()) commands_.hide();
}

void TableView::sync() {
    selection_.sync();
    commands_.sync();
    for (CellEditor* editor : editors_) editor->sync();
    // While the window's focus is elsewhere, the sheet is given no editor, even if the current
    // cell is editable.
    CellEditor* editor = grid_.window().focused() == &grid_ ? current_editor() : nullptr;
    sheet_.set_editor(editor ? &editor->widget() : nullptr);
    sheet_.sync();
}

QWidget* TableView::focus_target() {
    CellEditor* editor = current_editor();
    return editor ? &editor->widget() : &sheet_;
}

void TableView::arrive_at(QWidget& /*part*/) { has_left_cell_ = false; }

bool TableView::handle_key(Key key) {
    // The order matters: the first Esc finds an editor and is used up here; at the second,
    // current_editor() is null, so Esc passes on and can reach the window's cancel button. Other
    // keys restore the editor before anything below asks for it.
    if (key == Qt::Key_Escape && current_editor()) {
        leave_cell();
        return true;
    }
    if (key != Qt::Key_Escape) come_back_to_cell();
    if (CellEditor* editor = current_editor(); editor && editor->handle_key(key)) return true;
    if (commands_.handle_key(key) || move_between_rows(key)) return true;
    switch (key.code) {
        case Qt::Key_Left: return move_sideways(Direction::back);
        case Qt::Key_Right: return move_sideways(Direction::forward);
        case Qt::Key_Return: enter(); return true;
        case Qt::Key_Tab: tab(key.held); return true;
        default: break;
    }
    if (current_editor()) return false;
    if (key == Qt::Key_Space || key == Qt::Key_Insert) selection_.toggle_current();
    if (key == Key{Qt::Key_A, Qt::ControlModifier}) selection_.select_all();
    return false;
}

bool TableView::handle_window_key(Key key) {
    // A filter box steers the list that it filters, but keeps the keys that edit its text.
    if (dynamic_cast<TextBox*>(grid_.window().focused())) {
        if (key.code != Qt::Key_Home && key.code != Qt::Key_End && move_between_rows(key)) return true;
        if (key == Qt::Key_Insert) {
            selection_.toggle_current();
            return true;
        }
    }
    // Only the function keys: in another field, Ctrl+Del deletes a word.
    return key.held == Qt::NoModifier && commands_.handle_key(key);
}

TableView::Cell TableView::cursor_cell() const {
    // Rows count from 1, sections from 0. A negative section is raised to 0, so that moves start
    // from a real column.
    return {grid_.current_row(), std::max(sheet_.cells().section_of(grid_.current_column()), 0)};
}

bool TableView::is_editable() const { return !grid_.read_only && !editors_.empty(); }

CellEditor* TableView::current_editor() const {
    if (has_left_cell_) return nullptr;
    const auto found = std::ranges::find(editors_, grid_.current_column(),
                                         [](const CellEditor* editor) { return editor->column().name; });
    return found != editors_.end() && (*found)->is_editable() ? *found : nullptr;
}

std::optional<TableView::Cell> TableView::next_editable_cell(Direction direction) const {
    if (!is_editable()) return std::nullopt;
    const int step = static_cast<int>(direction);
    const int sections = sheet_.cells().columnCount();
    // Walks cell by cell and wraps at the ends of a line. With 5 sections, a step forward from row
    // 2, section 4 gives section 5, which becomes row 3, section 0; a step back from row 2,
    // section 0 gives -1, which becomes row 1, section 4. Stepping off the first or last row ends
    // the search.
    for (Cell cell = cursor_cell();;) {
        cell.section += step;
        if (cell.section < 0 || cell.section == sections)
            cell = {cell.row + step, cell.section - step * sections};
        if (cell.row < 1 || cell.row > grid_.row_count()) return std::nullopt;
        if (sheet_.cells().column(cell.section).editable) return cell;
    }
}

Outcome TableView::move_to(Cell cell, Qt::KeyboardModifiers held) {
    Outcome outcome = Outcome::stopped;
    frame().perform([&] {
        outcome = grid_.move_to(cell.row, sheet_.cells().column(cell.section).name);
        if (outcome == Outcome::done) selection_.follow_cursor(held);
    });
    return outcome;
}

bool TableView::move_between_rows(Key key) {
    Cell cell = cursor_cell();
    Qt::KeyboardModifiers held = key.held;
    switch (key.code) {
        case Qt::Key_Up: cell.row -= 1; break;
        case Qt::Key_Down: cell.row += 1; break;
        case Qt::Key_PageUp: cell.row -= sheet_.rows_per_page(); break;
        case Qt::Key_PageDown: cell.row += sheet_.rows_per_page(); break;
        case Qt::Key_Home:
        case Qt::Key_End:
            // In an edited cell, Home and End without Ctrl stay with the caret. Otherwise they go
            // to the first or last row, and Ctrl is dropped from the modifiers, so that the
            // selection sees an ordinary move; Shift is kept.
            if (current_editor() && !held.testFlag(Qt::ControlModifier)) return false;
            cell.row = key.code == Qt::Key_Home ? 1 : grid_.row_count();
            held.setFlag(Qt::ControlModifier, false);
            break;
        default: return false;
    }
    // From row 95 of 100, a page of 20 aims at 115 and lands on 100. The row count is checked
    // first because std::clamp needs a lower bound, here 1, that does not exceed the upper one. In
    // an empty list the key is still used up.
    if (grid_.row_count() > 0) move_to({std::clamp(cell.row, 1, grid_.row_count()), cell.section}, held);
    return true;
}

bool TableView::move_sideways(Direction direction) {
    if (grid_.typed_text()) return false;
    const int step = static_cast<int>(direction);
    // With whole rows selected and nothing to edit, the arrows scroll by a quarter of a page
    // instead: a page step of 400 moves the bar by 100.
    if (grid_.ib_rowselect && !is_editable()) {
        QScrollBar& bar = *sheet_.horizontalScrollBar();
        bar.setValue(bar.value() + step * bar.pageStep() / 4);
    } else {
        const Cell cell = cursor_cell();
        move_to({cell.row, std::clamp(cell.section + step, 0, sheet_.cells().columnCount() - 1)});
    }
    return true;
}

void TableView::tab(Qt::KeyboardModifiers held) {
    const Direction direction = held.testFlag(Qt::ShiftModifier) ? Direction::back : Direction::forward;
    const auto next = next_editable_cell(direction);
    if (!next || held.testFlag(Qt::ControlModifier)) return leave(direction);
    move_to(*next);
}

void TableView::leave(Direction direction) {
    sheet_.setFocus();  // the editors are not among Qt's tab stops
    frame().move_focus(direction);
    // Whoever comes round again starts at the beginning of the line, not at its end.
    if (grid_.window().focused() != &grid_ && is_editable())
        grid_.set_column(editors_.front()->column().name);
}

void TableView::leave_cell() {
    frame().perform([this] {
        grid_.cancel_text();
        has_left_cell_ = true;
    });
}

void TableView::come_back_to_cell() {
    // The empty gesture is there for the sync that perform() runs after it, which puts the editor
    // back.
    if (std::exchange(has_left_cell_, false)) frame().perform([] {});
}

// The first case that fits wins: the next editable cell, the default button, opening the row of a
// grid that cannot be edited, moving to the same cell again, and last leaving the table. So the
// default button acts only when no editable cell follows.
void TableView::enter() {
    Button* default_button = grid_.window().default_button;
    if (const auto next = next_editable_cell(Direction::forward)) {
        move_to(*next);
    } else if (default_button) {
        frame().press(*default_button);
    } else if (!is_editable() && grid_.doubleclicked) {
        open_row(grid_.current_column());
    } else if (grid_.ib_allowrightclick && current_editor()) {
        // The next line may be about to be added, and one Enter too many must not press a button.
        move_to(cursor_cell());
    } else {
        leave(Direction::forward);
    }
}

void TableView::open_row(std::string_view column) {
    Button* default_button = grid_.window().default_button;
    if (grid_.doubleclicked) {
        frame().perform([&] { grid_.double_click(column); });
    } else if (default_button && !is_editable()) {
        frame().press(*default_button);
    }
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &sheet_) {
        // Typing on a cell that was left goes into its editor, as it would into a spreadsheet's cell.
        const bool types =
            (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) ||
            event->type() == QEvent::InputMethod;
        if (types) come_back_to_cell();
        // The editor is looked up after the return to the cell, since current_editor() gives null
        // before it. The sheet handles the event itself only if there is no editor or sendEvent()
        // returns false.
        CellEditor* editor = types && grid_.window().focused() == &grid_ ? current_editor() : nullptr;
        return editor && QApplication::sendEvent(&editor->widget(), event);
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    has_left_cell_ = false;
    const auto& mouse = static_cast<QMouseEvent&>(*event);
    if (mouse.button() == Qt::RightButton) {
        frame().perform([this] { grid_.insert_row(); });
        return true;
    }
    // Presses on an editor go on to that editor, which places its caret; those on the viewport end
    // here, so the sheet's own mouse handling does not run.
    if (watched != sheet_.viewport()) return false;
    if (mouse.button() == Qt::LeftButton) click(mouse);
    return true;
}

void TableView::click(const QMouseEvent& event) {
    const QModelIndex cell = sheet_.indexAt(event.position().toPoint());
    const bool is_double = event.type() == QEvent::MouseButtonDblClick;
    if (!cell.isValid()) {
        // Below the rows there is nothing to open, but an empty list may have a word to say.
        if (is_double && grid_.row_count() == 0 && !is_editable()) open_row(grid_.current_column());
        return;
    }
    if (event.modifiers() == Qt::NoModifier) selection_.forget_picks();
    // Model rows count from 0 and grid rows from 1, so a click on model row 0 goes to grid row 1.
    // After a stopped move, neither the toggle nor the opening may act on the row where the cursor
    // stayed.
    if (move_to({cell.row() + 1, cell.column()}, event.modifiers()) == Outcome::stopped) return;
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        selection_.toggle_current();
    } else if (is_double) {
        open_row(grid_.current_column());
    }
}

}  // namespace buydesk
