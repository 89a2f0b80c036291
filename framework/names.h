/*
 * Holds string constants only, grouped in namespaces by what they name: columns, windows, events,
 * data objects, rights and the values of a few fields. The columns are the keys by which rows are
 * read and written, so take_over, follow_price_or_rebate and Product::describe meet on the same
 * text. Each constant is a view of a literal that lives as long as the program, so a copy kept in
 * a PickerSetup or a lambda cannot dangle. They share one type, so the compiler catches a misspelt
 * identifier but not a constant taken from the wrong namespace.
 */
#pragma once

// The names that windows, grids and tables know each other by, written once so that a typo does not compile.

#include <string_view>

namespace buydesk {

/// Columns.
namespace col {
inline constexpr std::string_view aboutprice = "aboutprice";
inline constexpr std::string_view amt = "amt";
inline constexpr std::string_view back_qty = "back_qty";
// take_over copies it from the source line only when the tally is by batch.
inline constexpr std::string_view batchno = "batchno";
inline constexpr std::string_view bimport_id = "bimport_id";
inline constexpr std::string_view bimportdate = "bimportdate";
inline constexpr std::string_view bover_flag = "bover_flag";
// The base of the rebate: rebate_of divides by it, and a null or zero one gives 100.
inline constexpr std::string_view bprice = "bprice";
inline constexpr std::string_view cinvoice_id = "cinvoice_id";
inline constexpr std::string_view coll_amt = "coll_amt";
inline constexpr std::string_view coll_qty = "coll_qty";
inline constexpr std::string_view cover_flag = "cover_flag";
inline constexpr std::string_view cprice = "cprice";
inline constexpr std::string_view createdate = "createdate";
inline constexpr std::string_view depot_id = "depot_id";
inline constexpr std::string_view duty_person = "duty_person";
inline constexpr std::string_view import_id = "import_id";
inline constexpr std::string_view importdate = "importdate";
inline constexpr std::string_view invoice_amt = "invoice_amt";
inline constexpr std::string_view invoice_id = "invoice_id";
inline constexpr std::string_view invoice_qty = "invoice_qty";
inline constexpr std::string_view invoice_type = "invoice_type";
inline constexpr std::string_view invoicedate = "invoicedate";
inline constexpr std::string_view iorder_id = "iorder_id";
inline constexpr std::string_view iover_flag = "iover_flag";
inline constexpr std::string_view iqty = "iqty";
inline constexpr std::string_view itax_amt = "itax_amt";
// are_current matches the lines shown in a picker with those just read by this id when their order
// differs.
inline constexpr std::string_view line_id = "line_id";
inline constexpr std::string_view model = "model";
// Serves two kinds of row: Product::describe writes a product's name under it into a line,
// take_over a vendor's name into a document's header.
inline constexpr std::string_view name = "name";
inline constexpr std::string_view oper_person = "oper_person";
inline constexpr std::string_view orderdate = "orderdate";
inline constexpr std::string_view predate = "predate";
// Tied to rebate and bprice: with a bprice of 40, a price of 30 goes with a rebate of 75.
inline constexpr std::string_view price = "price";
inline constexpr std::string_view product_date = "product_date";
// A line whose text here is empty counts as blank, and take_over fills such lines before it
// appends new ones.
inline constexpr std::string_view product_id = "product_id";
inline constexpr std::string_view product_no = "product_no";
inline constexpr std::string_view productarea = "productarea";
inline constexpr std::string_view qty = "qty";
inline constexpr std::string_view rebate = "rebate";
inline constexpr std::string_view rebate_amt = "rebate_amt";
inline constexpr std::string_view rebate_qty = "rebate_qty";
// offer replaces what stands here when the proposal brings a vendor's code, and leaves it alone
// otherwise.
inline constexpr std::string_view remark = "remark";
// take_over compares the one in the picker's row with the one in the database; where they differ,
// lines taken as shown are read again.
inline constexpr std::string_view revision = "revision";
inline constexpr std::string_view serial_no = "serial_no";
inline constexpr std::string_view sname = "sname";
inline constexpr std::string_view specs = "specs";
inline constexpr std::string_view stat_flag = "stat_flag";
inline constexpr std::string_view tax_amt = "tax_amt";
inline constexpr std::string_view tax_rate = "tax_rate";
inline constexpr std::string_view unit = "unit";
inline constexpr std::string_view useflag = "useflag";
inline constexpr std::string_view valid_day = "valid_day";
inline constexpr std::string_view validday_date = "validday_date";
// Documents picked together must agree on it; rows without one are passed over in that check.
inline constexpr std::string_view vendor_id = "vendor_id";
}  // namespace col

/// The two document pickers and the host's windows. `DocumentType` names the others.
namespace win {
inline constexpr std::string_view w_iorder_select = "w_iorder_select";
inline constexpr std::string_view w_import_select = "w_import_select";
inline constexpr std::string_view w_base_batchno_select = "w_base_batchno_select";
inline constexpr std::string_view w_base_product_select = "w_base_product_select";
inline constexpr std::string_view w_basew_product = "w_basew_product";
inline constexpr std::string_view w_basew_vendor = "w_basew_vendor";
inline constexpr std::string_view w_importprice_select = "w_importprice_select";
inline constexpr std::string_view w_packunit_input = "w_packunit_input";
inline constexpr std::string_view w_pay_delete = "w_pay_delete";
inline constexpr std::string_view w_print = "w_print";
inline constexpr std::string_view w_productshow = "w_productshow";
}  // namespace win

/// The user events by which pickers answer.
namespace event {
inline constexpr std::string_view ue_importselected = "ue_importselected";
inline constexpr std::string_view ue_iorderselected = "ue_iorderselected";
inline constexpr std::string_view ue_mproductselected = "ue_mproductselected";
inline constexpr std::string_view ue_packuint_input = "ue_packuint_input";
inline constexpr std::string_view ue_priceselected = "ue_priceselected";
inline constexpr std::string_view ue_productselected = "ue_productselected";
}  // namespace event

/// Data objects. `DocumentType` names those that every type has.
namespace object {
inline constexpr std::string_view d_import_cinvoice = "d_import_cinvoice";
inline constexpr std::string_view d_import_pay = "d_import_pay";
inline constexpr std::string_view d_import_select_bimport = "d_import_select_bimport";
inline constexpr std::string_view d_import_select_binvoice = "d_import_select_binvoice";
inline constexpr std::string_view d_import_select_cinvoice = "d_import_select_cinvoice";
inline constexpr std::string_view d_iorder_select = "d_iorder_select";
}  // namespace object

/// The action words of user rights, and the two special rights.
namespace right {
inline constexpr std::string_view input = "input";
inline constexpr std::string_view modify = "modify";
// The text is not the identifier: this right goes by the word update, while modify goes by its own
// name.
inline constexpr std::string_view audit = "update";
inline constexpr std::string_view unaudit = "red";
inline constexpr std::string_view erase = "delete";
inline constexpr std::string_view print = "print";
inline constexpr std::string_view look = "look";
inline constexpr std::string_view vendorprice = "vendorprice";
inline constexpr std::string_view showqty = "showqty";
}  // namespace right

/// What `w_import_select` is opened for.
namespace source_mode {
inline constexpr std::string_view receipts_to_return = "bimport";
inline constexpr std::string_view receipts_to_invoice = "cinvoice";
inline constexpr std::string_view returns_to_invoice = "binvoice";
}  // namespace source_mode

/// Values of `stat_flag`.
namespace status {
// A digit kept as text, so a comparison has to be with text and not with a number.
inline constexpr std::string_view entered = "0";
inline constexpr std::string_view audited = "1";
inline constexpr std::string_view completed = "2";  ///< orders only
}  // namespace status

/// Values of `aboutprice`.
namespace costing {
// The same texts as status::entered and status::audited, so a mix-up of the two sets would compile
// and compare equal.
inline constexpr std::string_view moving_average = "0";
inline constexpr std::string_view by_batch = "1";
}  // namespace costing

}  // namespace buydesk
