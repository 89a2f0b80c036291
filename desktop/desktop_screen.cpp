#include "desktop/desktop_screen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

#include "desktop/file_types.h"
#include "desktop/progress_box.h"
#include "desktop/qt_text.h"
#include "desktop/save_dialog.h"
#include "desktop/window_frame.h"

namespace buydesk {
namespace {

/// The window that a prompt belongs over. One that has just closed still counts as active for a moment.
QWidget* front_window() {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* front = modal ? modal : QApplication::activeWindow();
    return front && front->isVisible() ? front : nullptr;
}

/// A window opened from another serves it, as a picker does, and so stays in front of it: window managers
/// keep a dialog in front of the window that it belongs to.
void keep_in_front_of(QWidget* opener, QWidget& frame) {
    if (!dynamic_cast<WindowFrame*>(opener)) return;
    frame.setWindowFlags(frame.windowFlags() | Qt::Dialog | Qt::WindowMinMaxButtonsHint);
    frame.winId();  // the native window, which carries the hint
    frame.windowHandle()->setTransientParent(opener->windowHandle());
}

/// The folder that the last file was saved in, kept for the user from one start to the next.
QSettings last_folder() { return QSettings{"buydesk", "buydesk"}; }
constexpr auto save_folder = "save_folder";

QDir folder_to_save_in() {
    const QString last = last_folder().value(save_folder).toString();
    if (!last.isEmpty() && QDir{last}.exists()) return QDir{last};
    const QDir documents{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    return documents.exists() ? documents : QDir::home();
}

int show_box(QMessageBox::Icon icon, std::string_view text, QMessageBox::StandardButtons buttons,
             QMessageBox::StandardButton default_button = QMessageBox::NoButton) {
    QMessageBox box{icon, to_qt(message_title), to_qt(text), buttons, front_window()};
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

}  // namespace

DesktopScreen::DesktopScreen() = default;

DesktopScreen::~DesktopScreen() {
    for (const auto& frame : frames_) delete frame.data();
}

WindowFrame& DesktopScreen::frame_of(const std::shared_ptr<Window>& window) {
    std::erase(frames_, nullptr);
    for (const auto& frame : frames_) {
        if (&frame->shown() == window.get()) return *frame;
    }
    return *frames_.emplace_back(new WindowFrame{window, printer_.paper()});
}

void DesktopScreen::show(const std::shared_ptr<Window>& window) {
    WindowFrame& frame = frame_of(window);
    if (!frame.isVisible()) keep_in_front_of(front_window(), frame);
    frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
    frame.show();
    frame.raise();
    frame.activateWindow();
}

void DesktopScreen::show_modal(const std::shared_ptr<Window>& window) {
    WindowFrame& frame = frame_of(window);
    frame.setWindowFlag(Qt::Dialog);
    frame.setWindowModality(Qt::ApplicationModal);
    show(window);
    QEventLoop loop;
    QObject::connect(&frame, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void DesktopScreen::tell(std::string_view message) {
    show_box(QMessageBox::Information, message, QMessageBox::Ok);
}

Answer DesktopScreen::ask(std::string_view question, Answers answers) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    buttons.setFlag(QMessageBox::Cancel, answers.offers_cancel);
    const auto button_of = [](Answer answer) {
        switch (answer) {
            case Answer::yes: return QMessageBox::Yes;
            case Answer::no: return QMessageBox::No;
            case Answer::cancel: return QMessageBox::Cancel;
        }
        return QMessageBox::NoButton;
    };
    const int pressed = show_box(QMessageBox::Question, question, buttons, button_of(answers.on_enter));
    if (pressed == QMessageBox::Yes) return Answer::yes;
    return pressed == QMessageBox::No || !answers.offers_cancel ? Answer::no : Answer::cancel;
}

std::optional<std::filesystem::path> DesktopScreen::ask_save_path(std::string_view suggested_name) {
    const QString name = to_qt(suggested_name);
    const QString suffix = QFileInfo{name}.suffix();
    FileTypesByName types;
    const QDir folder = folder_to_save_in();
    // Given the folder alone, the dialog looks at no file in it before it has the types.
    SaveDialog dialog{front_window(), "另存为", folder.path(),
                      QString{"%1 文件 (*.%2)"}.arg(suffix.toUpper(), suffix)};
    dialog.setIconProvider(&types);
    dialog.selectFile(folder.filePath(name));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QString file = dialog.selectedFiles().constFirst();
    last_folder().setValue(save_folder, QFileInfo{file}.absolutePath());
    return file.toStdString();
}

void DesktopScreen::show_progress(std::string_view label, std::size_t done, std::size_t total) {
    if (!progress_) progress_ = std::make_unique<ProgressBox>();
    progress_->report(label, done, total);
}

void DesktopScreen::hide_progress() { progress_.reset(); }

void DesktopScreen::set_up_printer() { printer_.set_up(front_window()); }

void DesktopScreen::print(const Printable& content) { printer_.print(content, front_window()); }

void DesktopScreen::print_to_pdf(const Printable& content, const std::filesystem::path& file) {
    printer_.print_to_pdf(content, file);
}

void DesktopScreen::open_page(const std::filesystem::path& page) {
    const QFileInfo file{page};
    if (!file.isFile()) return tell(concat("找不到帮助页面：", page.string()));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) {
        tell(concat("无法启动浏览器，请手工打开：", file.absoluteFilePath().toStdString()));
    }
}

}  // namespace buydesk
