#pragma once

#include <QLineEdit>

#include "desktop/cell_editor.h"

namespace buydesk {

/// Edits a text, a number or a date. Its button opens the column's picker, its suggestions or a calendar.
class TextEditor : public QLineEdit, public CellEditor {
public:
    TextEditor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync() override;

private:
    struct Shown {
        int row = 0;
        std::string text;
        bool has_cursor = false;
        bool is_typing = false;

        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void add_button(std::string_view picture, std::string_view caption);
    void drop_down() override;
    void open_suggestions();
    void suggest(const QString& part);
    /// Placing the caret begins an edit as typing does, so that the arrow keys stay in the text.
    void begin_edit();

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QAction* button_ = nullptr;
    QCompleter* suggestions_ = nullptr;
    Shown shown_;
};

}  // namespace buydesk
