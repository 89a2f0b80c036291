/*
 * Describes the grid of a vendor's agreed prices, with the handlers that fill and check its lines.
 * A product enters a line either by its typed code, which `enter_product` looks up, or from the
 * selection window, whose rows arrive by an event in `take_products`. Neither way lets a product
 * stand in two lines. On saving, `store` checks the lines, gives them the vendor's key and sends
 * the changes to the database.
 */
#include "host/master_data/agreed_prices.h"

#include <utility>

#include "framework/master_data.h"
#include "host/columns.h"
#include "runtime/runtime.h"

namespace buydesk {
namespace {

// Name and unit come from the joined Tproduct and are only shown; Tvendorprice is the table
// written to. The hidden vendor_id is there because it is part of the key.
DataObject price_lines() {
    using enum ColumnType;
    Column product = editable(shown(col::product_id, "产品代码", text, 12));
    product.button_caption = "选择产品";
    return {.name = "d_vendorprice",
            .columns = {product, derived(shown(col::name, "产品名称", text, 26), "name"),
                        derived(shown(col::unit, "单位", text, 5), "unit"),
                        editable(shown(col::price, "协议价", price, 10)),
                        editable(shown("vproduct_id", "供应商货号", text, 16)), hidden(col::vendor_id)},
            .from = "Tvendorprice JOIN Tproduct USING (product_id)",
            .where = "vendor_id = ?",
            .order_by = "product_id",
            .table = "Tvendorprice",
            .key = {col::vendor_id, col::product_id}};
}

// Every refusal comes before the first assignment, so a refused code leaves the line's name and
// unit as they were.
void enter_product(Grid& lines, Row line, Value& typed) {
    const std::string id{trimmed(typed.text())};
    const Products products{lines.window().sqlca(), {&id, 1}};
    const Product* product = products.find(id);
    if (!product) throw Refusal("产品不存在！");
    // `find` gives 0 for no match. The line's own position is let through, so typing the same code
    // again is no duplicate.
    if (const int other = lines.find(col::product_id, id); other != 0 && other != line.position())
        throw Refusal(concat("该产品已在第", std::to_string(other), "行！"));
    // Puts the trimmed code in place of the typed one: " A01 " becomes "A01".
    typed = id;
    line.set(col::name, product->name);
    line.set(col::unit, product->unit);
}

/// The first product goes into the current line if that is blank. One that has a line is passed over.
void take_products(Grid& lines, Grid& picker) {
    std::optional<Row> free_line = lines.current();
    if (free_line && !free_line->text(col::product_id).empty()) free_line.reset();
    for (const Row product : picker.selected_rows()) {
        if (lines.find(col::product_id, product.text(col::product_id)) != 0) continue;
        // `std::exchange` hands out the blank line once and empties the optional, so later
        // products get appended lines. If A, B and C are picked and B already has a line, A fills
        // the blank line and C is appended.
        const Row line = free_line ? *std::exchange(free_line, std::nullopt) : lines.append();
        line.copy(product, {col::product_id, col::name, col::unit});
    }
}

void connect(Grid& lines) {
    lines.ib_allowrightclick = true;
    lines.itemchanged = [&lines](Row line, std::string_view column, Value& typed) {
        if (column == col::product_id) enter_product(lines, line, typed);
    };
    lines.ue_buttonclick = [&lines](std::string_view) {
        lines.window().runtime().open(win::w_base_product_select, {.dw = lines.lend()});
    };
    lines.on(event::ue_mproductselected, [&lines](Picked picked) { take_products(lines, picked.rows); });
}

void store(Grid& lines, const Value& vendor_id) {
    for (const Row line : lines.rows()) {
        if (line.status() == RowStatus::unchanged || line.status() == RowStatus::inserted) continue;
        const auto require = [&](bool holds, std::string_view column, std::string_view refusal) {
            if (!holds) throw Refusal(refusal, {&lines, line.position(), column});
        };
        require(!line.text(col::product_id).empty(), col::product_id, "产品代码不能为空！");
        // An empty price gives an empty optional, which compares less than any number, so this one
        // test refuses both an empty and a negative price. Zero passes.
        require(line.number(col::price) >= 0, col::price, "协议价不能为空或负数！");
        // The key is set only now because the code of a new vendor can still change until the
        // record is saved.
        line.set(col::vendor_id, vendor_id);
    }
    lines.update();
}

}  // namespace

Detail agreed_prices() {
    return {.control = "dw_prices",
            .object = price_lines(),
            .connect = connect,
            .load = [](Grid& lines, const Value& vendor_id) { lines.retrieve({vendor_id}); },
            .store = store};
}

}  // namespace buydesk
