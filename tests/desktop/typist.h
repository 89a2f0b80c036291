#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>

#include "desktop/qt_text.h"
#include "tests/support/scripted_screen.h"

namespace buydesk::test {

/// Somebody at the keyboard and mouse of a Qt application without a display. Like a window manager,
/// it keeps the window that was shown last in front.
class Typist : public QObject {
public:
    Typist();
    ~Typist() override;
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    /// Keys as Qt writes them, with blanks between: "Alt+S Return".
    void press(std::string_view keys);
    void type(std::string_view ascii);
    /// Types through an input method, which commits the text or leaves it in composition.
    void compose(std::string_view text, bool commit = true);
    /// Presses Tab until the focus is on the widget of that name.
    void tab_to(std::string_view name);

    void click(std::string_view name, Qt::MouseButton button = Qt::LeftButton);
    /// Rows are numbered from 1.
    void click_cell(std::string_view table, int row, std::string_view column,
                    Qt::KeyboardModifiers held = {});
    void double_click_cell(std::string_view table, int row, std::string_view column);

    QWidget& front();
    /// The name of the window in front; empty when none is left.
    std::string front_name();
    /// The name of the widget that has the keyboard.
    std::string focus();
    /// What a field, or a cell of a table, shows.
    std::string field(std::string_view name);
    std::string cell(std::string_view table, int row, std::string_view column);

    template <typename T = QWidget>
    T& find(std::string_view name) {
        T* found = front().findChild<T*>(to_qt(name));
        if (!found) throw std::logic_error("no widget " + std::string{name} + " in " + front_name());
        return *found;
    }

    /// The texts of the message boxes since the last call.
    Texts take_messages();
    /// The keys for the next questions. A question that finds none fails the test.
    std::deque<std::string> answers;
    /// What to do in the next modal windows; each has to close its window.
    std::deque<std::function<void()>> in_dialogs;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void attend(QWidget& modal);
    /// Lets Qt catch up, and activates the window in front. Null when there is none.
    QWidget* settle();
    QPoint place_of(std::string_view table, int row, std::string_view column);

    std::string program_ = "test";
    std::array<char*, 2> arguments_{program_.data(), nullptr};
    int argument_count_ = 1;
    std::unique_ptr<QApplication> application_;
    std::vector<QPointer<QWidget>> stack_;
    Texts messages_;
};

}  // namespace buydesk::test
