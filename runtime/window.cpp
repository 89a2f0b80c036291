/*
 * Runs a window's events, focus changes and closing. User actions go through `act`, which has the
 * controls accept their text and then uses `handle`, and `close` is itself such an action.
 */
#include "runtime/window.h"

#include <algorithm>
#include <utility>

#include "runtime/runtime.h"

namespace buydesk {

Transaction& Window::sqlca() const { return runtime_.sqlca(); }

Button& Window::add_button(std::string_view name, ButtonFace face, std::function<void()> clicked) {
    return add<Button>(name, std::move(face), std::move(clicked));
}

Button& Window::add_exit_button(std::string_view name, ButtonFace face) {
    cancel_button = &add_button(name, std::move(face), [this] {
        // `close` reports a refusal as an outcome, so it is thrown again to stop the click's
        // handler too.
        if (close() == Outcome::stopped) throw Refusal{};
    });
    return *cancel_button;
}

Control* Window::find_control(std::string_view name) const {
    const auto found = std::ranges::find(controls_, name, &Control::name);
    return found == controls_.end() ? nullptr : found->get();
}

void Window::set_focus(Control& control) {
    Control* former = std::exchange(focused_, &control);
    // The focus has already moved when the former control hears of it.
    if (former && former != &control) handle([former] { former->on_focus_lost(); });
    if (watcher) watcher();
}

Outcome Window::handle(const std::function<void()>& handler) {
    return open_ ? runtime_.attempt(handler) : Outcome::stopped;
}

Outcome Window::act(const std::function<void()>& handler) {
    return handle([&] {
        if (!std::ranges::all_of(controls_, &Control::accept_text)) throw Refusal{};
        handler();
    });
}

Outcome Window::close() {
    return act([this] {
        closequery();
        mark_closed();
    });
}

Outcome Window::close_with(std::string text) {
    const Outcome outcome = close();
    // Set after `mark_closed`, so the watcher runs before the text is there.
    if (outcome == Outcome::done) returned_text_ = std::move(text);
    return outcome;
}

void Window::mark_closed() {
    // A second call does nothing, and handlers started by the steps below are already turned away.
    if (!std::exchange(open_, false)) return;
    for (const auto& control : controls_) control->on_window_closed();
    runtime_.forget(*this);
    if (watcher) watcher();
}

}  // namespace buydesk
