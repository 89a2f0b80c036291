/*
 * Describes the order picker, whose answer event ue_iorderselected must match the one Receipt
 * listens for on its master grid, or the chosen orders would not arrive.
 */
#include "orders/order_picker.h"

#include "framework/names.h"

namespace buydesk {

PickerSetup order_picker(const st_parms& parms) {
    return {
        .title = "采购订单选择 ，按SHIFT或CTRL键可一次选择多个采购订单",
        .source = order_type,
        .data_object = object::d_iorder_select,
        .condition = vendor_condition(order_type, parms.stringparm),
        .answer = event::ue_iorderselected,
        .mixed_vendors = "不能同时选择不同供应商的订单！",
        .select_tooltip = "按SHIFT或CTRL键可一次选择多张采购订单",
        .exit_text = "退出(&X)",
    };
}

}  // namespace buydesk
