/*
 * Creates and tracks windows by name, and runs their handlers so that refusals, database errors
 * and overflows become messages to the user. `create` runs a window's opening through `attempt`,
 * and the `open` functions show what it returns. Messages pass through one queue that is held back
 * while a unit of work is open. A closed window moves to a second list, which is emptied only when
 * an outermost handler starts, so its object outlives the code that closed it.
 */
#include "runtime/runtime.h"

#include <algorithm>
#include <utility>

namespace buydesk {
namespace {

// Counts a running handler for the length of a scope, also when an exception leaves it.
class Counted {
public:
    explicit Counted(int& count) : count_(++count) {}
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& count_;
};

}  // namespace

void Runtime::define(DataObject object) {
    // Copied first, because the object that holds the name is moved in the next statement.
    std::string name = object.name;
    data_objects_.insert_or_assign(std::move(name), std::move(object));
}

const DataObject& Runtime::data_object(std::string_view name) const {
    const auto found = data_objects_.find(name);
    if (found == data_objects_.end()) throw std::logic_error(concat("no data object ", name));
    return found->second;
}

void Runtime::define_window(std::string_view name, WindowFactory factory) {
    factories_.insert_or_assign(std::string{name}, std::move(factory));
}

std::shared_ptr<Window> Runtime::open(std::string_view name) {
    auto window = find_open(name);
    if (!window) window = create(name, {});
    if (window) screen_.show(window);
    return window;
}

std::shared_ptr<Window> Runtime::open(std::string_view name, const st_parms& parms) {
    // A window of this name has to close before one with new parameters can open. If it will not,
    // it is brought up again and the caller gets null.
    if (const auto former = find_open(name); former && former->close() == Outcome::stopped) {
        screen_.show(former);
        return nullptr;
    }
    auto window = create(name, parms);
    if (window) screen_.show(window);
    return window;
}

std::optional<std::string> Runtime::open_modal(std::string_view name, const st_parms& parms) {
    const auto window = create(name, parms);
    if (!window) return std::nullopt;
    screen_.show_modal(window);
    // Read after the modal display has returned; the local pointer keeps the window alive until
    // then.
    return window->returned_text_;
}

std::shared_ptr<Window> Runtime::find_open(std::string_view name) const {
    const auto found = std::ranges::find(open_windows_, name, &Window::name);
    return found == open_windows_.end() ? nullptr : *found;
}

Outcome Runtime::close_all() {
    while (!open_windows_.empty()) {
        const auto window = open_windows_.back();
        // The last opened window goes first. One that refuses ends the loop, and those opened
        // before it stay open.
        if (window->close() == Outcome::stopped) return Outcome::stopped;
    }
    return Outcome::done;
}

Outcome Runtime::attempt(const std::function<void()>& handler) {
    // Only the outermost handler may clear the list. In a nested one, a closed window's own code
    // may still be running further up.
    if (handlers_running_ == 0) closed_windows_.clear();
    const Counted running{handlers_running_};
    try {
        handler();
        show_held_messages();
        return Outcome::done;
    } catch (const Refusal& refusal) {
        report(refusal);
    } catch (const DatabaseError& error) {
        const std::string advice = error.advice();
        tell(advice.empty() ? concat("数据库操作失败：", error.what()) : advice);
    } catch (const std::overflow_error&) {
        tell(number_too_large);
    }
    // Reached after the three kinds of exception caught above. Others, such as `std::logic_error`,
    // pass through to the caller.
    return Outcome::stopped;
}

void Runtime::reread(const std::function<void()>& read) {
    try {
        read();
    } catch (const DatabaseError&) {
        tell("操作已完成，但未能刷新显示，请重新打开本窗口。");
    }
}

void Runtime::tell(std::string_view message) {
    held_messages_.emplace_back(message);
    show_held_messages();
}

Answer Runtime::ask(std::string_view question, Answers answers) {
    if (sqlca_.in_unit_of_work()) throw std::logic_error("a question inside a unit of work");
    // Earlier messages are shown first, so that the user has read them before answering.
    show_held_messages();
    return screen_.ask(question, answers);
}

void Runtime::confirm(std::string_view question) {
    // The refusal carries no message: `attempt` stops the handler without telling the user
    // anything more.
    if (ask(question, Answers::no_yes) != Answer::yes) throw Refusal{};
}

void Runtime::open_page(std::string address) {
    std::ranges::replace(address, '\\', '/');
    screen_.open_page(address);
}

std::shared_ptr<Window> Runtime::create(std::string_view name, const st_parms& parms) {
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) throw std::logic_error(concat("no window ", name));

    std::shared_ptr<Window> window;
    const Outcome outcome = attempt([&] {
        if (may_open && !may_open(name)) throw Refusal{};
        window = factory->second();
        // Listed before it opens, so `find_open` can already find it while its opening code runs.
        open_windows_.push_back(window);
        window->open(parms);
    });
    // Covers a window that was made but failed to open. If `may_open` refused, there is no window
    // to mark.
    if (window && outcome == Outcome::stopped) window->mark_closed();
    // A window may also have closed itself while opening, which gives null as well.
    return window && window->is_open() ? window : nullptr;
}

void Runtime::forget(const Window& window) {
    const auto found =
        std::ranges::find_if(open_windows_, [&](const auto& each) { return each.get() == &window; });
    // Moved rather than dropped, so that `window` still refers to a living object. The window must
    // be in the open list when this is called.
    closed_windows_.push_back(std::move(*found));
    open_windows_.erase(found);
    // Goes through a copy, since a window told of the closing may open or close others and change
    // the list.
    for (const auto& other : std::vector{open_windows_}) other->on_other_window_closed();
}

void Runtime::report(const Refusal& refusal) {
    held_messages_.insert(held_messages_.end(), refusal.messages.begin(), refusal.messages.end());
    show_held_messages();
    if (Grid* grid = refusal.cursor.grid) {
        // Row 0 leaves the grid on its current row; the column and the focus are set in either
        // case.
        if (refusal.cursor.row != 0) grid->set_row(refusal.cursor.row);
        grid->set_column(refusal.cursor.column);
        grid->window().set_focus(*grid);
    }
}

void Runtime::show_held_messages() {
    if (sqlca_.in_unit_of_work()) return;
    // The queue is emptied before the first message is shown, so a nested call while one is on
    // screen does not show it again.
    for (const std::string& message : std::exchange(held_messages_, {})) screen_.tell(message);
}

Progress::~Progress() {
    if (shown_) screen_.hide_progress();
}

void Progress::report(std::size_t done, std::size_t total) {
    // Calls before the next report is due return at once, so a loop can report on each step
    // without redrawing each time.
    if (Clock::now() < next_report_) return;
    shown_ = true;
    screen_.show_progress(label_, done, total);
    next_report_ = Clock::now() + interval;
}

}  // namespace buydesk
