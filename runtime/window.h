#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls.h"
#include "runtime/grid.h"
#include "runtime/text.h"

namespace buydesk {

class Runtime;

/// What one window passes to another that it opens.
struct st_parms {
    GridLoan dw = {};
    bool booleanparm = false;
    std::string stringparm = {};
    std::array<std::string, 2> stringarr = {};
};

/// One strip of a window's layout: some controls from its left edge on, some up to its right edge.
/// Bands share the spare height in proportion to `stretch`.
struct Band {
    std::vector<Control*> left;
    std::vector<Control*> right = {};
    int stretch = 0;
};

/// In device-independent pixels.
struct Size {
    int width;
    int height;
};

/// A window as a plain object: its controls, how they are arranged, and its logic.
class Window {
public:
    Window(Runtime& runtime, std::string_view name) : runtime_(runtime), name_(name) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Runtime& runtime() const { return runtime_; }
    Transaction& sqlca() const;
    const std::string& name() const { return name_; }

    std::string title;
    /// The window's short name, for menus.
    std::string tag;
    /// The size that it opens with, where the screen has room.
    Size size{760, 480};
    /// From top to bottom, fixed once it is open. A control in no band is hidden.
    std::vector<Band> layout;
    /// Where fields stand in columns across bands, the order in which Tab goes through them.
    std::vector<Control*> tab_order;
    /// The buttons that Esc presses, and Enter where it has no other meaning.
    Button* cancel_button = nullptr;
    Button* default_button = nullptr;
    /// The buttons that PageUp and PageDown press, where the control in use has no need of these keys.
    Button* previous_button = nullptr;
    Button* next_button = nullptr;

    template <std::derived_from<Control> T, typename... Args>
    T& add(std::string_view name, Args&&... args) {
        return static_cast<T&>(
            *controls_.emplace_back(std::make_unique<T>(*this, name, std::forward<Args>(args)...)));
    }
    Button& add_button(std::string_view name, ButtonFace face, std::function<void()> clicked);
    /// Adds the button that closes the window, and makes it the cancel button.
    Button& add_exit_button(std::string_view name = "cb_exit", ButtonFace face = {"退出(&X)", "", "Exit!"});

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find_control(std::string_view name) const;
    /// Asking for a control that is not there is a programming error.
    template <std::derived_from<Control> T>
    T& control(std::string_view name) const {
        auto* found = dynamic_cast<T*>(find_control(name));
        if (!found) throw std::logic_error(concat(name_, " has no such control: ", name));
        return *found;
    }

    Control* focused() const { return focused_; }
    void set_focus(Control& control);

    /// Runs an event handler through `Runtime::attempt`. A closed window handles nothing.
    Outcome handle(const std::function<void()>& handler);
    /// As `handle`, for the user's actions: the text being typed is accepted first, or stops it.
    Outcome act(const std::function<void()>& handler);

    bool is_open() const { return open_; }
    /// Closes the window unless `closequery` refuses.
    Outcome close();
    /// Closes a modal window with the text that its opener gets.
    Outcome close_with(std::string text);
    /// The screen reports each new size here.
    virtual void resize(Size /*size*/) {}

    /// Set by the screen; called when the focus is moved and when the window has closed.
    std::function<void()> watcher;

protected:
    /// Runs before the window is shown. If it throws, the window never appears.
    virtual void open(const st_parms& /*parms*/) {}
    /// Throws `Refusal` to keep the window open.
    virtual void closequery() {}
    /// Another window has closed, and with it the loans of its grids.
    virtual void on_other_window_closed() {}

private:
    friend class Runtime;
    void mark_closed();

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* focused_ = nullptr;
    bool open_ = true;
    std::optional<std::string> returned_text_;
};

/// The host's record of a window whose size it looks after.
struct st_window {
    std::string name;
};

/// The host's part in arranging windows.
class WindowKeeper {
public:
    virtual ~WindowKeeper() = default;
    virtual st_window gf_openwindow(Window& window) = 0;
    virtual void gf_resizewindow(const st_window& record, Window& window, Size size) = 0;
};

/// A window that registers with the host when it opens and reports its sizes.
class KeptWindow : public Window {
public:
    KeptWindow(Runtime& runtime, std::string_view name, WindowKeeper& keeper)
        : Window(runtime, name), keeper_(keeper) {}

    void resize(Size new_size) override { keeper_.gf_resizewindow(it_window_, *this, new_size); }

protected:
    void open(const st_parms& /*parms*/) override { it_window_ = keeper_.gf_openwindow(*this); }

private:
    WindowKeeper& keeper_;
    st_window it_window_;
};

}  // namespace buydesk
