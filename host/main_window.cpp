/*
 * Builds the main window: a menu bar, a grid of cards with a button for each menu entry, and a
 * status bar that names the user and the books. The constructor reads the menus once and feeds the
 * same list to the menu bar and to the cards, so both offer the same windows under the same
 * captions. A menu entry and a button both end in `open`, which hands the window's name to the
 * runtime. Closing runs through `closeEvent`, where the runtime has to close the other windows
 * first.
 */
#include "host/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "desktop/look.h"
#include "desktop/qt_text.h"
#include "framework/document_type.h"

namespace buydesk {
namespace {

// Plain text, because Qt would otherwise render a name that looks like markup as rich text. The
// object name is what the style sheet in `make_overview` selects by.
QLabel* plain_label(std::string_view name, std::string_view text) {
    auto* label = new QLabel{to_qt(text)};
    label->setObjectName(to_qt(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The `&` makes the number a mnemonic: a caption "A" with number 2 becomes "A(&2)". Only the first
// digit counts, so 1 to 9 give distinct keys.
QString numbered(std::string_view caption, int number) {
    return QString{"%1(&%2)"}.arg(to_qt(caption)).arg(number);
}

}  // namespace

MainWindow::MainWindow(Workstation& workstation, std::string_view books) : runtime_(workstation.runtime()) {
    setObjectName("w_main");
    setWindowTitle(to_qt(concat("buydesk 采购管理 - ", books)));

    const std::vector<Menu> menus = main_menu();
    for (int number = 0; const Menu& menu : menus) add_menu(menu, ++number);
    menuBar()->addAction("退出(&X)", this, &QWidget::close);
    setCentralWidget(make_overview(menus));

    const Host& host = workstation.host();
    statusBar()->addWidget(
        plain_label("st_user", concat(" 用户：", host.gs_username(), " (", host.gs_userid(), ") ")));
    statusBar()->addWidget(plain_label("st_books", concat(" 账套：", books)));
    resize(900, 480);
}

void MainWindow::add_menu(const Menu& menu, int number) {
    QMenu* list = menuBar()->addMenu(numbered(menu.caption, number));
    // Positions start again at 1 in each menu, since a mnemonic has to be distinct only within the
    // open menu.
    for (int position = 0; const MenuEntry& entry : menu.entries) {
        list->addAction(numbered(entry.caption, ++position), this,
                        [this, window = entry.window] { open(window); });
    }
}

QWidget* MainWindow::make_card(const Menu& menu) {
    auto* card = new QFrame;
    card->setObjectName("card");
    auto* column = new QVBoxLayout{card};
    column->setContentsMargins(14, 12, 14, 14);
    column->addWidget(plain_label("card_title", menu.caption));
    for (const MenuEntry& entry : menu.entries) {
        auto* button = new QPushButton{to_qt(entry.caption)};
        // `open` finds the button again by this name, so it must be exactly the window's name.
        button->setObjectName(to_qt(entry.window));
        button->setAutoDefault(true);  // so that Enter presses it
        // The window's name is captured by value: the menus are a local of the constructor and are
        // gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, window = entry.window] { open(window); });
        column->addWidget(button);
    }
    column->addStretch();
    return card;
}

/// The first row is the road of a purchase, one card for each document type.
QWidget* MainWindow::make_overview(const std::vector<Menu>& menus) {
    constexpr int per_row = std::ssize(document_types);
    auto* overview = new QWidget;
    overview->setStyleSheet(QString{R"(
        #card { background: white; border: 1px solid %1; border-radius: 6px; }
        #card_title, #arrow { color: %2; font-size: 12pt; }
        #card_title { padding-bottom: 4px; }
    )"}
                                .arg(colors::rule.name(), colors::accent.name()));

    auto* places = new QGridLayout{overview};
    places->setContentsMargins(24, 24, 24, 24);
    places->setVerticalSpacing(24);
    for (int index = 0; const Menu& menu : menus) {
        // Cards take the even columns and leave the odd ones to the arrows. With four cards to a
        // row, index 5 lands in row 1, column 2.
        const int column = 2 * (index % per_row);
        places->addWidget(make_card(menu), index / per_row, column);
        places->setColumnStretch(column, 1);
        // Arrows join only the cards of the first row, so index 0 and the later rows get none.
        // Index 2 stands in column 4 and has its arrow in column 3.
        if (index > 0 && index < per_row) places->addWidget(plain_label("arrow", "→"), 0, column - 1);
        ++index;
    }
    // `rowCount()` is the index just past the last row, so an empty row takes up the spare height
    // and the cards keep to the top.
    places->setRowStretch(places->rowCount(), 1);
    return overview;
}

void MainWindow::open(const std::string& window) {
    // When the window is left, Enter opens it again, as after a click on its card.
    if (auto* button = findChild<QPushButton*>(to_qt(window))) button->setFocus();
    runtime_.open(window);
}

// Any outcome but `done` leaves the event ignored, and Qt then keeps the main window open.
void MainWindow::closeEvent(QCloseEvent* event) { event->setAccepted(runtime_.close_all() == Outcome::done); }

}  // namespace buydesk
