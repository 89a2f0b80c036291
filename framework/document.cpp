#include "framework/document.h"

#include <algorithm>

#include "framework/line_pickers.h"

namespace buydesk {
namespace {

void trim(Value& code) { code = Value{trimmed(code.text())}; }

}  // namespace

Document::Document(const Desk& desk) : Desk(desk) {
    dw_master.itemchanged = [this](Row row, std::string_view column, Value& value) {
        header_itemchanged(row, column, value);
    };
    dw_master.itemaccepted = [this](Row, std::string_view column) { header_itemaccepted(column); };
    dw_master.ue_todetail = [this] { window.set_focus(dw_product); };

    dw_product.ib_allowrightclick = true;
    dw_product.ue_insert = [this] { add_line(); };
    dw_product.itemchanged = [this](Row row, std::string_view column, Value& value) {
        line_itemchanged(row, column, value);
    };
    dw_product.itemaccepted = [this](Row, std::string_view column) {
        // A product brings its proposed price, and so changes the total as much as a typed price.
        if (column == col::product_id || column == col::qty || column == col::price ||
            column == col::rebate) {
            update_amount();
        }
    };
    // A deleted line changes the total as much as a typed one, and the clerk is still in the lines.
    dw_product.rowdeleted = [this] { follow_lines(); };
    dw_product.losefocus = [this] { follow_lines(); };
}

Row Document::header() const {
    const auto row = dw_master.current();
    if (!row) throw Refusal{};
    return *row;
}

bool Document::has_unsaved_changes() const {
    return is_shown() && (header().status() != RowStatus::unchanged || dw_product.is_modified());
}

std::vector<Row> Document::sourced_lines() const {
    std::vector<Row> lines;
    std::ranges::copy_if(dw_product.rows(), std::back_inserter(lines),
                         [this](Row line) { return is_sourced(line); });
    return lines;
}

bool Document::is_sourced(Row line) const {
    return !type.source_column.empty() && !line.text(type.source_column).empty();
}

void Document::keep_sourced_goods(Row line, std::string_view product_id,
                                  std::optional<std::string_view> batchno) const {
    if (!is_sourced(line)) return;
    if (product_id != line.text(col::product_id) || (batchno && *batchno != line.text(col::batchno)))
        throw Refusal(sourced_goods_kept);
}

void Document::start_new() {
    const std::string new_id = host.get_table_id(type.id_prefix);
    const int former = dw_master.current_row();
    const Row row = dw_master.append();
    try {
        row.set(type.id_column, new_id);
        row.set(col::stat_flag, status::entered);
        row.set(col::oper_person, host.gs_username());
        row.set(type.date_column, host.gd_get_today());
        row.set(col::createdate, host.gd_get_today());
        fill_new_header(row);
    } catch (...) {
        dw_master.remove(row.position());
        if (former != 0) dw_master.set_row(former);
        throw;
    }
    dw_product.clear();
}

Row Document::add_line() { return dw_product.append(new_line()); }

Cells Document::new_line() const {
    Cells line = dw_product.draft();
    line.set(type.id_column, id());
    line.set(col::qty, 1);
    if (!type.source_column.empty()) line.set(type.source_column, "");
    fill_new_line(line);
    number_line(line);
    return line;
}

Cells Document::new_line_like(const Cells& earlier) const {
    Cells line = dw_product.draft_like(earlier);
    number_line(line);
    return line;
}

void Document::number_line(Cells& line) const {
    line.set(col::serial_no, line.position());
    if (type.numbers_batches) line.set(col::batchno, std::to_string(line.position()));
}

Row Document::line_for_answer(bool is_first) {
    const auto current = dw_product.current();
    return is_first && current ? *current : add_line();
}

void Document::go_on_at(int line) {
    dw_product.set_row(line);
    dw_product.set_column(col::qty);
    window.set_focus(dw_product);
}

void Document::read(const std::string& id) {
    // The header first: should someone save in between, its revision gives the mixture away.
    RowSet header = dw_master.fetch({id});
    RowSet lines = header.size() == 0 ? dw_product.empty_rows() : dw_product.fetch({id});
    dw_master.show(std::move(header));
    dw_product.show(std::move(lines));
}

void Document::clear() {
    dw_master.clear();
    dw_product.clear();
}

void Document::follow_lines() {
    if (has_unsaved_changes()) update_amount();
}

void Document::update_amount() { header().set(col::amt, sum_amt()); }

void Document::header_itemchanged(Row header, std::string_view column, Value& value) {
    if (type.trims_vendor_and_depot && (column == col::vendor_id || column == col::depot_id)) trim(value);
    if (column == type.date_column && value.is_null()) throw Refusal("日期不能为空！");
    if (column == col::vendor_id) change_vendor(header, value);
    if (column == col::depot_id) require_depot(host, value.text());
}

void Document::change_vendor(Row header, const Value& value) {
    if (!sourced_lines().empty()) throw Refusal(type.messages.vendor_locked);
    const auto vendor = read_vendor(sqlca(), value.text());
    if (!vendor || vendor->name.empty()) throw Refusal("供应商不存在！");
    if (vendor->suspended) throw Refusal("此供应商已暂停往来！");
    enter_vendor(header, *vendor);
}

void Document::enter_vendor(Row header, const Vendor& vendor) {
    header.set(col::name, vendor.name);
    if (!vendor.duty_person.empty()) header.set(col::duty_person, vendor.duty_person);
}

void Document::line_itemchanged(Row line, std::string_view column, Value& value) {
    if (column == col::product_id) change_product(line, value);

    const bool asks_for_packs =
        type.has_pack_units && column == col::qty && value.number().value_or(0).is_zero();
    if (asks_for_packs && !line.text(col::product_id).empty()) {
        open_pack_units(*this, line, 0);
        throw Refusal{};
    }
}

void Document::change_product(Row line, Value& value) {
    if (type.trims_product) trim(value);
    const std::string product_id = value.text();
    if (is_sourced(line)) {
        // Entered again, its own product would replace what the line took from its source.
        keep_sourced_goods(line, product_id);
        return;
    }
    // The prices, and the settings that say which one is proposed, need none of the product's fields: they
    // all come in one round trip.
    const Arguments key{product_id};
    std::optional<Product> product;
    PriceReads prices{proposing(), vendor_id(), product_id};
    std::vector<Request> reads{product_request(key, product)};
    prices.add_to(reads);
    const Settings settings = host.settings_with(reads);
    if (!product || product->name.text().empty()) throw Refusal("产品不存在！");
    if (product->suspended) throw Refusal("产品已暂停使用！");
    enter_product(line, *product, prices.proposal(*product, settings));
}

Proposal Document::proposal_for(const Product& product) const {
    return propose_price(host, proposing(), vendor_id(), product);
}

}  // namespace buydesk
