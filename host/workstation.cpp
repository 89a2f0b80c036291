/*
 * Signs a user in on an open database and then registers the data objects and windows. The
 * connection, the runtime and the host are built in that order, each using the ones before it, and
 * a failed sign-in ends construction before anything is defined.
 */
#include "host/workstation.h"

#include "graphs/salechart.h"
#include "host/document_objects.h"
#include "host/graph_objects.h"
#include "host/host_windows.h"
#include "host/menu.h"
#include "host/print_windows.h"
#include "library/purchasing.h"

namespace buydesk {
namespace {

User sign_in(Transaction& sqlca, const std::optional<std::string>& login,
             const std::optional<std::string>& asked_for) {
    // Naming the logged-in role itself is accepted; only a different name is refused.
    if (login && asked_for && login != asked_for) {
        throw CannotOpen("在数据库服务器上，用户就是登录的角色，不能另行指定。");
    }
    const std::optional<std::string>& userid = login ? login : asked_for;
    try {
        const auto user =
            userid
                ? sqlca.select_one("SELECT userid, username FROM Tuser WHERE userid = ?", {userid})
                : sqlca.select_one(
                      "SELECT userid, username FROM Tuser WHERE is_admin = 'y' ORDER BY userid <> ?, userid",
                      {default_administrator});
        if (!user) throw CannotOpen(concat("本账套中没有用户 ", userid.value_or("管理员"), "。"));
        return {user->text(0), user->text(1)};
    } catch (const DatabaseError& error) {
        throw CannotOpen(error);
    }
}

}  // namespace

Workstation::Workstation(Database database, Screen& screen, const std::optional<std::string>& userid)
    : sqlca_(std::move(database.connection)),
      runtime_(sqlca_, screen),
      host_(runtime_, sign_in(sqlca_, database.login, userid), std::move(database.file)) {
    // Holds `this`, which stays valid because a `Workstation` can be neither copied nor moved.
    runtime_.may_open = [this](std::string_view window) { return may_open(window); };
    define_document_objects(runtime_);
    define_host_windows(runtime_, host_);
    define_purchasing_windows(runtime_, host_);
    define_graph_objects(runtime_);
    graphs::define_windows(runtime_, host_);
    define_print_windows(runtime_, host_.books_file());
}

bool Workstation::may_open(std::string_view window) {
    for (const Menu& menu : main_menu()) {
        for (const MenuEntry& entry : menu.entries) {
            // The first menu entry that opens the window and names a module decides. A window
            // without such an entry is allowed here.
            if (entry.window == window && !entry.module.empty())
                return host_.gf_check_userright(entry.module, entry.action);
        }
    }
    return true;
}

}  // namespace buydesk
