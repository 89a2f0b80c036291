/*
 * Reads the program's arguments into a `CommandLine` and words the help text. `parse` goes through
 * the arguments once, `value_of` finds the field for a flag, and every error leaves through
 * `refuse`, which points to `--help`. The menu serves both the check of `--open` and the list in
 * `usage`, so the two agree.
 */
#include "host/command_line.h"

#include <algorithm>

#include "host/menu.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

[[noreturn]] void refuse(std::string_view reason) {
    throw UsageError(concat(reason, "。用法见 buydesk --help。"));
}

// Returns a reference into `line`, through which `parse` sets the value and sees whether the flag
// was given before.
std::optional<std::string>& value_of(CommandLine& line, std::string_view flag) {
    if (flag == "--database") return line.database;
    if (flag == "--user") return line.user;
    if (flag == "--open") return line.window;
    // A stray argument is not repeated: it may be an address with a password in it.
    refuse(flag.starts_with('-') ? concat("未知的选项 ", flag) : "有多余的参数");
}

bool is_in_menu(std::string_view window) {
    return std::ranges::any_of(main_menu(), [window](const Menu& menu) {
        return std::ranges::count(menu.entries, window, &MenuEntry::window) != 0;
    });
}

}  // namespace

CommandLine CommandLine::parse(std::span<char* const> arguments) {
    CommandLine line;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view argument = *next++;
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on, so a wrong option after `--help` is still refused.
            line.wants_help = true;
            continue;
        }
        // Without an equals sign `find` gives `npos`, and the flag is the whole argument. From
        // `--user=7` come the flag `--user` and, 7 characters in, the value `7`.
        const std::string_view flag = argument.substr(0, argument.find('='));
        std::optional<std::string>& value = value_of(line, flag);
        if (value) refuse(concat("选项 ", flag, " 只能给一次"));
        if (flag != argument) {
            value = argument.substr(flag.size() + 1);
        } else if (next != arguments.end() && !std::string_view{*next}.starts_with("--")) {
            // Reached only if the next argument does not start with two hyphens, so `--user
            // --open` is refused for want of a value. A value that starts that way needs the form
            // with the equals sign.
            value = *next++;
        }
        if (!value || value->empty()) refuse(concat("选项 ", flag, " 缺少取值"));
    }
    if (line.window && !is_in_menu(*line.window)) refuse(concat("没有名为 ", *line.window, " 的窗口"));
    return line;
}

std::string usage() {
    std::string text = R"(用法：buydesk [--database 文件|postgresql://…] [--user 用户] [--open 窗口]

  --database  要打开的账套。新文件或空数据库会建成空账套；不给则打开示例账套。
  --user      文件账套的用户，默认为管理员。在服务器上，用户就是登录的角色。
  --open      启动后打开下列窗口之一。
  --help      显示本说明。

)";
    constexpr std::size_t name_width = 20;
    for (const Menu& menu : main_menu()) {
        for (const MenuEntry& entry : menu.entries) {
            std::string name = entry.window;
            // Pads to 20 bytes and keeps at least one space before the caption: a name of 12 bytes
            // grows to 20, one of 25 to 26.
            name.resize(std::max(name.size() + 1, name_width), ' ');
            text += concat("  ", name, entry.caption, "\n");
        }
    }
    return text;
}

}  // namespace buydesk
