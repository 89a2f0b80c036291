#pragma once

#include "desktop/key.h"
#include "runtime/grid.h"

class QWidget;

namespace buydesk {

class WindowFrame;

/// Edits one column of a grid's current row. It is there before the first key, so that an input method
/// has somewhere to compose; the edit itself begins and ends with the grid's typed text.
class CellEditor {
public:
    CellEditor(WindowFrame& frame, Grid& grid, const Column& column)
        : frame_(frame), grid_(grid), column_(column) {}
    virtual ~CellEditor() = default;
    CellEditor(const CellEditor&) = delete;
    CellEditor& operator=(const CellEditor&) = delete;

    const Column& column() const { return column_; }
    bool is_editable() const { return grid_.current_row() != 0 && grid_.is_editable(column_); }

    virtual QWidget& widget() = 0;
    virtual void sync() = 0;
    /// Esc drops the text being typed; F4 and Alt+Down open the list, the calendar or the picker.
    bool handle_key(Key key);

protected:
    virtual void drop_down() = 0;

    Grid& grid() const { return grid_; }
    WindowFrame& frame() const { return frame_; }
    Value value() const;
    bool has_cursor() const;
    bool is_typing() const { return has_cursor() && grid_.typed_text(); }
    void type(std::string text);
    /// Types `text` and accepts it at once, as befits a choice from a list or a calendar.
    void choose(std::string text);

private:
    WindowFrame& frame_;
    Grid& grid_;
    const Column& column_;
};

/// The editor that suits the column, as a child of `parent`, which owns it.
CellEditor* make_editor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent);

/// The pixels between a table cell's edge and its text, on either side.
inline constexpr int cell_padding = 7;

/// The pixels that a column's `width` comes to in the font of `widget`, with its button if it has one.
int natural_width(const Column& column, const QWidget& widget);

Qt::Alignment alignment_of(const Column& column);

}  // namespace buydesk
