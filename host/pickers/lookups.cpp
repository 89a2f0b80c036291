/*
 * Describes four lookup windows as data: their queries, columns, rights and answer events. A
 * lookup with `arguments` is retrieved for one product, and its arguments must stand in the order
 * of the question marks in its `where`. One without an `answer` is a mere view.
 */
#include "host/pickers/lookups.h"

#include "framework/names.h"
#include "host/columns.h"

namespace buydesk {
namespace {

using enum ColumnType;

// Each of these keys works from the filter box as well as in the list, but for Space, which the box types.
constexpr std::string_view several_hint =
    "多选：Insert 选中或取消本行（在列表中也可按空格），Shift+↑↓ 连选，Ctrl+单击 挑选";

// Having no `arguments`, this one lists every product in use and gets the filter box. A product
// whose `useflag` is null counts as in use; only 'n' hides it.
Lookup products() {
    return {
        .window = win::w_base_product_select,
        .title = "选择产品",
        .object = {.name = "d_product_select",
                   .columns = {shown(col::product_id, "产品代码", text, 12),
                               shown(col::name, "产品名称", text, 24), shown(col::model, "型号", text, 10),
                               shown(col::specs, "规格", text, 12), shown(col::productarea, "产地", text, 8),
                               shown(col::unit, "单位", text, 5), shown(col::bprice, "标准进价", price, 10)},
                   .from = "Tproduct",
                   .where = "coalesce(useflag, 'y') <> 'n'",
                   .order_by = "product_id"},
        .answer = event::ue_mproductselected,
        .hint = several_hint};
}

/// The opener names the depot or the vendor first and the product second; the queries ask for the
/// product first.
Arguments product_first(const st_parms& parms) { return {parms.stringarr[1], parms.stringarr[0]}; }

/// `columns`, and then what a stock row tells of its batch.
std::vector<Column> with_batch(std::vector<Column> columns) {
    // Appended at the end, so each caller's own columns come first in the grid.
    columns.insert(
        columns.end(),
        {shown(col::batchno, "批次", text, 13), totalled(shown(col::qty, "库存数量", quantity, 10)),
         shown(col::price, "成本价", price, 10), shown(col::product_no, "生产批号", text, 12),
         shown(col::validday_date, "有效期至", date, 11)});
    return columns;
}

// Offers only batches with a quantity above zero in the opener's depot. An opener that passes
// depot and product has them swapped by `product_first` to match the condition. The hidden product
// columns are not shown, but they are in the grid that the answer hands over, so the receiver can
// read them from the picked rows. USING merges the two `product_id` columns, so the bare name in
// the condition is not ambiguous.
Lookup batches() {
    return {.window = win::w_base_batchno_select,
            .title = "选择批次",
            .object = {.name = "d_batchno_select",
                       .columns = with_batch({hidden(col::product_id), hidden(col::name), hidden(col::model),
                                              hidden(col::specs), hidden(col::productarea), hidden(col::unit),
                                              depot_column()}),
                       .from = "Tbatch_stock JOIN Tproduct USING (product_id)",
                       .where = "product_id = ? AND depot_id = ? AND numeric_cmp(qty, 0) > 0",
                       .order_by = "batchno"},
            .arguments = product_first,
            .answer = event::ue_productselected,
            .hint = several_hint};
}

// The latest purchase comes first, and `line_id` settles the order within one day. The product
// must be the first argument and the vendor the second.
Lookup price_history() {
    return {
        .window = win::w_importprice_select,
        .title = "供应商历史价格",
        .object = {.name = "d_importprice_select",
                   .columns = {shown(col::importdate, "采购日期", date, 11),
                               shown(col::import_id, "采购单号", text, 12),
                               shown(col::qty, "数量", quantity, 10), shown(col::price, "单价", price, 10)},
                   .from = "vall_importreport",
                   .where = "product_id = ? AND vendor_id = ?",
                   .order_by = "importdate DESC, line_id DESC"},
        .arguments = product_first,
        .answer = event::ue_priceselected,
        .special_right = right::vendorprice};
}

// Unlike the batch picker, this view covers all depots and also shows negative quantities, since
// it leaves out only those equal to zero. Its opener passes the product in `stringparm`, not in
// `stringarr`. With no answer event, it gets no select button.
Lookup stock() {
    return {.window = win::w_productshow,
            .title = "产品库存",
            .object = {.name = "d_productshow",
                       .columns = with_batch({depot_column()}),
                       .from = "Tbatch_stock",
                       .where = "product_id = ? AND numeric_cmp(qty, 0) <> 0",
                       .order_by = "depot_id, batchno"},
            .arguments = [](const st_parms& p) { return Arguments{p.stringparm}; },
            .special_right = right::showqty};
}

}  // namespace

std::vector<Lookup> lookups() { return {products(), batches(), price_history(), stock()}; }

}  // namespace buydesk
