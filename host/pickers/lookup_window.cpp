/*
 * Shows the list that a `Lookup` describes, either retrieved for the opener's parameters under a
 * line that names the product, or in full with a filter box. Where the lookup names an answer
 * event, a button closes the window and triggers that event on the caller's grid.
 */
#include "host/pickers/lookup_window.h"

namespace buydesk {

void LookupWindow::open(const st_parms& parms) {
    if (!lookup_.special_right.empty() && !host_.gf_check_userspright(lookup_.special_right)) throw Refusal{};
    title = lookup_.title;
    size = {820, 500};

    Grid& dw_list = add<Grid>("dw_list", lookup_.object);
    dw_list.read_only = dw_list.ib_rowselect = true;
    if (lookup_.arguments) {
        const Arguments arguments = lookup_.arguments(parms);
        dw_list.retrieve(arguments);
        layout = {product_band(arguments.front())};
        set_focus(dw_list);
    } else {
        filtered_.emplace(dw_list).retrieve();
        layout = {filtered_->band()};
        set_focus(filtered_->box());
    }

    Band buttons{.left = {&add<Label>("st_hint", lookup_.hint)}};
    if (!lookup_.answer.empty()) {
        // The caller is captured by value, because `parms` need not outlive `open`.
        default_button = &add_button("cb_select", {"确定(&O)"}, [this, &dw_list, caller = parms.dw] {
            close_and_answer(dw_list, caller, lookup_.answer);
        });
        buttons.right.push_back(default_button);
    }
    buttons.right.push_back(&add_exit_button());
    // The list and buttons go below the band that either branch has put first.
    layout.insert(layout.end(), {{.left = {&dw_list}, .stretch = 1}, buttons});
    KeptWindow::open(parms);
}

Band LookupWindow::product_band(const Value& product_id) {
    const auto product = sqlca().select_one("SELECT name FROM Tproduct WHERE product_id = ?", {product_id});
    return {.left = {&add<Label>("st_product",
                                 product ? concat("产品：", product_id.text(), "  ", product->text(0))
                                         : "本行还没有输入产品。")}};
}

void close_and_answer(Grid& picked, const GridLoan& caller, std::string_view event) {
    // `picked` is still handed over after this call, so closing must not destroy the window at
    // once.
    picked.window().close();
    if (Grid* grid = caller.get()) grid->trigger(event, {picked});
}

}  // namespace buydesk
