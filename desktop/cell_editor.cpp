#include "desktop/cell_editor.h"

#include "desktop/choice_editor.h"
#include "desktop/qt_text.h"
#include "desktop/text_editor.h"
#include "desktop/window_frame.h"

namespace buydesk {
namespace {

bool has_choices(const Column& column) { return !column.choices.empty() || !column.choices_query.empty(); }

}  // namespace

bool CellEditor::handle_key(Key key) {
    if (key == Qt::Key_Escape && is_typing()) {
        frame_.perform([this] { grid_.cancel_text(); });
        return true;
    }
    if (!key.drops_down()) return false;
    if (is_editable()) drop_down();
    return true;
}

Value CellEditor::value() const {
    const auto row = grid_.current();
    return row ? row->value(column_.name) : Value{};
}

bool CellEditor::has_cursor() const {
    return grid_.window().focused() == &grid_ && grid_.current_column() == column_.name;
}

void CellEditor::type(std::string text) {
    frame_.perform([&] {
        if (has_cursor()) grid_.type(std::move(text));
    });
}

void CellEditor::choose(std::string text) {
    type(std::move(text));
    frame_.perform([this] { grid_.accept_text(); });
}

CellEditor* make_editor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent) {
    CellEditor* editor = nullptr;
    if (column.editable && has_choices(column)) {
        editor = new ChoiceEditor{frame, grid, column, parent};
    } else {
        editor = new TextEditor{frame, grid, column, parent};
    }
    editor->widget().setObjectName(to_qt(column.name));
    editor->widget().setAccessibleName(to_qt(column.caption));
    return editor;
}

int natural_width(const Column& column, const QWidget& widget) {
    constexpr int padding = 2 * cell_padding + 2;
    constexpr int button = 24;
    const bool has_button =
        column.editable && (has_choices(column) || is_time(column.type) || !column.button_caption.empty() ||
                            !column.suggestions_query.empty());
    return widget.fontMetrics().horizontalAdvance(QString(column.width, u'0')) + padding +
           (has_button ? button : 0);
}

Qt::Alignment alignment_of(const Column& column) {
    return Qt::AlignVCenter | (is_number(column.type) ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace buydesk
