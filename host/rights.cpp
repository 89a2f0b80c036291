/*
 * Lists the rights that can be granted and answers what one user may do. The list pairs each
 * document type with the actions and adds the rights outside documents, while the checks are
 * single queries whose finding a row means yes. An unknown user matches no row and is therefore
 * refused everything.
 */
#include "host/rights.h"

#include "framework/document_type.h"
#include "framework/names.h"
#include "runtime/text.h"

namespace buydesk {

std::vector<Right> all_rights() {
    constexpr std::pair<std::string_view, std::string_view> actions[] = {
        {right::look, "查询"},      {right::input, "录入"}, {right::modify, "修改"}, {right::audit, "审核"},
        {right::unaudit, "反审核"}, {right::erase, "删除"}, {right::print, "打印"},
    };
    std::vector<Right> rights;
    for (const DocumentType* type : document_types) {
        for (const auto& [action, verb] : actions) {
            // A printable type yields seven rights, another one six, as printing is left out.
            if (action != right::print || type->is_printable)
                rights.push_back({type->word, action, concat(type->noun, verb)});
        }
    }
    rights.insert(rights.end(), {
                                    {"pay", right::input, "付款录入"},
                                    {"vendor", right::look, "供应商资料查看"},
                                    {"vendor", right::modify, "供应商资料修改"},
                                    {"product", right::look, "产品资料查看"},
                                    {"product", right::modify, "产品资料修改"},
                                    {special_module, right::vendorprice, "查看供应商历史价格"},
                                    {special_module, right::showqty, "查看产品库存"},
                                });
    return rights;
}

bool Permissions::is_administrator() const {
    return sqlca_.select_one("SELECT 1 FROM Tuser WHERE userid = ? AND is_admin = 'y'", {userid_})
        .has_value();
}

// One query covers both ways to a right: an administrator passes without any row in `Tuser_right`,
// even for a module that `all_rights` does not list, while others need the exact pair of module
// and action.
bool Permissions::has_right(std::string_view module, std::string_view action) const {
    constexpr std::string_view sql =
        "SELECT 1 FROM Tuser u WHERE u.userid = ? AND (u.is_admin = 'y' OR EXISTS"
        " (SELECT 1 FROM Tuser_right r WHERE r.userid = u.userid AND r.module = ? AND r.action = ?))";
    return sqlca_.select_one(sql, {userid_, module, action}).has_value();
}

// The depot itself must be in `Tdepot`, so even an administrator gets no for an id that does not
// exist.
bool Permissions::may_use_depot(std::string_view depot_id) const {
    constexpr std::string_view sql =
        "SELECT 1 FROM Tuser u, Tdepot d WHERE u.userid = ? AND d.depot_id = ? AND (u.is_admin = 'y' OR "
        "EXISTS"
        " (SELECT 1 FROM Tuser_depot p WHERE p.userid = u.userid AND p.depot_id = d.depot_id))";
    return sqlca_.select_one(sql, {userid_, depot_id}).has_value();
}

}  // namespace buydesk
