#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace buydesk {

struct MenuEntry {
    std::string caption;
    std::string window;
    /// The right that opening the window needs, by whatever road; none where `module` is empty.
    std::string_view module = {};
    std::string_view action = {};
};

struct Menu {
    std::string caption;
    std::vector<MenuEntry> entries;
};

/// The windows that the user opens by name.
std::vector<Menu> main_menu();

}  // namespace buydesk
