/*
 * Edits one grid column's value in a line edit and adds a picker button where the column calls for
 * one. Each change by typing goes to the grid through type(), and sync() copies the grid's state
 * back into the widget, touching the text only when that state has changed. drop_down() presses
 * the column's button or opens suggestions or a calendar; the latter two hand their result to
 * choose().
 */
#include "desktop/text_editor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyle>

#include "desktop/calendar.h"
#include "desktop/icons.h"
#include "desktop/qt_text.h"
#include "desktop/window_frame.h"

namespace buydesk {

TextEditor::TextEditor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent)
    : QLineEdit(&parent), CellEditor(frame, grid, column) {
    setAlignment(alignment_of(column));
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        type(text.toStdString());
        if (suggestions_ && suggestions_->popup()->isVisible()) suggest(text);
    });

    if (!column.editable) return;
    // drop_down() tests the same three conditions in the same order. The two must stay in step, or
    // the button's picture would not match what it opens.
    if (!column.button_caption.empty()) {
        add_button("Search!", column.button_caption);
    } else if (!column.suggestions_query.empty()) {
        add_button("Search!", concat("选择", column.caption));
    } else if (is_time(column.type)) {
        add_button("Calendar!", "日历");
    }
}

void TextEditor::add_button(std::string_view picture, std::string_view caption) {
    button_ = addAction(icon_of(picture), TrailingPosition);
    button_->setText(to_qt(concat(caption, " (F4)")));
    connect(button_, &QAction::triggered, this, [this] { drop_down(); });
}

void TextEditor::sync() {
    // Equal values mean that the widget is out of date, as read-only is the opposite of editable.
    if (isReadOnly() == is_editable()) {
        setReadOnly(!is_editable());
        style()->polish(this);  // the style sheet looks at the property only now
        if (button_) button_->setVisible(is_editable());
    }

    Shown now{grid().current_row(), column().display_text(value()), has_cursor(), is_typing()};
    // An editable cell under the cursor shows the typed text, or else the value's edit form;
    // otherwise the display form is shown.
    if (now.has_cursor && is_editable()) now.text = grid().typed_text().value_or(column().edit_text(value()));
    // Left alone otherwise, it keeps its caret and what an input method is composing.
    if (now == shown_) return;
    shown_ = std::move(now);
    if (const QString wanted = to_qt(shown_.text); wanted != text()) setText(wanted);
    // During typing the caret stays put; otherwise the whole value is selected, so that the next
    // character replaces it.
    if (shown_.is_typing) return;
    setCursorPosition(0);
    if (shown_.has_cursor) selectAll();
}

void TextEditor::drop_down() {
    if (!column().button_caption.empty()) {
        frame().perform([this] { grid().press_button(column().name); });
    } else if (!column().suggestions_query.empty()) {
        open_suggestions();
    } else if (is_time(column().type)) {
        open_calendar(*this, [this](std::string day) { choose(std::move(day)); });
    }
}

void TextEditor::open_suggestions() {
    std::vector<Record> records;
    Window& window = grid().window();
    frame().perform(
        [&] { window.handle([&] { records = window.sqlca().select(column().suggestions_query); }); });

    // The model below is a child of the completer, so deleting the completer frees both.
    delete suggestions_;
    suggestions_ = new QCompleter{this};
    auto* list = new QStandardItemModel{suggestions_};
    for (const Record& record : records) {
        auto* item = new QStandardItem{to_qt(concat(record.text(0), "  ", record.text(1)))};
        // The list shows both fields, as in "01  Name", but only the first, "01", is kept here and
        // passed to choose().
        item->setData(to_qt(record.text(0)), Qt::UserRole);
        list->appendRow(item);
    }
    suggestions_->setModel(list);
    suggestions_->setFilterMode(Qt::MatchContains);
    suggestions_->setCaseSensitivity(Qt::CaseInsensitive);
    suggestions_->setMaxVisibleItems(16);
    suggestions_->setWidget(this);
    connect(
        suggestions_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
        [this](const QModelIndex& chosen) { choose(chosen.data(Qt::UserRole).toString().toStdString()); });
    // A value that is not being typed gives an empty prefix, so the whole list opens rather than
    // just the entries that match the value.
    suggest(is_typing() ? text() : QString{});
}

void TextEditor::suggest(const QString& part) {
    QAbstractItemView& list = *suggestions_->popup();
    suggestions_->setCompletionPrefix(part);
    // The popup is at least as wide as the field: with a width of 80, a height of 24 and a hint of
    // 200 it gets 224.
    suggestions_->complete({0, 0, std::max(width(), list.sizeHintForColumn(0) + height()), height()});
    list.setCurrentIndex(list.model()->index(0, 0));
}

void TextEditor::begin_edit() {
    if (grid().object().style == DataObject::Style::table) type(text().toStdString());
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // Home and End place the caret just as a mouse press does, so both start an edit first.
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) begin_edit();
    QLineEdit::keyPressEvent(event);
}

void TextEditor::focusOutEvent(QFocusEvent* event) {
    // An edit that only placed the caret is not left behind for another window: back here, typing
    // replaces the value again.
    if (event->reason() == Qt::ActiveWindowFocusReason && is_typing() &&
        grid().typed_text() == column().edit_text(value())) {
        frame().perform([this] { grid().cancel_text(); });
    }
    QLineEdit::focusOutEvent(event);
}

void TextEditor::mousePressEvent(QMouseEvent* event) {
    begin_edit();
    QLineEdit::mousePressEvent(event);
}

void TextEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (column().double_click_caption.empty()) return QLineEdit::mouseDoubleClickEvent(event);
    frame().perform([this] { grid().double_click(column().name); });
}

}  // namespace buydesk
