/*
 * Carries gestures and program changes into the state of a window's controls. Gestures that have a
 * handler pass it to the window's `act` or `handle`, and changes of what is shown end in `notify`,
 * which calls the watcher if the screen has set one.
 */
#include "runtime/controls.h"

#include "runtime/window.h"

namespace buydesk {

void Control::notify() const {
    if (watcher) watcher();
}

void Button::set_text(std::string_view text) {
    face_.text = text;
    notify();
}

Outcome Button::click() { return window().act(clicked_); }

void Trackbar::set(int maximum, int position) {
    maximum_ = maximum;
    position_ = position;
    notify();
}

Outcome Trackbar::move_to(int position) {
    const Outcome outcome = window().act([&] { moved_(position); });
    // Needed even when nothing moved: the screen's thumb may have left `position_`, and this puts
    // it back.
    notify();
    return outcome;
}

void Label::set_text(std::string text) {
    text_ = std::move(text);
    notify();
}

Outcome TextBox::type(std::string text) {
    text_ = std::move(text);
    notify();
    return window().handle(edited_);
}

std::string_view DropDownList::text() const {
    // Item 0 stands at position 1; `at` throws for a position past the end.
    return selected_ == 0 ? std::string_view{} : items_.at(static_cast<std::size_t>(selected_ - 1)).text;
}

void DropDownList::selectitem(int position) {
    selected_ = position;
    notify();
}

void RadioButton::check() {
    for (const auto& control : window().controls()) {
        if (auto* button = dynamic_cast<RadioButton*>(control.get())) {
            button->checked_ = button == this;
            button->notify();
        }
    }
}

void DatePicker::set_day(DateTime day) {
    day_ = day.date();
    cancel_text();
}

void DatePicker::cancel_text() {
    typed_.reset();
    notify();
}

bool DatePicker::accept_text() {
    if (!typed_) return true;
    const std::string text = *typed_;
    // The text is copied first because this clears it. A text that fails to parse is thus dropped,
    // and the old day stays.
    cancel_text();
    const Outcome outcome = window().handle([&] {
        const auto day = Column{.name = name(), .type = ColumnType::date}.parse(text).time();
        if (!day) throw Refusal("日期不能为空！");
        set_day(*day);
    });
    return outcome == Outcome::done;
}

}  // namespace buydesk
