/*
 * Fills, checks and posts a vendor's invoice, and keeps its contained tax in step with its amount,
 * type and rate. Lines reach it from the picker through take_uninvoiced, from a single receipt
 * through open_without_list, or by typing. The import_id of a line ties it to its source: lines
 * without one get their row number as batch. Posting and reversal both end in count_invoiced,
 * which differs between them only in direction.
 */
#include "invoices/invoice.h"

#include "framework/checks.h"
#include "framework/document_buttons.h"
#include "invoices/invoicing.h"
#include "invoices/tax.h"

namespace buydesk {
namespace {

/// No amount contains a tax of -100 %.
void set_rate(Row header, const Value& rate) {
    // contained_tax divides by the rate plus 100, so -100 would make the divisor zero. The rates
    // set in this class pass through here for that reason.
    if (rate == Value{-100}) throw Refusal("税率不能为-100！");
    header.set(col::tax_rate, rate);
}

}  // namespace

Invoice::Invoice(const Desk& desk) : Document(desk) {
    // Both source buttons lead to this one event; take_uninvoiced tells receipts from returns by
    // the data object of the picked rows.
    dw_master.on(event::ue_importselected, [this](Picked picked) { take_uninvoiced(*this, picked); });
}

void Invoice::fill_new_header(Row header) {
    // The same pair of type and rate that header_itemchanged sets for a VAT invoice, so the two
    // places must change together.
    header.set(col::invoice_type, invoice_kind::vat);
    set_rate(header, host.settings().gf_zz_tax);
    header.set(col::tax_amt, 0);
    header.set(col::itax_amt, 0);
}

void Invoice::fill_new_line(Cells& line) const {
    line.set(col::rebate_qty, 0);
    line.set(col::rebate_amt, 0);
}

void Invoice::open_without_list(const st_parms& parms) {
    const std::string& receipt_id = parms.stringparm;
    Grid& ds_importproduct = window.add<Grid>("ds_importproduct", receipt_type.line_object());
    ds_importproduct.retrieve({receipt_id});
    // A red-reversed receipt's invoice may be shown and made, though not audited.
    const auto receipt = sqlca().select_one(
        "SELECT r.vendor_id, v.name FROM Timport r LEFT JOIN Tvendor v ON v.vendor_id = r.vendor_id"
        " WHERE r.import_id = ? AND r.stat_flag <> '0'",
        {receipt_id});
    // Refusing before start_new means that no new invoice is begun for a receipt that is gone or
    // stands at stat_flag '0'.
    if (!receipt) throw Refusal(changed_by_another);

    start_new();
    header().set(col::vendor_id, receipt->text_value(0));
    // The left join also finds a receipt whose vendor row is missing, so the name can be null.
    header().set(col::name, receipt->text_value(1));
    for (const Row received : ds_importproduct.rows()) {
        // Copies the receipt's full quantity, where take_uninvoiced would subtract what is already
        // invoiced. import_id must come along, as count_invoiced sorts the lines by it.
        add_line().copy(received, {col::import_id, col::product_id, col::batchno, col::name, col::model,
                                   col::specs, col::productarea, col::unit, col::qty, col::price});
    }
    update_amount();
}

void Invoice::header_itemchanged(Row header, std::string_view column, Value& value) {
    Document::header_itemchanged(header, column, value);
    if (column == col::invoice_id && is_number_of_another(value)) throw Refusal("发票号码已经存在！");
    if (column == col::tax_rate) set_rate(header, value);
    // Choosing a type overwrites the rate, so a rate typed by hand lasts only until the type is
    // next changed.
    if (column != col::invoice_type) return;
    if (value == invoice_kind::slip) set_rate(header, 0);
    if (value == invoice_kind::plain) set_rate(header, host.settings().gf_pt_tax);
    if (value == invoice_kind::vat) set_rate(header, host.settings().gf_zz_tax);
}

// of_update_taxamt reads the type and rate back from the header, so it runs once the new value is
// accepted and not while it is still being checked.
void Invoice::header_itemaccepted(std::string_view column) {
    if (column == col::invoice_type || column == col::tax_rate) of_update_taxamt();
}

void Invoice::enter_vendor(Row header, const Vendor& vendor) { header.set(col::name, vendor.name); }

void Invoice::line_itemchanged(Row line, std::string_view column, Value& value) {
    Document::line_itemchanged(line, column, value);
    if (column != col::rebate_qty) return;
    const auto price = line.number(col::price);
    // A price of 12.50 and a rebate quantity of 2 give 25. An empty price leaves the amount empty,
    // while an empty quantity counts as 0.
    line.set(col::rebate_amt, price ? Value{*price * value.number().value_or(0)} : Value{});
}

void Invoice::enter_product(Row line, const Product& product, const Proposal& proposal) {
    line.set(col::price, proposal.price);
    product.describe(line);
}

void Invoice::update_amount() {
    Document::update_amount();
    of_update_taxamt();
}

// An amount of 113 at 13 % contains 113 * 13 / 113 = 13.00. Other types than VAT are computed at 0
// %, even if the header shows a rate, and an empty amount gives an empty tax.
void Invoice::of_update_taxamt() {
    const Row row = header();
    const bool carries_tax = row.text(col::invoice_type) == invoice_kind::vat;
    row.set(col::tax_amt, contained_tax(row.number(col::amt), carries_tax ? row.number(col::tax_rate) : 0));
}

// Leaves out this invoice's own row, so that saving it again under the same number is no
// duplicate.
bool Invoice::is_number_of_another(const Value& number) const {
    return sqlca()
        .select_one("SELECT 1 FROM Tcinvoice WHERE invoice_id = ? AND cinvoice_id <> ?", {number, id()})
        .has_value();
}

std::vector<Control*> Invoice::add_buttons() {
    constexpr const char* tooltip = "选入采购单，系统自动生成该采购单对应的进项发票";
    return {
        &add_source_button(
            *this, "cb_order",
            {"选择采购单", kind == WindowKind::entry ? tooltip : "选入采购单，自动该生成采购单对应的进项发票",
             "", "Alt+C"},
            source_mode::receipts_to_invoice),
        &add_source_button(*this, "cb_bimport", {"选择退货单", tooltip, "", "Alt+T"},
                           source_mode::returns_to_invoice),
    };
}

void Invoice::checkmaster() {
    check_vendor(*this);
    require_field(*this, col::invoice_id, "发票号码不能为空!");
    // Asked again although header_itemchanged has a like check, because another invoice may have
    // taken the number since it was typed.
    if (is_number_of_another(header().value(col::invoice_id))) {
        throw Refusal("发票号码不能重复！", {&dw_master, 0, col::invoice_id});
    }
}

void Invoice::checkdetail() {
    LineCheck check{*this};
    for (const Row line : dw_product.rows()) {
        check.product(line);
        // An empty price counts as 0 and passes.
        check.require(line.number(col::price).value_or(0) >= 0, line, col::price, "价格不能为负数!");
        line.set(col::serial_no, line.position());
        // A typed line is about to get its row number as its batch, so it can repeat no other.
        if (line.text(col::import_id).empty()) continue;
        // One receipt may supply a product on several lines as long as their batches differ.
        if (const int earlier = check.earlier_like(line, {col::product_id, col::import_id, col::batchno})) {
            check.refuse_repeat(earlier, line, "行与第");
        }
    }
}

void Invoice::of_update_batchno() {
    for (const Row line : dw_product.rows()) {
        if (line.text(col::import_id).empty()) line.set(col::batchno, std::to_string(line.position()));
    }
}

std::vector<Posting> Invoice::postings() {
    return {{[this] { count_invoiced(*this, Direction::post); }, "更新采购单开票数量、金额失败！"}};
}

std::vector<Posting> Invoice::reversals(Reversal reason) {
    return {{[this] { count_invoiced(*this, Direction::reverse); }, reason == Reversal::unaudit
                                                                        ? "更新采购单开票数量及开票金额失败！"
                                                                        : "更新采购单开票数量及金额失败！"}};
}

}  // namespace buydesk
