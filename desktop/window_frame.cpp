/*
 * Builds the widgets for a runtime window's layout and carries input and state between the two.
 * Keys and presses enter through eventFilter(); perform() runs the resulting gesture and then
 * syncs at once, while changes reported by the watchers are gathered into one queued sync. sync()
 * refreshes the views, then puts Qt's focus where the window has its own; follow_focus() goes the
 * other way after a click or Tab. When the window closes, the frame hides, and it is deleted once
 * no gesture is running.
 */
#include "desktop/window_frame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "desktop/control_view.h"
#include "desktop/qt_text.h"

namespace buydesk {

WindowFrame::WindowFrame(std::shared_ptr<Window> window, const Paper& paper)
    : window_(std::move(window)), paper_(paper) {
    setObjectName(to_qt(window_->name()));
    auto* column = new QVBoxLayout{this};
    column->setSpacing(8);
    for (const Band& band : window_->layout) add_band(*column, band);
    // If no band stretches, spare height goes above the last one: with 3 bands the stretch is
    // inserted at index 2, which pushes the third band to the bottom.
    if (std::ranges::count(window_->layout, 0, &Band::stretch) == std::ssize(window_->layout)) {
        column->insertStretch(column->count() - 1);
    }
    // Qt runs the filter installed last first, so this one sees a press before the filters that
    // views put on their widgets while being built.
    for (QWidget* part : findChildren<QWidget*>()) part->installEventFilter(this);

    if (!window_->focused()) focus_first_field();
    window_->watcher = [this] { on_window_changed(); };
    sync();
    place_on_screen();
}

WindowFrame::~WindowFrame() {
    window_->watcher = nullptr;
    for (const auto& control : window_->controls()) control->watcher = nullptr;
    // The views refer to the controls, so they go while the window is still held.
    qDeleteAll(std::exchange(views_, {}));
}

void WindowFrame::add_band(QBoxLayout& column, const Band& band) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    column.addLayout(row, band.stretch);

    const Label* caption = nullptr;
    const auto add = [&](Control* control) {
        ControlView* view = views_.emplace_back(make_view(*this, *control));
        row->addWidget(view);
        control->watcher = [this] { schedule_sync(); };
        QWidget* field = view->focusProxy();
        // Only a label directly before a field names it, without its colon, since caption is
        // replaced after each control.
        if (caption && field) field->setAccessibleName(to_qt(caption->text()).remove(u'：'));
        caption = dynamic_cast<Label*>(control);
    };
    std::ranges::for_each(band.left, add);
    // This is the index between the left and right groups. If nothing in the row expands sideways,
    // a stretch goes there and moves the right group to the edge.
    const int gap = row->count();
    std::ranges::for_each(band.right, add);
    if (!row->expandingDirections().testFlag(Qt::Horizontal)) row->insertStretch(gap);
}

void WindowFrame::place_on_screen() {
    constexpr QMargins decoration{4, 32, 4, 8};
    const QWidget* opener = QApplication::activeWindow();
    const QRect room = (opener ? opener->screen() : screen())->availableGeometry() - decoration;
    // The size is limited to the free area: of 1366 by 768 the decoration leaves 1358 by 728, so a
    // window 800 high becomes 728.
    const QSize wanted = QSize{window_->size.width, window_->size.height}.expandedTo(minimumSizeHint());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted.boundedTo(room.size()), room));
}

void WindowFrame::focus_first_field() {
    const auto first = std::ranges::find_if(views_, [](ControlView* view) {
        const QWidget* target = view->focus_target();
        return target && target->focusPolicy() != Qt::TabFocus;
    });
    if (first != views_.end()) window_->set_focus((*first)->control());
}

ControlView* WindowFrame::view_of(const QWidget* part) const {
    const auto found = std::ranges::find_if(views_, [&](auto* view) { return view->isAncestorOf(part); });
    return found == views_.end() ? nullptr : *found;
}

void WindowFrame::perform(const std::function<void()>& gesture) {
    ++gestures_running_;
    gesture();
    // The count falls before the window is checked, so that the outermost gesture sees 0 and can
    // let the frame be deleted.
    --gestures_running_;
    if (window_->is_open()) return sync();
    on_window_changed();
}

void WindowFrame::press(Button& button) {
    // Text still being composed in an input method must reach its field before the click is
    // handled.
    QGuiApplication::inputMethod()->commit();
    perform([&] { button.click(); });
}

void WindowFrame::move_focus(Direction direction) {
    if (!step_in_tab_order(direction)) QWidget::focusNextPrevChild(direction == Direction::forward);
    follow_focus();
}

bool WindowFrame::step_in_tab_order(Direction direction) {
    const std::vector<Control*>& order = window_->tab_order;
    const ControlView* here = view_of(focusWidget());
    const auto from = here ? std::ranges::find(order, &here->control()) : order.end();
    if (from == order.end()) return false;
    // In an order of 4 controls, a step forward from index 3 gives 4, which is out of range;
    // move_focus() then falls back to Qt's own chain.
    const auto to = (from - order.begin()) + static_cast<int>(direction);
    if (to < 0 || to >= std::ssize(order)) return false;
    const Control* next = *(order.begin() + to);
    const auto view =
        std::ranges::find_if(views_, [&](ControlView* each) { return &each->control() == next; });
    QWidget* field = view == views_.end() ? nullptr : (*view)->focus_target();
    if (!field) return false;
    field->setFocus(direction == Direction::forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void WindowFrame::move_on() {
    if (window_->default_button) return press(*window_->default_button);
    move_focus(Direction::forward);
}

void WindowFrame::schedule_sync() {
    if (std::exchange(sync_is_due_, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A gesture may have synced in the meantime, which clears the flag, or closed the
            // window; then there is nothing left to do.
            if (sync_is_due_ && window_->is_open()) sync();
        },
        Qt::QueuedConnection);
}

void WindowFrame::sync() {
    setWindowTitle(to_qt(window_->title));
    for (ControlView* view : views_) view->sync();
    for (ControlView* view : views_) {
        QWidget* target = &view->control() == window_->focused() ? view->focus_target() : nullptr;
        if (target && target != focusWidget()) target->setFocus(Qt::TabFocusReason);
    }
    // follow_focus() compares with this to tell a move by the user from one made here.
    settled_focus_ = focusWidget();
    sync_is_due_ = false;
}

void WindowFrame::on_window_changed() {
    if (window_->is_open()) return schedule_sync();
    hide();
    // A gesture that waits in a dialog's event loop still needs its widgets when it comes back.
    if (gestures_running_ == 0) deleteLater();
}

Outcome WindowFrame::follow_focus() {
    QWidget* part = focusWidget();
    ControlView* view = view_of(part);
    Outcome outcome = Outcome::done;
    if (!view || part == settled_focus_) return outcome;
    perform([&] {
        outcome = window_->act([&] {
            view->arrive_at(*part);
            window_->set_focus(view->control());
        });
    });
    return outcome;
}

bool WindowFrame::handle_key(Key key) {
    ControlView* focused = view_of(focusWidget());
    if (focused && focused->handle_key(key)) return true;
    if (key == Qt::Key_Return) {
        move_on();
    } else if (key == Qt::Key_Escape && window_->cancel_button) {
        press(*window_->cancel_button);
    } else if (key == Qt::Key_PageUp && window_->previous_button) {
        press(*window_->previous_button);
    } else if (key == Qt::Key_PageDown && window_->next_button) {
        press(*window_->next_button);
    } else if (key.held == Qt::AltModifier && key.code >= Qt::Key_Space && key.code <= Qt::Key_AsciiTilde) {
        // No button has this Alt key, and a field would take it for the letter and lose its text.
    } else {
        return std::ranges::any_of(views_, [key](ControlView* view) { return view->handle_window_key(key); });
    }
    return true;
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    // Qt has moved its focus by the time that it delivers the press.
    if (event->type() == QEvent::MouseButtonPress) return follow_focus() == Outcome::stopped;
    // A key that the focused widget ignores travels up through its parents, which may carry this
    // filter too; the check keeps it from being handled twice.
    if (event->type() != QEvent::KeyPress || watched != focusWidget()) return false;
    return handle_key(Key{static_cast<QKeyEvent&>(*event)});
}

bool WindowFrame::focusNextPrevChild(bool next) {
    move_focus(next ? Direction::forward : Direction::back);
    return true;
}

void WindowFrame::resizeEvent(QResizeEvent* /*event*/) { window_->resize({width(), height()}); }

void WindowFrame::closeEvent(QCloseEvent* event) {
    // Qt must not close the widget by itself: the runtime window decides, and if it does close,
    // on_window_changed() hides the frame.
    event->ignore();
    perform([this] { window_->close(); });
}

}  // namespace buydesk
