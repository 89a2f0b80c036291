#pragma once

#include <QWidget>

#include "desktop/key.h"
#include "runtime/controls.h"

namespace buydesk {

class WindowFrame;

/// Shows one control and keeps no state of the control's own: what the user does goes to the control
/// through `WindowFrame::perform`, and comes back through `sync`.
class ControlView : public QWidget {
public:
    ControlView(WindowFrame& frame, Control& control);

    WindowFrame& frame() const { return frame_; }
    Control& control() const { return control_; }

    /// Shows the control as it is now. It also runs while a handler waits, so it must start none.
    virtual void sync() = 0;
    /// The widget that has the keyboard while the control has the focus.
    virtual QWidget* focus_target() { return focusProxy(); }
    /// The user has clicked or tabbed into `part`, and the text typed before has been accepted.
    virtual void arrive_at(QWidget& /*part*/) {}

    /// A key pressed while the control has the focus. True uses it up.
    virtual bool handle_key(Key /*key*/) { return false; }
    /// A key that the focused control had no use for.
    virtual bool handle_window_key(Key /*key*/) { return false; }

protected:
    /// Fills the view with `widget`, which takes the control's name and its focus.
    template <std::derived_from<QWidget> T>
    T& hold(T* widget) {
        adopt(*widget);
        return *widget;
    }

private:
    void adopt(QWidget& widget);

    WindowFrame& frame_;
    Control& control_;
};

/// The view for whatever kind of control this is. The frame owns it.
ControlView* make_view(WindowFrame& frame, Control& control);

}  // namespace buydesk
