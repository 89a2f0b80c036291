/*
 * Lets the user enter a quantity as whole packs and loose units, and a price by the pack or by the
 * unit. `open` splits the quantity that the caller passes, and `follow` keeps the dependent fields
 * in step with each change. On OK the form itself goes back to the caller's grid through
 * `close_and_answer`.
 */
#include "host/pickers/pack_unit_window.h"

#include "framework/names.h"
#include "host/columns.h"
#include "host/pickers/lookup_window.h"

namespace buydesk {
namespace {

constexpr std::string_view packs = "packs";
constexpr std::string_view loose = "loose";
constexpr std::string_view pack_price = "pack_price";

DataObject entry_form() {
    using enum ColumnType;
    Column amt = shown(col::amt, "金额", amount, 12);
    // The amount follows from these two columns, so `open` and `follow` never set it.
    amt.factors = {col::qty, col::price};
    return {.name = "d_packunit_input",
            .style = DataObject::Style::form,
            .columns = {editable(shown(packs, "整包数", quantity, 12)),
                        editable(shown(loose, "零散数", quantity, 12)),
                        editable(shown(pack_price, "整包价", price, 12)),
                        editable(shown(col::price, "单价", price, 12)), shown(col::qty, "数量", quantity, 12),
                        amt}};
}

// Rounds toward zero, so that the loose rest has the sign of the quantity. With 12 to a pack, 20
// divides to 2 after rounding, but 24 exceeds 20, so the result is 1; -20 gives -1 in the same
// way. `units_per_pack` must not be zero.
Decimal whole_packs(const Decimal& qty, const Decimal& units_per_pack) {
    const Decimal nearest = divide(qty, units_per_pack, 0);
    if (abs(nearest * units_per_pack) <= abs(qty)) return nearest;
    return nearest + (qty.is_negative() ? 1 : -1);
}

}  // namespace

PackUnitWindow::PackUnitWindow(Runtime& runtime, Host& host)
    : Window(runtime, win::w_packunit_input),
      host_(host),
      dw_pack_(add<Grid>("dw_pack", entry_form())),
      st_product_(add<Label>("st_product", "")) {
    title = "按包装录入";
    size = {500, 200};
    dw_pack_.itemchanged = [this](Row entry, std::string_view column, Value& typed) {
        follow(entry, column, typed);
    };
}

void PackUnitWindow::open(const st_parms& parms) {
    const auto product = sqlca().select_one(
        "SELECT name, unit, pack_unit, pack_qty FROM Tproduct WHERE product_id = ?", {parms.stringparm});
    if (!product) throw Refusal("产品不存在！");
    // An empty optional is not greater than 0, so a product with a null or zero `pack_qty` counts
    // as having no pack, and `units_per_pack_` keeps its initial value.
    const bool has_pack = product->number(3) > 0;
    if (has_pack) units_per_pack_ = *product->number(3);
    st_product_.set_text(concat(
        "产品：", parms.stringparm, "  ", product->text(0), "    ",
        has_pack ? concat("1 ", product->text(2), " = ", units_per_pack_.to_string(), " ", product->text(1))
                 : "未设包装，每包按 1 计"));

    // A price that does not parse stays empty, as does the pack price, whereas a missing quantity
    // becomes 0.
    const auto price = Decimal::parse(parms.stringarr[0]);
    const Decimal qty = Decimal::parse(parms.stringarr[1]).value_or(0);
    const Decimal whole = whole_packs(qty, units_per_pack_);
    const Row entry = dw_pack_.append();
    entry.set(packs, whole);
    entry.set(loose, qty - whole * units_per_pack_);
    entry.set(col::qty, qty);
    entry.set(col::price, price);
    if (price) entry.set(pack_price, *price * units_per_pack_);

    default_button = &add_button("cb_ok", {"确定(&O)"}, [this, entry, caller = parms.dw] {
        // Only zero is refused; a negative quantity goes through.
        if (entry.number(col::qty) == 0) throw Refusal("请输入数量！", {&dw_pack_, 0, packs});
        close_and_answer(dw_pack_, caller, event::ue_packuint_input);
    });
    layout = {{.left = {&st_product_}},
              {.left = {&dw_pack_}},
              {.left = {}, .right = {default_button, &add_exit_button()}}};
    set_focus(dw_pack_);
}

void PackUnitWindow::follow(Row entry, std::string_view column, const Value& typed) {
    const auto number = [&](std::string_view name) {
        // The typed value is taken from the argument, because the row may still hold the old one.
        return (name == column ? typed : entry.value(name)).number().value_or(0);
    };
    if (column == col::price) {
        entry.set(pack_price, number(col::price) * units_per_pack_);
    } else if (column == pack_price) {
        // The quotient is rounded to the price digits in the settings, and the pack price stays as
        // typed: 100 for a pack of 12 gives 8.33 at two digits, although 12 times that is 99.96.
        const Decimal price = divide(number(pack_price), units_per_pack_, host_.settings().gi_price_num);
        require_typable(price, ColumnType::price);
        entry.set(col::price, price);
    } else {
        // Reached for `packs` and `loose`, the other editable columns: 3 packs of 12 and 5 loose
        // make 41. The result is tested before it is set, so a refused one does not reach the row.
        const Decimal qty = number(packs) * units_per_pack_ + number(loose);
        require_typable(qty, ColumnType::quantity);
        entry.set(col::qty, qty);
    }
}

}  // namespace buydesk
