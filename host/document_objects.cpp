/*
 * Builds the data objects behind the document windows and hands them to the runtime. The columns
 * come from header_columns and line_columns: forms and lines take them whole, while the list and
 * the pickers copy a chosen few through add_listed. A `?` in a condition stands for the one
 * argument that a retrieval must supply. define_document_objects first goes through the document
 * types, whose objects are named by the type itself, and then adds the pickers and two lookups
 * that have fixed names.
 */
#include "host/document_objects.h"

#include <algorithm>

#include "framework/names.h"
#include "framework/tally.h"
#include "host/columns.h"
#include "host/document_columns.h"

namespace buydesk {
namespace {

// Both kinds share columns, table and key, and differ in name and filter. The view needs the
// document's id as its argument, while the entry form takes none and selects by stat_flag instead.
DataObject header_form(const DocumentType& type, WindowKind kind) {
    return {.name = type.header_object(kind),
            .style = DataObject::Style::form,
            .columns = header_columns(type),
            .from = std::string{type.header_table},
            .where = kind == WindowKind::view ? concat(type.id_column, " = ?") : "stat_flag = '0'",
            .order_by = std::string{type.id_column},
            .table = type.header_table,
            .key = {type.id_column}};
}

// The argument is the id of the document, but the key is the line's own. Lines with the same
// serial_no are put in order by line_id, so their order does not change between retrievals.
DataObject lines(const DocumentType& type) {
    return {.name = type.line_object(),
            .columns = line_columns(type),
            .from = std::string{type.line_table},
            .where = concat(type.id_column, " = ?"),
            .order_by = "serial_no, line_id",
            .table = type.line_table,
            .key = {col::line_id},
            .key_is_generated = true};
}

/// Adds those of `names` that `columns` shows, for reading only, from the table called `alias`.
void add_listed(std::vector<Column>& list, const std::vector<Column>& columns, std::string_view alias,
                std::initializer_list<std::string_view> names) {
    // The result follows the order of `names`, not that of `columns`. A name that is missing or
    // hidden is passed over silently, so one list of names can serve types whose columns differ.
    for (const std::string_view name : names) {
        const auto found = std::ranges::find(columns, name, &Column::name);
        if (found == columns.end() || !found->is_shown()) continue;
        Column& column = list.emplace_back(*found);
        // A column with a source of its own keeps it. The others need the prefix because joined
        // tables can share a name: the id column stands in both header and lines, and would be
        // ambiguous without `h.` or `l.`.
        if (column.source.empty()) column.source = concat(alias, ".", name);
        column.editable = false;
        column.button_caption = column.double_click_caption = {};
    }
}

/// One row for each line.
DataObject list(const DocumentType& type) {
    const std::vector<Column> header = header_columns(type);
    std::vector<Column> columns;
    add_listed(columns, header, "h",
               {type.id_column, type.date_column, col::stat_flag, col::vendor_id, col::name});
    // The lines bring a col::name too, so the header's gets another name first. This must directly
    // follow the call that ends with col::name, and needs that column to be shown; otherwise
    // back() is a different column. The source is already set by now, so what is read stays the
    // same.
    columns.back().name = "vendor_name";
    add_listed(columns, header, "h", {col::invoice_id, col::depot_id});
    add_listed(columns, line_columns(type), "l",
               {col::product_id, col::name, col::unit, col::qty, col::price, col::amt, col::iqty, col::model,
                col::specs, type.source_column});
    add_listed(columns, header, "h", {col::predate, col::invoice_type, col::duty_person, col::oper_person});
    // An inner join: a document with three lines gives three rows that repeat its header, and one
    // without lines gives none.
    return {.name = type.list_object(),
            .columns = std::move(columns),
            .from = concat(type.header_table, " h JOIN ", type.line_table, " l ON l.", type.id_column,
                           " = h.", type.id_column),
            .order_by = concat("h.", type.id_column, ", l.line_id")};
}

/// The documents that `tally` offers to be taken from: for orders, not the completed ones.
DataObject picker(std::string_view name, const Tally& tally, std::string_view order = "ASC") {
    const DocumentType& type = tally.source;
    std::vector<Column> columns;
    // The FROM below gives the table no alias, so its full name serves as the prefix.
    add_listed(columns, header_columns(type), type.header_table,
               {type.id_column, type.date_column, col::predate, col::vendor_id, col::name, col::depot_id,
                col::amt, col::duty_person, col::bover_flag});
    // Whether the lines shown of a document are still as it has them.
    columns.push_back(hidden(col::revision, ColumnType::integer));
    // `order` goes into the SQL text as it stands, so it must be ASC or DESC.
    return {.name = std::string{name},
            .columns = std::move(columns),
            .from = std::string{type.header_table},
            .where = status_among(tally.offered),
            .order_by = concat(type.id_column, " ", order),
            .condition_columns = {concat(type.header_table, ".vendor_id"),
                                  concat(type.header_table, ".iover_flag")}};
}

// Takes the id of a receipt. The subquery, unlike a join, gives an invoice once even if several of
// its lines belong to that receipt.
DataObject invoices_of_receipt() {
    return {.name = std::string{object::d_import_cinvoice},
            .columns = {hidden(col::cinvoice_id)},
            .from = "Tcinvoice",
            .where = "cinvoice_id IN (SELECT cinvoice_id FROM Tcinvoice_product WHERE import_id = ?)",
            .order_by = "cinvoice_id"};
}

// Takes the id of a document and reaches its payments in two steps: from orgbill_id to the
// accounts in Tpay_account, and from those to the rows of Tpayment.
DataObject payments_of_document() {
    using enum ColumnType;
    return {.name = std::string{object::d_import_pay},
            .columns = {hidden("payment_id", integer), shown("paydate", "付款日期", date, 11),
                        totalled(shown("pay_amt", "付款金额", amount, 14)),
                        totalled(shown(col::rebate_amt, "折让金额", amount, 14)),
                        shown(col::oper_person, "操作员", text, 10), shown(col::remark, "备注", text, 24)},
            .from = "Tpayment",
            .where = "account_id IN (SELECT account_id FROM Tpay_account WHERE orgbill_id = ?)",
            .order_by = "payment_id"};
}

}  // namespace

void define_document_objects(Runtime& runtime) {
    for (const DocumentType* type : document_types) {
        runtime.define(header_form(*type, WindowKind::entry));
        runtime.define(header_form(*type, WindowKind::view));
        runtime.define(lines(*type));
        runtime.define(list(*type));
        // This one has just a name and a hidden id column; no table, condition or order is set for
        // it here.
        runtime.define({.name = type->distinct_object(), .columns = {hidden(type->id_column)}});
    }
    runtime.define(picker(object::d_iorder_select, arrivals_on_orders));
    runtime.define(
        picker(object::d_import_select_bimport, returns_on_receipts, "DESC"));  // what goes back came lately
    runtime.define(picker(object::d_import_select_cinvoice, invoices_on_receipts));
    runtime.define(picker(object::d_import_select_binvoice, invoices_on_returns));
    runtime.define(invoices_of_receipt());
    runtime.define(payments_of_document());
}

}  // namespace buydesk
