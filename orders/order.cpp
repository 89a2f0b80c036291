/*
 * Fills and checks a purchase order and lets a user complete it by force or undo that. Lines are
 * checked as they are numbered, and toggle_completion moves the order between audited and
 * completed.
 */
#include "orders/order.h"

#include "framework/actions.h"
#include "framework/checks.h"

namespace buydesk {

void Order::fill_new_header(Row header) {
    header.set(col::duty_person, host.gs_username());
    header.set(col::predate, host.gd_get_today());
}

// Receipts add their arrivals to this counter and take over the quantity less it.
void Order::fill_new_line(Cells& line) const { line.set(col::iqty, 0); }

void Order::enter_product(Row line, const Product& product, const Proposal& proposal) {
    offer(line, proposal, product);
    product.describe(line);
}

void Order::checkmaster() {
    check_vendor(*this);
    require_field(*this, col::duty_person, "业务员不能为空!");
    require_field(*this, col::predate, "到货日期不能为空!");
}

void Order::checkdetail() {
    LineCheck check{*this};
    for (const Row line : dw_product.rows()) {
        // An order may leave a quantity or a price open.
        const auto qty = line.number(col::qty);
        const auto price = line.number(col::price);
        check.product(line);
        // An empty quantity passes but 0 does not, whereas a price may be empty or 0.
        check.require(!qty || *qty > 0, line, col::qty, "订货数量不能为零或负数!");
        check.require(!price || *price >= 0, line, col::price, "价格不能为负数!");
        line.set(col::serial_no, line.position());
        // A product may stand on one line only, whatever the quantity or price.
        if (const int earlier = check.earlier_like(line, {col::product_id}))
            check.refuse_repeat(earlier, line);
    }
}

std::vector<Control*> Order::add_buttons() {
    if (kind != WindowKind::view) return {};
    return {&window.add_button(
        "cb_break", {"终止", "对于只有部分到货的采购订单，可以点击终止来取消该采购订单", "", "Alt+Z"},
        [this] { toggle_completion(); })};
}

void Order::toggle_completion() {
    require_right(host, type.word, right::modify);
    if (type.is_red_reversed(status())) throw Refusal("红冲的单据不能修改！");
    if (status() == status::entered) throw Refusal("未审核的单据不能修改完成标志！");

    // Entered and red-reversed orders are already refused above. Undoing leads back to audited
    // however the order came to be completed, by arrivals or by force.
    if (status() == status::completed) {
        runtime().confirm("解除完成标志？");
        change_status(*this, {status::audited, "解除完成", "解除完成失败！"});
    } else {
        runtime().confirm("强制完成订单？");
        change_status(*this, {status::completed, "强制完成", "强制完成失败！"});
    }
}

}  // namespace buydesk
