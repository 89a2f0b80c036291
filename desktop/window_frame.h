#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "desktop/key.h"
#include "runtime/window.h"

class QBoxLayout;

namespace buydesk {

class ControlView;
struct Paper;

/// The desktop window of a runtime window. It deletes itself once that has closed.
///
/// Qt's focus follows the window's, and losing it means nothing: a text is accepted only by a key or
/// a click. So a message box or another window that comes up leaves an edit just as it is.
class WindowFrame : public QWidget {
public:
    WindowFrame(std::shared_ptr<Window> window, const Paper& paper);
    ~WindowFrame() override;
    WindowFrame(const WindowFrame&) = delete;
    WindowFrame& operator=(const WindowFrame&) = delete;

    Window& shown() const { return *window_; }
    /// What previews are laid out for.
    const Paper& paper() const { return paper_; }

    /// Runs what the user did and shows the result at once, so that the next key finds the right widget.
    void perform(const std::function<void()>& gesture);
    void press(Button& button);
    /// What Tab and Shift+Tab do.
    void move_focus(Direction direction);
    /// What Enter does where it has no other meaning: the default button, or else the next control.
    void move_on();

private:
    void add_band(QBoxLayout& column, const Band& band);
    void place_on_screen();
    /// Tab within the window's own order of fields, where it has one. False where that does not lead on.
    bool step_in_tab_order(Direction direction);
    void focus_first_field();
    ControlView* view_of(const QWidget* part) const;

    void schedule_sync();
    void sync();
    void on_window_changed();

    /// Tells the window where a click or Tab has put Qt's focus. A refused text brings it back.
    Outcome follow_focus();
    bool handle_key(Key key);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    std::shared_ptr<Window> window_;
    const Paper& paper_;
    std::vector<ControlView*> views_;
    /// Where the last sync left Qt's focus.
    QPointer<QWidget> settled_focus_;
    bool sync_is_due_ = false;
    int gestures_running_ = 0;
};

}  // namespace buydesk
