/*
 * Describes the kinds of master records as data: their columns, required fields, defaults, rules
 * and details. Nothing here opens a window or writes to the database; the rules and the deletion
 * check only read from it, through the transaction they are handed. `RecordEditor` works from one
 * such description, and it tests the rules in the order in which they stand here, stopping at the
 * first that fails.
 */
#include "host/master_data/record_kind.h"

#include "framework/names.h"
#include "host/columns.h"
#include "host/master_data/agreed_prices.h"
#include "host/master_data/grants.h"
#include "host/rights.h"

namespace buydesk {
namespace {

using enum ColumnType;

Column field(std::string_view name, std::string_view caption, ColumnType type = text, int width = 12) {
    return editable(shown(name, caption, type, width));
}

// The limit of 30 characters is independent of the width, which stays at the 12 that `field` gives
// by default.
Column code_field(std::string_view name, std::string_view caption) {
    Column column = field(name, caption);
    column.max_length = 30;
    return column;
}

Column choice_field(std::string_view name, std::string_view caption, std::vector<Choice> choices) {
    return with_choices(field(name, caption), std::move(choices));
}

/// Only "n" suspends; other modules leave the flag empty.
Column useflag() {
    Column column = choice_field(col::useflag, "状态", {{"y", "正常"}, {"n", "暂停"}});
    // Read in place of the bare column: NULL comes back as "y", so a record without a flag shows
    // as normal and passes the test for required fields.
    column.source = "coalesce(useflag, 'y')";
    return column;
}

/// An empty field is within any bounds.
bool is_within(Row record, std::string_view column, const Decimal& least, const Decimal& most) {
    // Both bounds are included: for 0 to 6, the values 0 and 6 pass and 7 fails. Whether a field
    // may be empty is left to `required`, so an empty valid_day passes while an empty price_num is
    // refused before its rule runs.
    const auto number = record.number(column);
    return !number || (least <= *number && *number <= most);
}

// The useflag default matters because the field is required: a new vendor starts as "y" and needs
// no choice. The agreed prices are stored along with the vendor, under its key.
RecordKind vendors() {
    return {.window = win::w_basew_vendor,
            .title = "供应商资料",
            .noun = "供应商",
            .module = "vendor",
            .table = "Tvendor",
            .columns = {code_field(col::vendor_id, "供应商代码"), field(col::name, "供应商名称", text, 30),
                        field(col::sname, "简称"), field(col::duty_person, "业务员"), useflag()},
            .listed = {col::sname, col::duty_person, col::useflag},
            .required = {col::name, col::useflag},
            .defaults = {{col::useflag, "y"}},
            .details = {agreed_prices()}};
}

/// A line posts by the kind that it was entered with, and stock lies in the batches of its kind: neither
/// may be left under a former kind, nor may a line that is taken back later. Orders and invoices carry no
/// kind: a receipt line takes it from the product, and an invoice line names a batch that is posted already.
bool keeps_costing_in_use(Row product, Transaction& sqlca) {
    // A new product, or one whose costing is unchanged, passes without a query, so ordinary edits
    // of a product in use are not held up.
    if (product.is_new() || product.value(col::aboutprice) == product.stored(col::aboutprice)) return true;
    const Value id = product.value(col::product_id);
    // One row from any of the three tables is enough to refuse. Batches count only while their
    // quantity is not zero, but lines in the other two tables count whatever they hold. The id is
    // passed three times, once for each placeholder.
    return !sqlca.select_one(
        "SELECT 1 FROM Tbatch_stock WHERE product_id = ? AND numeric_cmp(qty, 0) <> 0"
        " UNION ALL SELECT 1 FROM Timport_product WHERE product_id = ?"
        " UNION ALL SELECT 1 FROM Tbimport_product WHERE product_id = ? LIMIT 1",
        {id, id, id});
}

// Price and pack quantity may be left empty, and the defaults in their rules let that pass: an
// empty price counts as 0, which is allowed, and an empty pack quantity as 1. A typed pack
// quantity of 0 is refused.
RecordKind products() {
    return {
        .window = win::w_basew_product,
        .title = "产品资料",
        .noun = "产品",
        .module = "product",
        .table = "Tproduct",
        .columns = {code_field(col::product_id, "产品代码"), field(col::name, "产品名称", text, 26),
                    field(col::unit, "单位", text, 5), field(col::model, "型号"), field(col::specs, "规格"),
                    field(col::productarea, "产地", text, 8), field(col::bprice, "标准进价", price, 10),
                    choice_field(col::aboutprice, "计价方式",
                                 {{std::string{costing::moving_average}, "移动平均"},
                                  {std::string{costing::by_batch}, "个别计价"}}),
                    field(col::valid_day, "保质期(天)", integer), field("pack_unit", "包装单位"),
                    field("pack_qty", "每包数量", quantity), field("lname", "大类"), field("sname", "小类"),
                    useflag()},
        .listed = {col::model, col::specs, col::unit, col::bprice, col::aboutprice, col::useflag},
        .required = {col::name, col::aboutprice, col::useflag},
        .defaults = {{col::aboutprice, costing::moving_average}, {col::useflag, "y"}},
        .rules =
            {
                {col::bprice, [](Row p, Transaction&) { return p.number(col::bprice).value_or(0) >= 0; },
                 "标准进价不能为负数！"},
                {col::aboutprice, keeps_costing_in_use, "该产品有库存或采购单、退货单，不能改变计价方式！"},
                {col::valid_day, [](Row p, Transaction&) { return is_within(p, col::valid_day, 0, 36'500); },
                 "保质期必须在 0 到 36500 天之间！"},
                {"pack_qty", [](Row p, Transaction&) { return p.number("pack_qty").value_or(1) > 0; },
                 "每包数量必须大于零！"},
                {"pack_qty",
                 [](Row p, Transaction&) {
                     // True when both fields are filled or both are empty. A unit of "box" with 12
                     // passes; "box" without a quantity fails.
                     return p.text("pack_unit").empty() == p.text("pack_qty").empty();
                 },
                 "包装单位和每包数量必须同时填写！"},
            },
    };
}

// With nothing in `listed`, the list shows just the code and the name. Depots come under the
// administration module, so its modify right is the one needed to change them.
RecordKind depots() {
    return {.window = w_basew_depot,
            .title = "仓库资料",
            .noun = "仓库",
            .module = administration,
            .table = "Tdepot",
            .columns = {code_field(col::depot_id, "仓库代码"), field(col::name, "仓库名称", text, 30)},
            .required = {col::name},
            .height = 420};
}

constexpr std::string_view last_administrator = "账套中至少要保留一名管理员！";

// The user in question is left out, so the answer tells whether an administrator would remain if
// this one were deleted or lost the role.
bool has_administrator_besides(const Value& userid, Transaction& sqlca) {
    return sqlca.select_one("SELECT 1 FROM Tuser WHERE is_admin = 'y' AND userid <> ? LIMIT 1", {userid})
        .has_value();
}

RecordKind users() {
    const auto leaves_an_administrator = [](Row user, Transaction& sqlca) {
        // The database is asked only when the user is not marked as an administrator. With
        // administrators u1 and u2, u1 can give up the role; after that u2 cannot.
        return user.text("is_admin") == "y" || has_administrator_besides(user.value("userid"), sqlca);
    };
    return {.window = w_basew_user,
            .title = "用户与权限",
            .noun = "用户",
            .module = administration,
            .table = "Tuser",
            .columns = {code_field("userid", "用户代码"), field("username", "姓名"),
                        editable(depot_column("默认仓库")), editable(yes_or_no("is_admin", "管理员"))},
            .listed = {col::depot_id, "is_admin"},
            .required = {"username", "is_admin"},
            .defaults = {{"is_admin", "n"}},
            .rules = {{"is_admin", leaves_an_administrator, last_administrator}},
            .check_deletion =
                [](const Value& userid, Transaction& sqlca) {
                    // Deletion has its own check because the rules run only on saving. If u1 is
                    // the only administrator, u1 cannot be deleted, while a plain user u2 can,
                    // since u1 remains.
                    if (!has_administrator_besides(userid, sqlca)) throw Refusal(last_administrator);
                },
            .details = {granted_rights(), granted_depots()},
            .hint = "管理员拥有全部权限和仓库。使用数据库服务器时，用户代码就是登录名。"};
}

// The table is expected to hold its row already: for a single record the editor offers no button
// to add one, and it does not start a new record when the table is empty.
RecordKind settings() {
    // Shared by both tax rules. The view refers to a string literal, which outlives this function,
    // so the returned rules can keep it.
    constexpr std::string_view bad_rate = "税率必须在 0 到 100 之间！";
    return {
        .window = w_setting,
        .title = "系统设置",
        .noun = "系统设置",
        .module = administration,
        .table = "Tsetting",
        .columns = {hidden("setting_id", integer),
                    choice_field("saleprice", "无协议价时取", {{"0", "标准进价"}, {"1", "最近进价"}}),
                    field("price_num", "单价小数位数", integer),
                    editable(yes_or_no("allow_nill", "允许负库存")),
                    field("zz_tax", "增值税发票税率(%)", quantity),
                    field("pt_tax", "普通发票税率(%)", quantity), field("videopath", "帮助文件夹", text, 90)},
        .required = {"saleprice", "price_num", "allow_nill", "zz_tax", "pt_tax"},
        .rules =
            {
                {"price_num", [](Row s, Transaction&) { return is_within(s, "price_num", 0, 6); },
                 "单价小数位数必须在 0 到 6 之间！"},
                {"zz_tax", [](Row s, Transaction&) { return is_within(s, "zz_tax", 0, 100); }, bad_rate},
                {"pt_tax", [](Row s, Transaction&) { return is_within(s, "pt_tax", 0, 100); }, bad_rate},
            },
        .is_single = true,
        .hint = "帮助文件夹留空，则使用程序自带的帮助。",
        .height = 170,
    };
}

}  // namespace

// Builds the descriptions anew at each call and returns them by value, so a caller can move one
// into an editor without affecting later calls.
std::vector<RecordKind> record_kinds() { return {vendors(), products(), depots(), users(), settings()}; }

}  // namespace buydesk
