#include "framework/document_type.h"

#include "framework/names.h"
#include "runtime/text.h"

namespace buydesk {

constexpr DocumentType order_type{
    .word = "iorder",
    .noun = "采购订单",
    .id_prefix = "CD",
    .id_column = col::iorder_id,
    .date_column = col::orderdate,
    .header_table = "Tiorder",
    .line_table = "Tiorder_product",
    .has_help_page = true,
    .save_right = {"", "", right::modify},
    .red_reversed = {"3", "4"},
    .counted = {.what = "到货", .by = "采购单"},
    .messages =
        {
            .save_of_audited = {"单据已审核，不能再修改！", "单据已审核，不能再修改！",
                                "单据已审核，不能修改！"},
            .unaudit_of_unaudited = "只有已审核单据才能取消审核！",
            .delete_of_red_reversed = "红冲的单据，不能删除！",
        },
    .view_title = "查看、修改",
    .tooltips =
        {
            .add = "自动保存当前采购订单，并新增一张采购订单",
            .save = {"审核之前可以修改，审核之后不能修改", "审核之前可以修改单据", "审核之前可以修改"},
            .audit = {"审核之后不能修改", "审核之后不允许修改单据", "审核之后不能修改"},
            .unaudit = "取消审核",
            .erase = "删除当前采购订单",
            .print = {"打印当前采购订单"},
            .list_view = "查看、修改、删除、红冲当前单据",
        },
};

constexpr DocumentType receipt_type{
    .word = "import",
    .noun = "采购单",
    .id_prefix = "CG",
    .id_column = col::import_id,
    .date_column = col::importdate,
    .header_table = "Timport",
    .line_table = "Timport_product",
    .source_column = col::iorder_id,
    .has_depot = true,
    .has_help_page = true,
    .numbers_batches = true,
    .trims_product = true,
    .save_right = {"", right::modify, right::modify},
    .counted = {.what = "退货或开票", .by = "退货单、进项发票"},
    .messages = {.vendor_locked = "选定订单后，供应商不能更改！"},
    .tooltips =
        {
            .add = "自动保存当前采购单，并新增一张采购单",
            .save = {"", "审核之前可以修改，审核之后不能修改", "审核之前可以修改，审核之后不能修改"},
            .audit = {"审核之后，自动生成应付帐款，增加库存，并更新对应订单的到货数量"},
            .unaudit = "取消审核后，自动删除对应的应付帐款，恢复库存，并恢复对应订单的到货数量",
            .erase = "删除后，自动删除对应的应付帐款，恢复库存，并恢复对应订单的到货数量",
            .print = {"打印当前采购单", "打印当前采购单", "打印当前采购入库单"},
            .list_query = "系统支持模糊查询及多条件组合查询",
            .list_view = "未审核的采购单可以修改",
        },
};

constexpr DocumentType return_type{
    .word = "bimport",
    .noun = "采购退货单",
    .id_prefix = "CB",
    .id_column = col::bimport_id,
    .date_column = col::bimportdate,
    .header_table = "Tbimport",
    .line_table = "Tbimport_product",
    .source_column = col::import_id,
    .has_depot = true,
    .trims_product = true,
    .trims_vendor_and_depot = true,
    .save_right = {"", right::modify, right::modify},
    .counted = {.what = "开票", .by = "进项发票"},
    .messages =
        {
            .nothing_to_audit = "当前没有需审核的单据！",
            .vendor_locked = "选定采购单后，供应商不能更改！",
        },
    .tooltips =
        {
            .previous = {"查看上一张", "上一张", "查看上一张"},
            .next = {"查看下一张", "下一张", "查看下一张"},
            .add = "保存采购退货单后新增一张采购退货单",
            .save = {"保存当前采购退货单，审核之前不生成应付帐款和减少库存"},
            .audit = {"单据审核后自动生成应付帐款并减去库存，审核后不能修改"},
            .unaudit = "采购退货单反审核后，系统自动删除该单对应应付帐款并恢复库存",
            .erase = "采购退货单删除后，系统自动删除该单对应应付帐款并恢复库存",
            .print = {"打印当前采购退货单", "打印采购退货单", "打印当前采购退货单"},
            .exit = {"退出采购退货单", "", "退出采购退货单"},
            .list_query = "系统提供模糊查询及多个条件组合查询",
            .list_view = "查看采购退货单，未审核单据可以修改",
        },
    .audit_button = {"cb_check", "uo_5", "cb_check"},
};

constexpr DocumentType invoice_type{
    .word = "cinvoice",
    .noun = "进项发票",
    .id_prefix = "CF",
    .id_column = col::cinvoice_id,
    .date_column = col::invoicedate,
    .header_table = "Tcinvoice",
    .line_table = "Tcinvoice_product",
    .source_column = col::import_id,
    .is_printable = false,
    .has_pack_units = false,
    .numbers_batches = true,
    .save_right = {"", right::modify, right::audit},
    .save_stamps = {false, false, true},
    .audit_stamps = {false, true, true},
    .messages = {.vendor_locked = "选定采购单后，供应商不能更改！"},
    .tooltips =
        {
            .add = "自动保存当前进项发票后，新增一张进项发票",
            .save = {"审核之前可以修改，审核之后不允许修改", "审核之前系统可以修改单据，审核之后不能修改",
                     "审核之前可以修改单据，审核之后不能修改单据"},
            .audit = {"审核后自动更新对应采购单的开票数量及金额",
                      "审核后自动更新对应采购单的开票数量及开票金额",
                      "审核后自动更新对应采购单的开票数量及开票金额"},
            .unaudit = "反审核后，系统自动更新对应采购单的开票数量及金额",
            .erase = "删除进项发票，系统自动更新对应采购单的开票数量及金额",
            .list_view = "审核之前可以修改",
        },
    .audit_in_upper_row = {true, false, false},
    .takes_back_in_upper_row = true,
};

bool DocumentType::is_red_reversed(std::string_view status) const {
    return status == red_reversed[0] || status == red_reversed[1];
}

std::string DocumentType::window(WindowKind kind) const {
    return concat("w_", word, ByKind{"_input", "_check", "_delete"}[kind]);
}

std::string DocumentType::title(WindowKind kind) const {
    return concat(noun, ByKind<std::string_view>{"录入", "审核", view_title}[kind],
                  "(添加明细请按鼠标右键或F2)");
}

std::string DocumentType::tag(WindowKind kind) const {
    return concat(noun, ByKind{"录入", "审核", "查询及修改"}[kind]);
}

std::string DocumentType::list_window() const { return concat("w_", word, "_list"); }

std::string DocumentType::header_object(WindowKind kind) const {
    return concat("d_", word, kind == WindowKind::view ? "_delete" : "_input");
}

std::string DocumentType::line_object() const { return concat("d_", word, "_product"); }
std::string DocumentType::list_object() const { return concat("d_", word, "_list"); }
std::string DocumentType::distinct_object() const { return concat("d_", word, "_list_distinct"); }

}  // namespace buydesk
