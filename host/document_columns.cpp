/*
 * Builds the columns of the header grid and the line grid for orders, receipts, returns and
 * invoices. `header_columns` and `line_columns` choose by type; receipts and returns pass through
 * `stock_header` and `stock_line` for what they share, and all end in `header` and `line`, which
 * fix the common columns and their order. Types are told apart by address, so callers have to pass
 * the global type objects and not copies.
 */
#include "host/document_columns.h"

#include "framework/names.h"
#include "host/columns.h"

namespace buydesk {
namespace {

using enum ColumnType;
using Columns = std::vector<Column>;

// Takes the first list by value, so a chain of sums extends one temporary list instead of copying
// it at each step.
Columns operator+(Columns first, const Columns& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Headers

Column status_column(const DocumentType& type) {
    // Maps the stored status codes to the words shown. Entered and audited are there for every
    // type, completed for orders alone. A type can have several codes for a red reversal, and they
    // all read the same.
    std::vector<Choice> words{{std::string{status::entered}, "未审核"},
                              {std::string{status::audited}, "已审核"}};
    if (&type == &order_type) words.push_back({std::string{status::completed}, "已完成"});
    for (const std::string_view code : type.red_reversed) words.push_back({std::string{code}, "已红冲"});
    return with_choices(shown(col::stat_flag, "状态", text, 8), std::move(words));
}

Column vendor_column() {
    Column vendor = editable(shown(col::vendor_id, "供应商", text, 9));
    // A vendor whose `useflag` is null counts as in use; only `n` keeps one out of the
    // suggestions.
    vendor.suggestions_query =
        "SELECT vendor_id, name FROM Tvendor WHERE coalesce(useflag, 'y') <> 'n' ORDER BY vendor_id";
    return vendor;
}

/// `particulars` are the fields that the clerk types after the vendor and the date.
Columns header(const DocumentType& type, std::string_view date_caption, const Columns& particulars,
               const Columns& results) {
    // The clerk can type into the vendor, the date and whichever particulars are passed as
    // editable. The vendor's name, the amount, the status and the operator's columns are for
    // display, and the revision is carried along hidden.
    return Columns{shown(type.id_column, "单据号", text, 12), vendor_column(),
                   shown(col::name, "供应商名称", text, 26),
                   editable(shown(type.date_column, date_caption, date, 11))} +
           particulars + Columns{totalled(shown(col::amt, "金额", amount, 13))} + results +
           Columns{status_column(type), shown(col::oper_person, "操作员", text, 8),
                   shown(col::createdate, "操作时间", timestamp, 19), hidden(col::revision, integer)};
}

Column duty_person() { return editable(shown(col::duty_person, "业务员", text, 8)); }

// `flags` come after the invoicing flags. A receipt adds whether its goods have all been returned,
// a return adds nothing.
Columns stock_header(const DocumentType& type, std::string_view date_caption, const Columns& flags) {
    return header(type, date_caption, {editable(depot_column()), duty_person()},
                  Columns{yes_or_no(col::iover_flag, "开票完毕"), hidden(col::cover_flag)} + flags);
}

Columns invoice_header() {
    // The document stores the digit, and the list shows the word for it.
    const Column kind = with_choices(shown(col::invoice_type, "发票类型", text, 12),
                                     {{"0", "收据"}, {"1", "普通发票"}, {"2", "增值税发票"}});
    // The tax rate is typed, while the tax amount is only shown and `itax_amt` stays hidden.
    return header(invoice_type, "开票日期",
                  {editable(shown(col::invoice_id, "发票号码", text, 20)), editable(kind),
                   editable(shown(col::tax_rate, "税率(%)", quantity, 8))},
                  {shown(col::tax_amt, "税额", amount, 12), hidden(col::itax_amt, amount)});
}

// Lines

Column with_double_click(Column column, std::string_view caption) {
    column.double_click_caption = caption;
    return column;
}

/// `pricing` stands between the price and the amount, `particulars` after it.
Columns line(const DocumentType& type, const Columns& pricing, const Columns& particulars) {
    Column product = editable(shown(col::product_id, "产品代码", text, 9));
    product.button_caption = "选择产品";
    // The amount is retrieved as quantity times price. `factors` names the same two columns, so it
    // and the expression have to be changed together.
    Column amt = totalled(derived(shown(col::amt, "金额", amount, 12), "numeric_mul(qty, price)"));
    amt.factors = {col::qty, col::price};
    // Has to follow `derived`, which turns saving off. Invoice lines turn it on again, so their
    // amount is stored, while for the other types it exists only as the expression.
    amt.saved = &type == &invoice_type;

    // The product, the quantity and the price are open to typing; name, model, specs, origin and
    // unit are shown beside them. The hidden columns at the end carry the line's own id, the id of
    // its document and its serial number.
    return Columns{product,
                   shown(col::name, "产品名称", text, 18),
                   shown(col::model, "型号", text, 9),
                   shown(col::specs, "规格", text, 10),
                   shown(col::productarea, "产地", text, 6),
                   with_double_click(shown(col::unit, "单位", text, 5), "按包装录入"),
                   with_double_click(totalled(editable(shown(col::qty, "数量", quantity, 8))), "查看库存"),
                   with_double_click(editable(shown(col::price, "单价", price, 9)), "历史价格")} +
           pricing + Columns{amt} + particulars +
           Columns{hidden(col::line_id, integer), hidden(type.id_column), hidden(col::serial_no, integer)};
}

Column remark() { return editable(shown(col::remark, "备注", text, 14)); }
Column batchno() { return shown(col::batchno, "批次", text, 13); }

// Adds the rebate between price and amount, and the batch data after the amount. `own` goes
// between the batch number and the invoicing columns, so a receipt shows its order number and
// returned quantity just before the invoiced quantity. What has been invoiced is shown but cannot
// be typed.
Columns stock_line(const DocumentType& type, const Columns& own) {
    return line(type, {editable(shown(col::rebate, "扣率(%)", percent, 8))},
                Columns{editable(shown(col::product_no, "生产批号", text, 10)),
                        editable(shown(col::product_date, "生产日期", date, 11)), remark(), batchno()} +
                    own +
                    Columns{shown(col::invoice_qty, "已开票数", quantity, 9),
                            shown(col::invoice_amt, "已开票金额", amount, 11),
                            shown(col::invoice_id, "发票号码", text, 12), hidden(col::aboutprice),
                            hidden(col::bprice, price), hidden(col::coll_qty, quantity),
                            hidden(col::coll_amt, amount)});
}

}  // namespace

Columns header_columns(const DocumentType& type) {
    if (&type == &order_type) {
        // Orders have no depot and no result columns; the expected arrival date and the clerk in
        // charge are their particulars.
        return header(type, "订货日期", {editable(shown(col::predate, "到货日期", date, 11)), duty_person()},
                      {});
    }
    if (&type == &receipt_type)
        return stock_header(type, "采购日期", {yes_or_no(col::bover_flag, "退货完毕")});
    if (&type == &return_type) return stock_header(type, "退货日期", {});
    // Taken by whatever matched none of the types above. A new type needs a branch here and in
    // `line_columns`, or it gets the invoice's columns.
    return invoice_header();
}

Columns line_columns(const DocumentType& type) {
    if (&type == &order_type) {
        // The empty `pricing` means that an order line has no rebate. The quantity that has
        // arrived is shown but not editable.
        return line(type, {},
                    {shown(col::iqty, "已到货数", quantity, 9), remark(), hidden(col::bprice, price)});
    }
    if (&type == &receipt_type) {
        // The vendor and the import date are kept hidden in each receipt line, beside the order it
        // came from.
        return stock_line(
            type, {shown(col::iorder_id, "订单号", text, 12), shown(col::back_qty, "已退货数", quantity, 9),
                   hidden(col::vendor_id), hidden(col::importdate, date)});
    }
    if (&type == &return_type) {
        return stock_line(
            type, {shown(col::import_id, "采购单号", text, 12), shown(col::cprice, "成本价", price, 9)});
    }
    // Of these columns only the rebate quantity can be typed; its amount, the source document and
    // the batch are for display. Unlike the other three kinds of line, this one has no remark.
    return line(type, {},
                {editable(shown(col::rebate_qty, "折让数量", quantity, 9)),
                 shown(col::rebate_amt, "折让金额", amount, 10), shown(col::import_id, "来源单号", text, 12),
                 batchno()});
}

}  // namespace buydesk
