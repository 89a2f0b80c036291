/*
 * Chooses the list, condition and data object of the picker by the mode that the caller passes
 * along with the vendor.
 */
#include "receipts/source_picker.h"

#include "framework/names.h"

namespace buydesk {

PickerSetup source_picker(const st_parms& parms) {
    const auto& [vendor_id, mode] = parms.stringarr;
    // Any mode but receipts_to_return counts as being for an invoice, which limits the list to
    // sources not yet fully invoiced.
    const bool for_invoice = mode != source_mode::receipts_to_return;
    const bool lists_returns = mode == source_mode::returns_to_invoice;
    const DocumentType& source = lists_returns ? return_type : receipt_type;

    std::string condition = vendor_condition(source, vendor_id);
    if (for_invoice)
        condition += concat(condition.empty() ? "" : " and ", source.header_table, ".iover_flag='n'");

    // take_uninvoiced recognises returns by d_import_select_binvoice, so that object must go with
    // returns alone.
    return {
        .title = "采购单选择 (按SHIFT或CTRL可一次选入多张采购单)",
        .source = source,
        .data_object = lists_returns ? object::d_import_select_binvoice
                       : for_invoice ? object::d_import_select_cinvoice
                                     : object::d_import_select_bimport,
        .condition = std::move(condition),
        .answer = event::ue_importselected,
        .mixed_vendors = "不能同时选择不同供应商的采购单！",
        .select_tooltip = "按SHIFT或CTRL键可一次选入多张采购单",
        .exit_text = "取消(&C)",
    };
}

}  // namespace buydesk
