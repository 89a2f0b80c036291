// Started by scripts/bench on a copy of the large company: how the Qt windows feel to a clerk.
// Prints one line a figure, `name value limit`, in milliseconds or megabytes.

#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "desktop/desktop_screen.h"
#include "desktop/look.h"
#include "desktop/qt_text.h"
#include "framework/document_type.h"
#include "host/main_window.h"
#include "storage/database.h"

namespace buydesk {
namespace {

/// Seconds since the process started, as the kernel counts them: what its user waits for, loading
/// the libraries included.
double seconds_alive() {
    std::ifstream stat_file{"/proc/self/stat"};
    std::string stat{std::istreambuf_iterator<char>{stat_file}, {}};
    std::istringstream fields{stat.substr(stat.rfind(')') + 2)};
    std::string field;
    unsigned long long started = 0;
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 22) started = std::stoull(field);
    }
    std::ifstream uptime_file{"/proc/uptime"};
    double uptime = 0;
    uptime_file >> uptime;
    return uptime - static_cast<double>(started) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The most memory that the process has held, in MB.
double peak_megabytes() {
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

/// An open window, by its name.
QWidget& window(std::string_view name) {
    settle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == to_qt(name)) return *widget;
    }
    throw std::runtime_error("no window " + std::string{name});
}

template <typename T = QWidget>
T& find(QWidget& window, std::string_view name) {
    T* found = window.findChild<T*>(to_qt(name));
    if (!found) throw std::runtime_error("no widget " + std::string{name});
    return *found;
}

/// Presses a key, as the window system would, with the focus on `target`.
void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers held = {}) {
    QWidget& top = *target.window();
    if (QApplication::activeWindow() != &top) {
        top.activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != &top && waited.elapsed() < 2'000) settle();
    }
    if (!target.hasFocus()) target.setFocus();
    QTest::keyClick(top.windowHandle(), key, held);
    settle();
}

/// Presses a key in the next modal window, once it waits in front.
void press_in_modal(Qt::Key key, Qt::KeyboardModifiers held) {
    QTimer::singleShot(1, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && QApplication::activeWindow() == modal) return press(*modal, key, held);
        if (modal) modal->activateWindow();
        press_in_modal(key, held);
    });
}

/// The median of `times` gestures, each until the screen is painted.
double median_ms(int times, const std::function<void()>& gesture) {
    std::vector<double> costs;
    for (int time = 0; time < times; ++time) {
        QElapsedTimer clock;
        clock.start();
        gesture();
        settle();
        costs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(costs);
    return costs[costs.size() / 2];
}

/// `limit` 0 is none.
void report(std::string_view name, double value, double limit = 0) {
    std::cout << "desktop." << name << ' ' << std::fixed << std::setprecision(1) << value;
    if (limit != 0) std::cout << ' ' << limit << (value <= limit ? "" : " over");
    std::cout << '\n' << std::flush;
}

int run(const std::string& books) {
    int argument_count = 1;
    char name[] = "buydesk";
    char* arguments[] = {name, nullptr};
    adopt_chinese_system_locale();
    QApplication application{argument_count, arguments};
    std::setlocale(LC_NUMERIC, "C");
    apply_look(application);

    DesktopScreen screen;
    Workstation workstation{open_database(books), screen};
    MainWindow main_window{workstation, books};
    main_window.show();
    settle();
    report("start_ms", seconds_alive() * 1000, 500);
    report("start_mb", peak_megabytes(), 150);
    Runtime& runtime = workstation.runtime();

    // A keystroke in the product picker over all the products.
    const std::string entry{receipt_type.window(WindowKind::entry)};
    runtime.open(entry);
    press(find(window(entry), "dw_detail"), Qt::Key_F3);
    QWidget& picker = window("w_base_product_select");
    auto& filter = find(picker, "sle_filter");
    const std::string typed = "p1234";
    std::size_t next = 0;
    report("picker_keystroke_ms",
           median_ms(21,
                     [&] {
                         if (next == typed.size()) {
                             for (; next > 0; --next) press(filter, Qt::Key_Backspace);
                         }
                         QTest::keyClick(&filter, typed[next++]);
                     }),
           50);
    picker.close();
    press_in_modal(Qt::Key_N, Qt::AltModifier);
    window(entry).close();
    settle();

    // The list of every receipt line, searched and scrolled.
    const std::string list_name{receipt_type.list_window()};
    runtime.open(list_name);
    QWidget& list_window = window(list_name);
    QElapsedTimer clock;
    clock.start();
    press_in_modal(Qt::Key_O, Qt::AltModifier);
    press(find(list_window, "dw_list"), Qt::Key_Q, Qt::AltModifier);
    const auto searched = static_cast<double>(clock.elapsed());
    auto& list = find<QAbstractItemView>(list_window, "dw_list");
    if (list.model()->rowCount() < 1'000'000)
        throw std::runtime_error("the search found " + std::to_string(list.model()->rowCount()) + " lines");
    report("search_1m_ms", searched);
    report("search_1m_mb", peak_megabytes(), 500);
    report("list_scroll_ms", median_ms(21, [&] { press(list, Qt::Key_PageDown); }), 50);
    report("list_drag_ms",
           median_ms(21,
                     [&] {
                         QScrollBar& bar = *list.verticalScrollBar();
                         bar.setValue(bar.value() + bar.maximum() / 25);
                     }),
           50);

    // The next document in the view window, which reads it anew.
    press(list, Qt::Key_Home, Qt::ControlModifier);
    press(list, Qt::Key_Return);
    auto& next_button = find(window(receipt_type.window(WindowKind::view)), "cb_next");
    report("next_document_ms", median_ms(21, [&] { QTest::mouseClick(&next_button, Qt::LeftButton); }), 50);
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace buydesk
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: buydesk_desktop_bench BOOKS\n";
        return EXIT_FAILURE;
    }
    try {
        return buydesk::run(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "buydesk_desktop_bench: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
