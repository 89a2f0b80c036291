#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date_time.h"
#include "runtime/refusal.h"

namespace buydesk {

class Window;

/// A part of a window, as a plain object. The screen shows its state and calls the methods that stand
/// for the user's gestures; the window's logic sets the handlers.
class Control {
public:
    Control(Window& window, std::string_view name) : window_(window), name_(name) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Window& window() const { return window_; }
    const std::string& name() const { return name_; }

    /// Applies what the user is still typing. False when it is refused.
    virtual bool accept_text() { return true; }

    /// Set by the screen; called after every change of what the control shows, so it must be cheap.
    std::function<void()> watcher;

protected:
    friend class Window;
    virtual void on_focus_lost() {}
    virtual void on_window_closed() {}
    void notify() const;

private:
    Window& window_;
    std::string name_;
};

/// What a button shows. A `&` in the text marks its Alt key; a text that has none may have a `key`,
/// spelt as "Alt+O", which its tooltip names.
struct ButtonFace {
    std::string text;
    std::string tooltip = {};
    std::string_view picture = {};
    std::string_view key = {};
};

class Button : public Control {
public:
    Button(Window& window, std::string_view name, ButtonFace face, std::function<void()> clicked)
        : Control(window, name), face_(std::move(face)), clicked_(std::move(clicked)) {}

    const ButtonFace& face() const { return face_; }
    void set_text(std::string_view text);

    /// First accepts the text being typed anywhere in the window; a refused value stops the click.
    Outcome click();

private:
    ButtonFace face_;
    std::function<void()> clicked_;
};

/// Positions count from 0. The thumb moves only by `set`, so it springs back from a refused move.
class Trackbar : public Control {
public:
    Trackbar(Window& window, std::string_view name, std::function<void(int)> moved)
        : Control(window, name), moved_(std::move(moved)) {}

    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void set(int maximum, int position);

    Outcome move_to(int position);

private:
    std::function<void(int)> moved_;
    int maximum_ = -1;
    int position_ = -1;
};

/// In a band, a label is the caption of the control that follows it.
class Label : public Control {
public:
    Label(Window& window, std::string_view name, std::string_view text)
        : Control(window, name), text_(text) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text);

private:
    std::string text_;
};

/// One line of free text that acts at every keystroke.
class TextBox : public Control {
public:
    TextBox(Window& window, std::string_view name, std::function<void()> edited)
        : Control(window, name), edited_(std::move(edited)) {}

    const std::string& text() const { return text_; }
    Outcome type(std::string text);

private:
    std::function<void()> edited_;
    std::string text_;
};

class DropDownList : public Control {
public:
    struct Item {
        std::string_view text;
        std::string_view picture = {};
    };

    DropDownList(Window& window, std::string_view name, std::vector<Item> items)
        : Control(window, name), items_(std::move(items)) {}

    const std::vector<Item>& items() const { return items_; }
    /// Counted from 1; 0 is none, and has no text.
    int selected() const { return selected_; }
    std::string_view text() const;
    void selectitem(int position);

private:
    std::vector<Item> items_;
    int selected_ = 0;
};

/// The radio buttons of a window form one group.
class RadioButton : public Control {
public:
    RadioButton(Window& window, std::string_view name, std::string_view text)
        : Control(window, name), text_(text) {}

    const std::string& text() const { return text_; }
    bool is_checked() const { return checked_; }
    void check();

private:
    std::string text_;
    bool checked_ = false;
};

class DatePicker : public Control {
public:
    DatePicker(Window& window, std::string_view name, DateTime day)
        : Control(window, name), day_(day.date()) {}

    /// Drops the text being typed.
    void set_day(DateTime day);
    /// The day as "yyyy-mm-dd".
    std::string of_getvalue() const { return day_.to_string(); }

    /// A date is typed as in a grid's cell, and applied by `accept_text`.
    void type(std::string text) { typed_ = std::move(text); }
    const std::optional<std::string>& typed_text() const { return typed_; }
    void cancel_text();
    bool accept_text() override;

private:
    DateTime day_;
    std::optional<std::string> typed_;
};

}  // namespace buydesk
