/*
 * Lays out a grid's shown columns as captions and fields, and passes focus and keys between Qt and
 * the grid. Which field is current is not stored here: `current_field` finds it by the grid's
 * current column, and `arrive_at` moves that column when a field gets the focus. `handle_key`
 * offers a key to that field before it acts on Return or Tab itself.
 */
#include "desktop/form_view.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "desktop/qt_text.h"
#include "desktop/window_frame.h"

namespace buydesk {
namespace {

constexpr int place_width = 240;  // pixels for a caption and its field
constexpr int place_digits = 24;  // a column wider than this takes more than one place

}  // namespace

FormView::FormView(WindowFrame& frame, Grid& grid) : ControlView(frame, grid), grid_(grid) {
    setObjectName(to_qt(grid.name()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* places = new QGridLayout{this};
    places->setContentsMargins(0, 4, 0, 4);
    places->setHorizontalSpacing(8);
    places->setVerticalSpacing(6);

    // A window 800 wide gets 3 places a row.
    const int per_row = std::clamp(grid.window().size.width / place_width, 1, 4);
    int row = 0;
    int place = 0;
    for (const Column& column : grid.object().columns) {
        if (!column.is_shown()) continue;
        // Rounded up: a width of 30 takes 2 places, if the row has that many.
        const int span = std::clamp((column.width + place_digits - 1) / place_digits, 1, per_row);
        if (place + span > per_row) {
            ++row;
            place = 0;
        }
        QWidget& field = fields_.emplace_back(make_editor(frame, grid, column, *this))->widget();
        field.setMinimumWidth(std::min(natural_width(column, *this), place_width / 2));
        field.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* caption = new QLabel{to_qt(column.caption)};
        caption->setContentsMargins(place == 0 ? 0 : 8, 0, 0, 0);
        places->addWidget(caption, row, 2 * place, Qt::AlignRight);
        // A place is two layout columns, caption and field. A field of 2 places covers 3 of them,
        // taking in the next place's caption column.
        places->addWidget(&field, row, 2 * place + 1, 1, 2 * span - 1);
        places->setColumnStretch(2 * place + 1, 1);
        place += span;
    }
}

void FormView::sync() {
    for (CellEditor* field : fields_) {
        // Tab passes over a field that cannot be edited, but a click still reaches it.
        field->widget().setFocusPolicy(field->is_editable() ? Qt::StrongFocus : Qt::ClickFocus);
        field->sync();
    }
}

QWidget* FormView::focus_target() {
    CellEditor* field = current_field();
    return field ? &field->widget() : nullptr;
}

void FormView::arrive_at(QWidget& part) {
    for (CellEditor* field : fields_) {
        if (&field->widget() == &part) grid_.move_to(grid_.current_row(), field->column().name);
    }
}

bool FormView::handle_key(Key key) {
    if (CellEditor* field = current_field(); field && field->handle_key(key)) return true;
    // Modifiers count in the comparison, so Shift+Tab is left to the caller.
    if (key != Qt::Key_Return && key != Qt::Key_Tab) return false;
    if (!is_at_last_field()) {
        frame().move_focus(Direction::forward);
    } else if (grid_.ue_todetail) {
        frame().perform([this] { grid_.leave_last_field(); });
    } else {
        return false;
    }
    return true;
}

CellEditor* FormView::current_field() const {
    const auto found = std::ranges::find(fields_, grid_.current_column(),
                                         [](const CellEditor* field) { return field->column().name; });
    return found == fields_.end() ? nullptr : *found;
}

bool FormView::is_at_last_field() const {
    const auto current = std::ranges::find(fields_, current_field());
    // No current field counts as the last one; testing that first also keeps `current + 1` from
    // passing the end.
    return current == fields_.end() ||
           std::ranges::none_of(current + 1, fields_.end(), &CellEditor::is_editable);
}

}  // namespace buydesk
