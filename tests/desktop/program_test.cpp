#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <fstream>
#include <map>

#include "desktop/qt_text.h"
#include "runtime/text.h"
#include "storage/database.h"
#include "storage/engine.h"
#include "tests/support/own_server.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

struct Exit {
    int code;
    std::string output;
    std::string errors;
};

/// An X server of the test's own, and a user at it.
class Display {
public:
    Display() {
        server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        // It names its display once it takes connections, which on a busy machine can take a while.
        const QDeadlineTimer deadline{60'000};
        while (!server_.canReadLine() && server_.state() != QProcess::NotRunning && !deadline.hasExpired())
            server_.waitForReadyRead(1'000);
        name_ = ":" + QString{server_.readLine()}.trimmed();
        EXPECT_NE(name_, ":") << "Xvfb named no display";
    }
    ~Display() {
        server_.terminate();
        server_.waitForFinished();
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const QString& name() const { return name_; }

    /// The window of that title, other than `former`, once the program shows it; empty if it ends first or
    /// takes a minute. The title is compared here: a search by name would read the legacy one, which follows
    /// the locale.
    QString window(const QString& title, QProcess& program, const QString& former = {}) const {
        const QDeadlineTimer deadline{60'000};
        while (!program.waitForFinished(100) && !deadline.hasExpired()) {
            for (const QString& window : xdotool({"search", "--name", "."}).split(u'\n')) {
                if (window != former && xdotool({"getwindowname", window}) == title) return window;
            }
        }
        return {};
    }
    /// Keys as xdotool names them, with blanks between.
    void press(const QString& window, const QString& keys) const {
        xdotool(QStringList{"windowfocus", "--sync", window, "key"} + keys.split(u' '));
    }

private:
    QString xdotool(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        process.setProcessEnvironment(environment);
        process.start("xdotool", arguments);
        process.waitForFinished();
        return QString{process.readAllStandardOutput()}.trimmed();
    }

    QProcess server_;
    QString name_;
};

/// Runs the real program in a folder that is also its data home.
class Program : public testing::Test {
protected:
    /// On the display named, if any.
    std::unique_ptr<QProcess> start(std::string_view arguments, const char* platform = "offscreen",
                                    const QString& display = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        if (!display.isEmpty()) environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", platform);
        // The program needs no session bus, and libdbus, seeking one through the display, leaks a buffer that
        // the sanitizer reports at the exit.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        environment.insert("XDG_DATA_HOME", folder.path().c_str());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder.path().c_str());
        process->start(fs::read_symlink("/proc/self/exe").replace_filename("buydesk").c_str(),
                       to_qt(arguments).split(u' '));
        return process;
    }
    static Exit finish(QProcess& process) {
        EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    Exit run(std::string_view arguments, const char* platform = "offscreen") const {
        return finish(*start(arguments, platform));
    }

    /// A fingerprint of everything in the folder, by name.
    std::map<fs::path, std::size_t> files() const {
        std::map<fs::path, std::size_t> found;
        for (const auto& entry : fs::recursive_directory_iterator{folder.path()}) {
            QFile file{entry.path()};
            found[entry.path()] = file.open(QFile::ReadOnly) ? qHash(file.readAll()) : 0;
        }
        return found;
    }

    fs::path make_books(std::string_view name, std::initializer_list<std::string_view> changes = {}) const {
        const fs::path file = folder.path() / name;
        Transaction sqlca{open_database(file).connection};
        write(sqlca, changes);
        return file;
    }

    ScratchFolder folder;
};

TEST_F(Program, BadInputGetsOneLineAndChangesNothing) {
    make_books("books.db");
    make_books("newer.db", {"UPDATE Tbuydesk_schema SET version = version + 1"});
    fs::permissions(make_books("locked.db"), fs::perms::owner_read);
    std::ofstream{folder.path() / "letter.txt"} << "This is a letter, and no database at all.\n";
    const auto before = files();

    const struct {
        std::string_view arguments;
        std::string_view reason;
        const char* platform = "offscreen";
    } cases[] = {
        {"--database new.db --frobnicate", "未知的选项 --frobnicate"},
        {"--database --user admin", "--database 缺少取值"},
        {"--database=", "--database 缺少取值"},
        {"--database new.db --open w_nothing", "w_nothing"},
        {"--open w_iorder_delete", "w_iorder_delete"},
        {"--database new.db", "图形显示", "xcb"},
        {"--user nobody", "没有用户 nobody"},
        {"--database new.db --user nobody", "没有用户 nobody"},
        {"--database books.db --user nobody", "没有用户 nobody"},
        {"--database letter.txt", "不是本系统的账套"},
        {"--database newer.db", "更新版本"},
        {"--database locked.db", "只读"},
        {"--database no/folder.db", "no/folder.db"},
        {"--database postgresql://ann:secret@127.0.0.1:1/books", "无法连接数据库服务器"},
        {"postgresql://ann:secret@127.0.0.1:1/books", "多余的参数"},
    };
    for (const auto& [arguments, reason, platform] : cases) {
        SCOPED_TRACE(arguments);
        const Exit exit = run(arguments, platform);
        EXPECT_NE(exit.code, 0);
        EXPECT_THAT(exit.errors, testing::AllOf(HasSubstr(reason), Not(HasSubstr("secret"))));
        EXPECT_EQ(std::ranges::count(exit.errors, '\n'), 1) << exit.errors;
        EXPECT_EQ(files(), before);
    }
}

TEST_F(Program, ASignInThatFailsIsAlsoToldInABoxOnTheDisplay) {
    make_books("books.db");
    const Display display;
    for (const std::string_view arguments : {"--user nobody", "--database books.db --user nobody"}) {
        SCOPED_TRACE(arguments);
        const auto process = start(arguments, "xcb", display.name());
        const QString box = display.window("提示", *process);
        EXPECT_FALSE(box.isEmpty());
        EXPECT_EQ(process->state(), QProcess::Running);
        if (box.isEmpty()) {
            process->kill();
        } else {
            display.press(box, "Return");
        }
        const Exit exit = finish(*process);
        EXPECT_EQ(exit.code, 1);
        EXPECT_THAT(exit.errors, HasSubstr("没有用户 nobody"));
    }
}

TEST_F(Program, ARefusedPasswordIsAskedAgainThreeTimesInAllAndACancelledPromptEndsQuietly) {
    const OwnServer server;
    server.require_passwords();
    Transaction{open_postgresql(server.location(), {})}.select("CREATE ROLE clerk LOGIN PASSWORD 'secret'");
    const Display display;
    const QString wrong = "w r o n g Return";
    const struct {
        QStringList typed;  // at each prompt
        int code;
        std::string_view told;
        bool in_a_box;
    } cases[] = {
        {{"Escape"}, 0, "已取消登录", false},
        {{"Return", wrong, "Escape"}, 0, "已取消登录", false},
        {{wrong, "Return", wrong}, 1, "登录名或密码不正确。如果还没有登录名，请向账套的所有者申请。", true},
    };
    for (const auto& [typed, code, told, in_a_box] : cases) {
        SCOPED_TRACE(typed.join(", ").toStdString());
        const auto process = start(concat("--database ", server.location("clerk")), "xcb", display.name());
        QString prompt;
        for (const QString& keys : typed) {
            prompt = display.window("登录", *process, prompt);
            ASSERT_FALSE(prompt.isEmpty());
            display.press(prompt, keys);
        }
        const QString box = display.window("提示", *process);
        EXPECT_EQ(!box.isEmpty(), in_a_box);
        if (!box.isEmpty()) display.press(box, "Return");
        const Exit exit = finish(*process);
        EXPECT_EQ(exit.code, code) << exit.errors;
        EXPECT_THAT(exit.errors, testing::AllOf(HasSubstr(told), Not(HasSubstr("wrong"))));
    }
}

TEST_F(Program, HelpNeedsNoDisplayAndNamesTheWindows) {
    const Exit exit = run("--help", "xcb");
    EXPECT_EQ(exit.code, 0);
    EXPECT_THAT(exit.output, HasSubstr("w_cinvoice_list"));
}

}  // namespace
}  // namespace buydesk::test
