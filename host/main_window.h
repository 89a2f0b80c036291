#pragma once

#include <QMainWindow>

#include "host/menu.h"
#include "host/workstation.h"

namespace buydesk {

/// Opens the other windows, from its menu bar and from a card for each menu. Closing it closes them all.
class MainWindow : public QMainWindow {
public:
    /// `books` names the books for the user.
    MainWindow(Workstation& workstation, std::string_view books);

private:
    void add_menu(const Menu& menu, int number);
    QWidget* make_card(const Menu& menu);
    QWidget* make_overview(const std::vector<Menu>& menus);
    /// Opens `window` from its menu entry or its card, and leaves the keyboard on its card's button.
    void open(const std::string& window);

    void closeEvent(QCloseEvent* event) override;

    Runtime& runtime_;
};

}  // namespace buydesk
