/*
 * Plays a user of the desktop application by sending synthetic key, mouse and input method events
 * into the window in front. The event filter puts newly shown top-level windows on stack_, and
 * settle() drops the closed ones and activates the last, so front() and what is built on it look
 * up the newest window afresh. A modal window holds up its caller in a nested event loop; attend()
 * is therefore queued into that loop, where it spends answers and in_dialogs and gathers
 * messages_. Whatever is left in these three at destruction fails the test.
 */
#include "tests/desktop/typist.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <utility>

#include "desktop/look.h"
#include "desktop/progress_box.h"
#include "desktop/sheet.h"

namespace buydesk::test {
namespace {

QModelIndex index_of(const Sheet& sheet, int row, std::string_view column) {
    // Tests count rows from 1 and the model from 0, so row 0 becomes -1, an invalid index, and
    // throws instead of reading as an empty cell.
    const QModelIndex index = sheet.cells().index(row - 1, sheet.cells().section_of(column));
    if (!index.isValid()) throw std::logic_error("no such cell: " + std::string{column});
    return index;
}

}  // namespace

Typist::Typist() {
    // QApplication picks its platform while it is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    adopt_chinese_system_locale();
    // QApplication keeps referring to the count and the argument array, so both are members
    // declared ahead of application_ and outlive it.
    application_ = std::make_unique<QApplication>(argument_count_, arguments_.data());
    apply_look(*application_);
    application_->installEventFilter(this);
}

Typist::~Typist() {
    EXPECT_EQ(messages_, Texts{}) << "messages that the test did not expect";
    EXPECT_TRUE(answers.empty() && in_dialogs.empty()) << "a question or a dialog did not come";
}

void Typist::press(std::string_view keys) {
    for (const QString& name : to_qt(keys).split(u' ')) {
        const QKeyCombination key = QKeySequence{name}[0];
        // front() is asked again for each key, as the key before may have opened or closed a
        // window.
        QTest::keyClick(front().windowHandle(), key.key(), key.keyboardModifiers());
    }
}

void Typist::type(std::string_view ascii) {
    for (const char character : ascii) QTest::keyClick(front().windowHandle(), character);
}

void Typist::compose(std::string_view text, bool commit) {
    QWidget* target = front().focusWidget();
    QInputMethodQueryEvent query{Qt::ImEnabled};
    QApplication::sendEvent(target, &query);
    // A failed assertion leaves compose() here, so a widget that refuses input methods gets no
    // text at all.
    ASSERT_TRUE(query.value(Qt::ImEnabled).toBool()) << focus() << " takes no input method";
    QInputMethodEvent composing{to_qt(text), {}};
    QApplication::sendEvent(target, &composing);
    if (!commit) return;
    // This event carries no composition text, so it ends the composition while it commits the same
    // text.
    QInputMethodEvent committing;
    committing.setCommitString(to_qt(text));
    QApplication::sendEvent(target, &committing);
}

void Typist::tab_to(std::string_view name) {
    for (int presses = 0; focus() != name; ++presses) {
        if (presses == 100) throw std::logic_error("Tab does not reach " + std::string{name});
        press("Tab");
    }
}

void Typist::click(std::string_view name, Qt::MouseButton button) {
    const QWidget& target = find(name);
    QTest::mouseClick(front().windowHandle(), button, {}, target.mapTo(&front(), target.rect().center()));
}

void Typist::click_cell(std::string_view table, int row, std::string_view column,
                        Qt::KeyboardModifiers held) {
    QTest::mouseClick(front().windowHandle(), Qt::LeftButton, held, place_of(table, row, column));
}

void Typist::double_click_cell(std::string_view table, int row, std::string_view column) {
    QTest::mouseDClick(front().windowHandle(), Qt::LeftButton, {}, place_of(table, row, column));
}

QPoint Typist::place_of(std::string_view table, int row, std::string_view column) {
    auto& sheet = dynamic_cast<Sheet&>(find(table));
    const QModelIndex index = index_of(sheet, row, column);
    // Scrolling comes first, because visualRect() depends on the scroll position and a cell out of
    // view could not be clicked.
    sheet.scrollTo(index);
    return sheet.viewport()->mapTo(&front(), sheet.visualRect(index).center());
}

QWidget& Typist::front() {
    QWidget* window = settle();
    if (!window) throw std::logic_error("no window is open");
    return *window;
}

std::string Typist::front_name() { return settle() ? front().objectName().toStdString() : ""; }

std::string Typist::focus() {
    const QWidget* focused = front().focusWidget();
    return focused ? focused->objectName().toStdString() : "";
}

std::string Typist::field(std::string_view name) {
    QWidget& widget = find(name);
    const auto* list = qobject_cast<QComboBox*>(&widget);
    return (list ? list->currentText() : widget.property("text").toString()).toStdString();
}

std::string Typist::cell(std::string_view table, int row, std::string_view column) {
    return index_of(dynamic_cast<Sheet&>(find(table)), row, column).data().toString().toStdString();
}

Texts Typist::take_messages() { return std::exchange(messages_, {}); }

QWidget* Typist::settle() {
    QApplication::processEvents();
    // processEvents() may leave deleteLater() pending; delivering it here turns the QPointers of
    // dead windows null before the stack is pruned.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::erase_if(stack_, [](const auto& window) { return !window || !window->isVisible(); });
    if (stack_.empty()) return nullptr;
    QWidget* window = stack_.back();
    if (window->windowType() != Qt::Popup && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
    return window;
}

bool Typist::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !window || !window->isWindow()) return false;
    // Tooltips and progress boxes stay off the stack, or they would take the keys meant for the
    // window beneath.
    if (window->windowType() == Qt::ToolTip || dynamic_cast<ProgressBox*>(window)) return false;
    stack_.emplace_back(window);
    if (window->isModal())
        QMetaObject::invokeMethod(
            this, [this, window] { attend(*window); }, Qt::QueuedConnection);
    return false;
}

void Typist::attend(QWidget& modal) {
    // The keys or the work below may delete the window, which a plain reference would not notice.
    const QPointer<QWidget> waiting{&modal};
    if (const auto* box = qobject_cast<QMessageBox*>(&modal)) {
        // Qt's own questions, as a file dialog's, bear the title of the dialog that asks them.
        const auto* dialog = qobject_cast<QFileDialog*>(box->parentWidget());
        EXPECT_EQ(box->windowTitle(), dialog ? dialog->windowTitle() : "提示");
        messages_.push_back(box->text().toStdString());
        if (box->buttons().size() == 1) return press("Return");
        if (!answers.empty()) {
            // Copied and removed before the keys are pressed, since they may open another question
            // that takes the next answer.
            const std::string keys = answers.front();
            answers.pop_front();
            return press(keys);
        }
    } else if (!in_dialogs.empty()) {
        const auto work = in_dialogs.front();
        in_dialogs.pop_front();
        work();
    }
    if (!waiting || !waiting->isVisible()) return;
    ADD_FAILURE() << "left open: " << waiting->objectName().toStdString()
                  << testing::PrintToString(messages_);
    // Closing the window ends its nested loop, so the test goes on to report instead of hanging.
    waiting->close();
}

}  // namespace buydesk::test
