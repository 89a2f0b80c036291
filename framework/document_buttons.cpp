#include "framework/document_buttons.h"

#include "framework/actions.h"

namespace buydesk {

Button& add_print_button(Document& document) {
    const DocumentType& type = document.type;
    const ButtonFace face{"打印(&P)", std::string{type.tooltips.print[document.kind]}, "Print!"};
    return document.window.add_button("cb_print", face, [&document, &type] {
        document.follow_lines();
        require_right(document.host, type.word, right::print);
        if (document.has_unsaved_changes() && document.runtime().ask("数据已改变，保存否？") == Answer::yes) {
            save(document);
        }
        document.runtime().open(win::w_print, {.stringarr = {std::string{type.word}, document.id()}});
    });
}

Button& add_pay_button(Document& document, const PayButton& button) {
    Grid& dw_pay = document.window.add<Grid>("dw_pay", object::d_import_pay);
    const ButtonFace face{"付款(&F)", std::string{button.tooltip}, button.picture};
    return document.window.add_button("cb_pay", face, [&document, &dw_pay, button] {
        require_right(document.host, button.module, right::input);
        if (document.status() == status::entered) {
            throw Refusal(concat(document.type.noun, "未审核，不能查看付款单！"));
        }
        if (!button.red_reversed_refusal.empty() && document.type.is_red_reversed(document.status())) {
            throw Refusal(button.red_reversed_refusal);
        }
        document.runtime().open(win::w_pay_delete, {.dw = lend_for_document(document, dw_pay),
                                                    .stringparm = document.id(),
                                                    .stringarr = {std::string{button.payable_type}}});
    });
}

std::string vendor_for_picker(Document& document) {
    std::string vendor_id = document.vendor_id();
    if (vendor_id.empty()) throw Refusal("请先输入供应商！", {&document.dw_master, 0, col::vendor_id});
    return vendor_id;
}

Button& add_source_button(Document& document, std::string_view name, ButtonFace face, std::string_view mode) {
    return document.window.add_button(name, std::move(face), [&document, mode] {
        const std::string vendor_id = vendor_for_picker(document);
        document.runtime().open(win::w_import_select, {.dw = document.dw_master.lend(),
                                                       .stringarr = {vendor_id, std::string{mode}}});
    });
}

GridLoan lend_for_document(Document& document, Grid& grid) {
    grid.retrieve({document.id()});
    grid.recall();
    return grid.lend();
}

}  // namespace buydesk
