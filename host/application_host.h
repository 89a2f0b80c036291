/*
 * Binds the host functions to one signed-in user and one runtime. The constructor fixes the user,
 * the permissions and the books file, so another user needs another host. Rights and logs go by
 * the user's id. The remembered window sizes are the one member that the functions of the class
 * change themselves.
 */
#pragma once

#include <filesystem>
#include <map>

#include "framework/host.h"
#include "host/rights.h"
#include "runtime/runtime.h"

namespace buydesk {

struct User {
    std::string id;
    std::string name;
};

/// The host functions, for one signed-in user.
class ApplicationHost final : public Host {
public:
    /// `books_file` is the file that holds the books, if they are in one.
    ApplicationHost(Runtime& runtime, User user, std::optional<std::filesystem::path> books_file)
        : runtime_(runtime),
          user_(std::move(user)),
          permissions_(runtime.sqlca(), user_.id),
          books_file_(std::move(books_file)) {}

    const Permissions& permissions() const { return permissions_; }
    const std::optional<std::filesystem::path>& books_file() const { return books_file_; }

    // This reference and the one to the name point into the host and are valid as long as it
    // lives.
    const std::string& gs_userid() const override { return user_.id; }
    const std::string& gs_username() const override { return user_.name; }
    Settings settings_with(std::span<const Request> others) override;
    DateTime gd_get_today() override { return DateTime::now(); }

    bool gf_check_userright(std::string_view module, std::string_view action) override;
    // Special rights are ordinary rights under the module `special_module`, so a refusal is told
    // to the user in the same way.
    bool gf_check_userspright(std::string_view right) override {
        return gf_check_userright(special_module, right);
    }
    bool gf_check_depot(std::string_view depot_id) override;
    // Here 0 means yes: an administrator gets 0, everyone else 1. Used as a plain condition, it
    // would read the wrong way round.
    int gf_is_superuser() override { return permissions_.is_administrator() ? 0 : 1; }

    std::string get_table_id(std::string_view prefix) override;
    std::vector<std::string> getbatchno(std::span<const std::string> product_ids) override;

    void gf_write_operlog(std::string_view module, std::string_view action, std::string_view id,
                          const Value& amount, std::string_view remark) override;
    void gf_write_sqlerrlog(const DatabaseError& error) override;

    void ue_query(Grid& grid) override;
    void of_sort(Grid& grid) override;
    void of_saveas(Grid& grid) override;
    void gf_getdistinct(Grid& rows, Grid& distinct, std::string_view id_column) override;

    bool gf_find_str(std::string_view text, std::string_view part) const override;
    std::string gf_del_str(std::string_view list, std::string_view item) const override;

    /// A window opens again in the size that the user last gave it.
    st_window gf_openwindow(Window& window) override;
    void gf_resizewindow(const st_window& record, Window& window, Size size) override;

private:
    // Not owned; the runtime has to outlive the host.
    Runtime& runtime_;
    User user_;
    // Has to stay below `user_`: members are initialised in the order of their declaration, and
    // this one is built from `user_.id`, after the parameter has been moved from.
    Permissions permissions_;
    std::optional<std::filesystem::path> books_file_;
    // Keyed by window name, with the last size given to each. The sizes go when the host does.
    std::map<std::string, Size> window_sizes_;
};

}  // namespace buydesk
