#include <QApplication>
#include <QInputDialog>
#include <QStandardPaths>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iostream>

#include "desktop/desktop_screen.h"
#include "desktop/look.h"
#include "desktop/qt_text.h"
#include "host/command_line.h"
#include "host/main_window.h"
#include "host/sample_company.h"
#include "host/sample_records.h"

namespace buydesk {
namespace {

namespace fs = std::filesystem;

constexpr int exit_bad_usage = 2;

void complain(std::string_view message) { std::cerr << "buydesk: " << message << '\n'; }

/// Without a display Qt explains its plug-ins at length and dumps core. One line says it better.
void exit_without_display(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*text*/) {
    if (type != QtFatalMsg) return;
    complain("无法连接图形显示。请在桌面环境中运行，或检查 DISPLAY 的设置。");
    std::_Exit(EXIT_FAILURE);
}

std::optional<std::string> ask_password(const PasswordPrompt& prompt) {
    const std::string label =
        prompt.refusal.empty() ? concat("请输入登录名 ", prompt.login, " 的密码：")
                               : concat(prompt.refusal, "\n\n请重新输入登录名 ", prompt.login, " 的密码：");
    bool given = false;
    const QString password =
        QInputDialog::getText(nullptr, "登录", to_qt(label), QLineEdit::Password, {}, &given);
    return given ? std::optional{password.toStdString()} : std::nullopt;
}

fs::path sample_file() {
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return fs::path{data_home.toStdString()} / "buydesk/sample.db";
}

/// No file is made for somebody who would then be turned away from it.
void require_user_if_new(const fs::path& file, const std::optional<std::string>& user,
                         std::initializer_list<std::string_view> first_users) {
    std::error_code unreadable;
    if (!user || std::ranges::count(first_users, *user) != 0) return;
    if (fs::exists(file, unreadable) && !fs::is_empty(file, unreadable)) return;
    throw CannotOpen(concat("账套尚未建立，其中没有用户 ", *user, "。"));
}

Database open_books(const CommandLine& line) {
    if (!line.database) {
        require_user_if_new(sample_file(), line.user, {default_administrator, sample_clerk});
        ensure_sample_company(sample_file());
        return open_database(sample_file());
    }
    if (is_server_address(*line.database)) {
        return open_database(*line.database, {.ask_password = ask_password, .create = !line.user});
    }
    require_user_if_new(*line.database, line.user, {default_administrator});
    return open_database(*line.database);
}

std::string name_of_books(const CommandLine& line, Transaction& sqlca) {
    if (!line.database) return "示例账套（数据均为虚构）";
    if (!is_server_address(*line.database)) return fs::absolute(*line.database).lexically_normal();
    // Not the address, which may hold a password.
    return concat(sqlca.select_one("SELECT current_database()")->text(0), "（服务器）");
}

int run(const CommandLine& line, char** program_name) {
    int argument_count = 1;  // Qt gets none of the flags
    qInstallMessageHandler(exit_without_display);
    adopt_chinese_system_locale();
    QApplication application{argument_count, program_name};
    // Qt adopts the user's locale, whose decimal comma would spoil an exported spreadsheet.
    std::setlocale(LC_NUMERIC, "C");
    apply_look(application);
    qInstallMessageHandler(nullptr);

    DesktopScreen screen;
    std::optional<Workstation> opened;
    try {
        opened.emplace(open_books(line), screen, line.user);
    } catch (const SignInCancelled& cancelled) {
        // The clerk's own choice: no box to dismiss, and no failure for whoever started the program.
        complain(cancelled.what());
        return EXIT_SUCCESS;
    } catch (const CannotOpen& error) {
        complain(error.what());
        // Whoever started the program from a desktop's menu has no terminal to read. The offscreen platform
        // has no screen at all.
        if (QGuiApplication::platformName() != "offscreen") screen.tell(error.what());
        return EXIT_FAILURE;
    }
    Workstation& workstation = *opened;
    MainWindow main_window{workstation, name_of_books(line, workstation.sqlca())};
    main_window.show();
    if (line.window) {
        QMetaObject::invokeMethod(
            &main_window, [&] { workstation.runtime().open(*line.window); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}

}  // namespace
}  // namespace buydesk

int main(int argc, char** argv) {
    using namespace buydesk;
    try {
        const CommandLine line = CommandLine::parse({argv + 1, argv + argc});
        if (!line.wants_help) return run(line, argv);
        std::cout << usage();
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        complain(error.what());
        return exit_bad_usage;
    } catch (const std::exception& error) {
        complain(error.what());
        return EXIT_FAILURE;
    }
}
