#include "desktop/choice_editor.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <algorithm>

#include "desktop/qt_text.h"
#include "desktop/window_frame.h"

namespace buydesk {

ChoiceEditor::ChoiceEditor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent)
    : QComboBox(&parent), CellEditor(frame, grid, column) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMaxVisibleItems(16);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) choose(listed_.at(static_cast<std::size_t>(index)).code);
    });
}

void ChoiceEditor::sync() {
    if (listed_ != column().choices) {
        listed_ = column().choices;
        QStringList words;
        for (const Choice& choice : listed_) words << to_qt(choice.word);
        clear();
        addItems(words);
    }
    if (!is_typing()) sought_.clear();

    const std::string code = is_typing() ? *grid().typed_text() : value().text();
    const auto chosen = std::ranges::find(listed_, code, &Choice::code);
    // A stored code that is no longer on offer is still shown.
    setPlaceholderText(to_qt(code));
    setCurrentIndex(chosen == listed_.end() ? -1 : static_cast<int>(chosen - listed_.begin()));
}

void ChoiceEditor::showPopup() {
    if (!is_editable()) return;
    reload();
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + height());
    QComboBox::showPopup();
}

void ChoiceEditor::reload() {
    if (is_typing()) return;
    frame().perform([this] { grid().window().handle([this] { grid().load_choices(); }); });
}

void ChoiceEditor::step(int by) {
    reload();
    if (listed_.empty()) return;
    sought_.clear();
    type(listed_[static_cast<std::size_t>(std::clamp(currentIndex() + by, 0, count() - 1))].code);
}

void ChoiceEditor::seek(const QString& more) {
    reload();
    // What does not continue the search begins a new one.
    sought_ = match(sought_ + more) ? sought_ + more : more;
    if (const Choice* found = match(sought_)) type(found->code);
}

const Choice* ChoiceEditor::match(const QString& text) const {
    auto found = std::ranges::find_if(listed_, [&](const Choice& choice) {
        return to_qt(choice.code).compare(text, Qt::CaseInsensitive) == 0 || to_qt(choice.word) == text;
    });
    if (found != listed_.end()) return &*found;
    found = std::ranges::find_if(listed_, [&](const Choice& choice) {
        return to_qt(choice.code).startsWith(text, Qt::CaseInsensitive) ||
               to_qt(choice.word).contains(text, Qt::CaseInsensitive);
    });
    return found == listed_.end() ? nullptr : &*found;
}

void ChoiceEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space: return showPopup();
        case Qt::Key_Up: return step(-1);
        case Qt::Key_Down: return step(+1);
        case Qt::Key_Backspace:
        case Qt::Key_Delete: sought_.clear(); return type("");
        default:
            if (event->text().isEmpty() || !event->text().front().isPrint()) return event->ignore();
            seek(event->text());
    }
}

void ChoiceEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) seek(event->commitString());
}

/// Scrolling past a field must not change the books.
void ChoiceEditor::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace buydesk
