#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data_object.h"
#include "runtime/screen.h"
#include "runtime/transaction.h"
#include "runtime/window.h"

namespace buydesk {

/// What the windows of one workstation share: the database, the screen, and each other by name.
class Runtime {
public:
    using WindowFactory = std::function<std::shared_ptr<Window>()>;

    Runtime(Transaction& sqlca, Screen& screen) : sqlca_(sqlca), screen_(screen) {}

    Transaction& sqlca() const { return sqlca_; }
    Screen& screen() const { return screen_; }

    void define(DataObject object);
    const DataObject& data_object(std::string_view name) const;

    void define_window(std::string_view name, WindowFactory factory);
    /// The host's say on whether this user may open a window. It tells the user when not.
    std::function<bool(std::string_view name)> may_open;

    /// There is one window of a name. These return it, or null when it did not open.
    /// Without a parameter, one that is open comes to the front.
    std::shared_ptr<Window> open(std::string_view name);
    /// With a parameter, one that is open is closed first, unless it refuses.
    std::shared_ptr<Window> open(std::string_view name, const st_parms& parms);
    /// Waits for the window to close, and returns the text that it closed with, if any.
    std::optional<std::string> open_modal(std::string_view name, const st_parms& parms = {});
    std::shared_ptr<Window> find_open(std::string_view name) const;
    /// Closes the windows, the newest first, and stops at one that refuses.
    Outcome close_all();

    /// Runs a handler and shows the user whatever stopped it: a `Refusal`, a `DatabaseError` or an overflow.
    Outcome attempt(const std::function<void()>& handler);

    /// Reads what is to be shown after a COMMIT. If that fails the user is told so, and the action stands.
    void reread(const std::function<void()>& read);

    /// Shows a message. Inside a unit of work it is held back until the locks are given up.
    void tell(std::string_view message);
    Answer ask(std::string_view question, Answers answers = Answers::yes_no);
    /// Asks before an action deletes, takes back or changes what is stored, and stops it on No, which
    /// is what Enter answers.
    void confirm(std::string_view question);

    /// Opens a page in the browser. The address may be written with backslashes.
    void open_page(std::string address);

private:
    friend class Window;

    std::shared_ptr<Window> create(std::string_view name, const st_parms& parms);
    void forget(const Window& window);
    void report(const Refusal& refusal);
    void show_held_messages();

    Transaction& sqlca_;
    Screen& screen_;
    std::map<std::string, DataObject, std::less<>> data_objects_;
    std::map<std::string, WindowFactory, std::less<>> factories_;
    std::vector<std::shared_ptr<Window>> open_windows_;
    /// A window often closes inside its own handler, so it is kept until the next event.
    std::vector<std::shared_ptr<Window>> closed_windows_;
    std::vector<std::string> held_messages_;
    int handlers_running_ = 0;
};

/// Shows the progress of work that turns out to be long, for as long as it is in scope.
class Progress {
public:
    Progress(Runtime& runtime, std::string_view label) : screen_(runtime.screen()), label_(label) {}
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Cheap enough to be called very often.
    void report(std::size_t done, std::size_t total = 0);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds patience{300};
    static constexpr std::chrono::milliseconds interval{50};

    Screen& screen_;
    std::string_view label_;
    Clock::time_point next_report_ = Clock::now() + patience;
    bool shown_ = false;
};

}  // namespace buydesk
