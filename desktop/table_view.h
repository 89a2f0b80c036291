#pragma once

#include <optional>
#include <vector>

#include "desktop/cell_editor.h"
#include "desktop/control_view.h"
#include "desktop/row_selection.h"
#include "desktop/window_frame.h"

namespace buydesk {

class CommandStrip;
class Sheet;

/// A grid as a table: turns keys and clicks into the grid's gestures.
class TableView : public ControlView {
public:
    TableView(WindowFrame& frame, Grid& grid);

    void sync() override;
    QWidget* focus_target() override;
    void arrive_at(QWidget& part) override;
    bool handle_key(Key key) override;
    bool handle_window_key(Key key) override;

private:
    struct Cell {
        int row;
        int section;
    };

    Cell cursor_cell() const;
    bool is_editable() const;
    /// The editor of the current cell, where it can be edited.
    CellEditor* current_editor() const;
    std::optional<Cell> next_editable_cell(Direction direction) const;

    Outcome move_to(Cell cell, Qt::KeyboardModifiers held = {});
    bool move_between_rows(Key key);
    bool move_sideways(Direction direction);
    /// Goes to the next editable cell, or out of the table after the last one and with Ctrl.
    void tab(Qt::KeyboardModifiers held);
    void leave(Direction direction);
    /// Esc in a cell drops what is typed there and puts the editor away, so that one more Esc is needed
    /// to close the window. The next key or click brings the editor back.
    void leave_cell();
    void come_back_to_cell();
    void enter();
    void open_row(std::string_view column);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void click(const QMouseEvent& event);

    Grid& grid_;
    Sheet& sheet_;
    CommandStrip& commands_;
    RowSelection selection_;
    std::vector<CellEditor*> editors_;
    bool has_left_cell_ = false;
};

}  // namespace buydesk
