/*
 * Ties the simple controls of a window to Qt widgets. Each constructor builds the widget and
 * connects its signals to the control, and `sync()` copies the control's state back into the
 * widget. Most signals used here come from the user's gestures alone, so that copying does not
 * echo back as a new gesture; the slider's `valueChanged` does not tell the two apart, and is
 * blocked during `sync()`.
 */
#include "desktop/simple_views.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>

#include "desktop/calendar.h"
#include "desktop/icons.h"
#include "desktop/qt_text.h"
#include "desktop/window_frame.h"

namespace buydesk {
namespace {

/// Qt clicks a button a moment after its Alt key, by when a quick typist has typed on.
class PromptButton : public QPushButton {
    // The button's shortcut reaches it as an event of its own type. `click()` emits `clicked`
    // before it returns, so the press is handled before the next key typed.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return QPushButton::event(event);
        click();
        return true;
    }
};

}  // namespace

ButtonView::ButtonView(WindowFrame& frame, Button& button)
    : ControlView(frame, button), button_(button), widget_(hold(new PromptButton)) {
    // A click leaves the cursor where it is, just as the Alt key does.
    widget_.setFocusPolicy(Qt::TabFocus);
    widget_.setIcon(icon_of(button.face().picture));
    QString tooltip = to_qt(button.face().tooltip);
    QString key = to_qt(button.face().key);
    // The window's previous and next buttons show the paging keys in their tooltips, in place of
    // any key of their own. A tooltip "Save" with the key "Ctrl+S" reads "Save (Ctrl+S)".
    if (&button == button.window().previous_button) key = "PageUp";
    if (&button == button.window().next_button) key = "PageDown";
    if (!key.isEmpty()) tooltip = tooltip.isEmpty() ? key : QString{"%1 (%2)"}.arg(tooltip, key);
    widget_.setToolTip(plain_tooltip(tooltip));
    widget_.setDefault(&button == button.window().default_button);
    connect(&widget_, &QPushButton::clicked, this, [this] { this->frame().press(button_); });
}

void ButtonView::sync() {
    QString text = to_qt(button_.face().text);
    // Unchanged text returns early, which also leaves the shortcut alone. The shortcut is
    // therefore set again only after `setText` has replaced it.
    if (text == widget_.text()) return;
    widget_.setText(text);
    // Setting the text sets the shortcut to its Alt key, or to none.
    if (!button_.face().key.empty()) widget_.setShortcut(QKeySequence{to_qt(button_.face().key)});
    // Drops the Alt key's marker from the name that screen readers speak: "保存(&S)" becomes "保存".
    // `remove` changes `text` itself, which the widget has already been given.
    widget_.setAccessibleName(text.remove(QRegularExpression{R"(\(&.\))"}));
}

// Return presses the button, and the arrows walk the focus to its neighbours. False leaves the key
// unused.
bool ButtonView::handle_key(Key key) {
    switch (key.code) {
        case Qt::Key_Return: frame().press(button_); return true;
        case Qt::Key_Left:
        case Qt::Key_Up: frame().move_focus(Direction::back); return true;
        case Qt::Key_Right:
        case Qt::Key_Down: frame().move_focus(Direction::forward); return true;
        default: return false;
    }
}

TrackbarView::TrackbarView(WindowFrame& frame, Trackbar& trackbar)
    : ControlView(frame, trackbar),
      trackbar_(trackbar),
      slider_(hold(new QSlider{Qt::Horizontal})),
      count_(*new QLabel) {
    layout()->addWidget(&count_);
    slider_.setAccessibleName("单据位置");
    slider_.setFocusPolicy(Qt::TabFocus);
    // Without tracking, `valueChanged` waits until the thumb is let go, so dragging past documents
    // does not move to each of them. `sliderMoved` still keeps the count in step with the thumb.
    slider_.setTracking(false);
    connect(&slider_, &QSlider::sliderMoved, this, &TrackbarView::show_count);
    connect(&slider_, &QSlider::valueChanged, this,
            [this](int position) { this->frame().perform([&] { trackbar_.move_to(position); }); });
    // Let go where it stood, the thumb changes no value, but it is still a move onto that document.
    connect(&slider_, &QSlider::sliderReleased, this, [this] {
        if (slider_.sliderPosition() != slider_.value()) return;  // valueChanged follows
        this->frame().perform([&] { trackbar_.move_to(slider_.value()); });
    });
}

void TrackbarView::sync() {
    // A drag in progress is left alone, since setting the value would pull the thumb from under
    // the mouse.
    if (slider_.isSliderDown()) return;
    const QSignalBlocker not_a_gesture{slider_};
    // The maximum comes before the value because Qt clamps the value to the range: going from 5
    // documents to position 9 of 10 would otherwise stop at 4. A negative maximum means no
    // documents; the range is then 0 to 0 and the slider is disabled.
    slider_.setMaximum(std::max(trackbar_.maximum(), 0));
    slider_.setValue(trackbar_.position());
    slider_.setEnabled(trackbar_.maximum() >= 0);
    show_count(trackbar_.position());
}

void TrackbarView::show_count(int position) {
    if (trackbar_.maximum() < 0) return count_.setText("无单据");
    // Positions count from 0 and the text from 1: position 0 with a maximum of 9 reads "1 / 10".
    count_.setText(QString{"%1 / %2"}.arg(position + 1).arg(trackbar_.maximum() + 1));
}

LabelView::LabelView(WindowFrame& frame, Label& label)
    : ControlView(frame, label), label_(label), widget_(hold(new QLabel)) {
    widget_.setTextFormat(Qt::PlainText);
}

void LabelView::sync() { widget_.setText(to_qt(label_.text())); }

TextBoxView::TextBoxView(WindowFrame& frame, TextBox& box)
    : ControlView(frame, box), box_(box), widget_(hold(new QLineEdit)) {
    connect(&widget_, &QLineEdit::textEdited, this,
            [this](const QString& text) { this->frame().perform([&] { box_.type(text.toStdString()); }); });
}

void TextBoxView::sync() {
    // Setting even the same text would move the caret to the end, so text that already agrees is
    // left alone while the user types.
    if (const QString text = to_qt(box_.text()); text != widget_.text()) widget_.setText(text);
}

DropDownListView::DropDownListView(WindowFrame& frame, DropDownList& list)
    : ControlView(frame, list), list_(list), widget_(hold(new QComboBox)) {
    // The items are read once, here; `sync()` updates only which one is selected.
    for (const auto& item : list.items()) widget_.addItem(icon_of(item.picture), to_qt(item.text));
    widget_.setMaxVisibleItems(20);
    widget_.setFocusPolicy(Qt::StrongFocus);
    // The control counts its items from 1 and Qt from 0. `activated` comes also when the user
    // chooses the current item again.
    connect(&widget_, &QComboBox::activated, this, [this](int index) { list_.selectitem(index + 1); });
}

// A selection of 0 becomes -1, for which Qt shows no item.
void DropDownListView::sync() { widget_.setCurrentIndex(list_.selected() - 1); }

RadioButtonView::RadioButtonView(WindowFrame& frame, RadioButton& radio)
    : ControlView(frame, radio), radio_(radio), widget_(hold(new QRadioButton{to_qt(radio.text())})) {
    // The controls decide which radio is checked. With auto-exclusion Qt would uncheck siblings by
    // itself, and would refuse to uncheck the checked one when `sync()` asks for it.
    widget_.setAutoExclusive(false);
    widget_.setAccessibleName(widget_.text());
    connect(&widget_, &QRadioButton::clicked, this,
            [this] { this->frame().perform([this] { radio_.check(); }); });
}

void RadioButtonView::sync() { widget_.setChecked(radio_.is_checked()); }

bool RadioButtonView::handle_key(Key key) {
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    if (!back && key != Qt::Key_Right && key != Qt::Key_Down) return false;
    frame().move_focus(back ? Direction::back : Direction::forward);
    // The focus moves first, and the window then tells where it went. A control that is no radio
    // button gets the focus without being checked.
    if (auto* reached = dynamic_cast<RadioButton*>(radio_.window().focused())) reached->check();
    return true;
}

DatePickerView::DatePickerView(WindowFrame& frame, DatePicker& picker)
    : ControlView(frame, picker), picker_(picker), widget_(hold(new QLineEdit)) {
    widget_.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Room for a whole date, plus twice the field's height for the calendar button and the
    // margins.
    widget_.setFixedWidth(fontMetrics().horizontalAdvance("0000-00-00") + 2 * widget_.sizeHint().height());
    widget_.setAcceptDrops(false);
    connect(&widget_, &QLineEdit::textEdited, this,
            [this](const QString& text) { picker_.type(text.toStdString()); });
    QAction* button = widget_.addAction(icon_of("Calendar!"), QLineEdit::TrailingPosition);
    button->setText("日历 (F4)");
    connect(button, &QAction::triggered, this, &DatePickerView::drop_down);
}

void DatePickerView::sync() {
    const QString day = to_qt(picker_.of_getvalue());
    // Text still being typed is not overwritten with the control's date; it stays until it is
    // accepted or cancelled.
    if (picker_.typed_text() || day == widget_.text()) return;
    widget_.setText(day);
    // With the whole date selected, the next key typed replaces it.
    if (picker_.window().focused() == &picker_) widget_.selectAll();
}

bool DatePickerView::handle_key(Key key) {
    // Escape is taken only while there is typed text to cancel. Otherwise it falls through to the
    // test for the keys that open the calendar.
    if (key == Qt::Key_Escape && picker_.typed_text()) {
        frame().perform([this] { picker_.cancel_text(); });
        return true;
    }
    if (key.drops_down()) drop_down();
    return key.drops_down();
}

void DatePickerView::drop_down() {
    open_calendar(widget_, [this](std::string day) {
        frame().perform([&] {
            // A day picked from the calendar goes the way of a typed one, but is accepted at once,
            // within the same `perform`.
            picker_.type(std::move(day));
            picker_.accept_text();
        });
    });
}

}  // namespace buydesk
