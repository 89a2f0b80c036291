/*
 * Sets up new headers and lines, checks what was entered and wraps stock movement for documents
 * whose goods pass through a depot. The header's depot ties these steps together: it is preset
 * from the user's own row, has to pass `checkmaster`, and then tells `move_stock` which rows to
 * read. Derived documents supply the movement itself as a callback.
 */
#include "receipts/stock_document.h"

namespace buydesk {

void StockDocument::fill_new_header(Row header) {
    const auto user = sqlca().select_one("SELECT depot_id FROM Tuser WHERE userid = ?", {host.gs_userid()});
    // A user without a row leaves the depot unset, and `checkmaster` then asks for one.
    if (user) header.set(col::depot_id, user->text_value(0));
    header.set(col::duty_person, host.gs_username());
    header.set(col::iover_flag, "n");
    header.set(col::cover_flag, "n");
}

void StockDocument::fill_new_line(Cells& line) const {
    line.set(col::rebate, 100);
    line.set(col::invoice_id, "");
    for (const auto counter : {col::invoice_qty, col::invoice_amt, col::coll_qty, col::coll_amt})
        line.set(counter, 0);
}

void StockDocument::line_itemchanged(Row line, std::string_view column, Value& value) {
    Document::line_itemchanged(line, column, value);
    follow_price_or_rebate(host, line, column, value);
}

void StockDocument::checkmaster() {
    check_vendor(*this);
    require_field(*this, col::depot_id, "仓库不能为空!");
    require_depot(host, depot_id());
    require_field(*this, col::duty_person, "业务员不能为空!");
}

void StockDocument::check_goods(const LineCheck& check, Row line, std::string_view bad_quantity) {
    const auto qty = line.number(col::qty);
    const auto price = line.number(col::price);
    check.product(line);
    check.costing(line);
    check.require(qty && *qty > 0, line, col::qty, bad_quantity);
    // An empty price would leave the amounts empty; it is missing, not negative.
    check.require(price.has_value(), line, col::price, "请输入采购价格！");
    // The dereference relies on the check above having stopped an empty price. A price of zero
    // passes.
    check.require(*price >= 0, line, col::price, "采购价格不能为负数!");
}

void StockDocument::move_stock(
    std::string_view suffix,
    const std::function<void(Stock& stock, const Settings& settings, std::string remark)>& move) {
    const Arguments vendor_key{vendor_id()};
    std::optional<Vendor> vendor;
    // The request refers to `vendor`, which has its answer only after the `Stock` constructor has
    // run the read; hence the remark is built last.
    const Request vendor_read = vendor_request(vendor_key, vendor);
    Settings settings;
    Stock stock{sqlca(), host, depot_id(), dw_product, {&vendor_read, 1}, settings};
    move(stock, settings, concat(vendor.value_or(Vendor{}).short_name, suffix));
}

}  // namespace buydesk
