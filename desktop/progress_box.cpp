/*
 * Shows a label and a bar for work that runs on the GUI thread, and lets Qt repaint from within
 * each report.
 */
#include "desktop/progress_box.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "desktop/qt_text.h"
#include "runtime/screen.h"

namespace buydesk {

ProgressBox::ProgressBox() : QWidget(nullptr, Qt::Dialog), label_(*new QLabel), bar_(*new QProgressBar) {
    setWindowTitle(to_qt(message_title));
    setWindowModality(Qt::ApplicationModal);
    label_.setTextFormat(Qt::PlainText);
    bar_.setMinimumWidth(300);
    auto* column = new QVBoxLayout{this};
    column->setContentsMargins(20, 16, 20, 20);
    column->addWidget(&label_);
    column->addWidget(&bar_);
}

void ProgressBox::report(std::string_view label, std::size_t done, std::size_t total) {
    constexpr int percent = 100;
    label_.setText(done == 0 ? to_qt(label) : QString{"%1 %L2"}.arg(to_qt(label)).arg(done));
    // A maximum of 0 makes Qt show a busy bar without a percentage. Otherwise 30 done of 120 gives
    // 25.
    bar_.setMaximum(total == 0 ? 0 : percent);
    if (total != 0) bar_.setValue(static_cast<int>(done * percent / total));
    show();
    // The work keeps the event loop from running, so the box is painted here. Keys and clicks stay
    // queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressBox::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace buydesk
