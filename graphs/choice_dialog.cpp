/*
 * Lets the user mark rows of a grid and closes with their ids as a piece of SQL, which the opener
 * appends to its own condition.
 */
#include "graphs/choice_dialog.h"

namespace buydesk::graphs {

ChoiceDialog::ChoiceDialog(Runtime& runtime, const ChoiceKind& kind)
    : Window(runtime, kind.window), kind_(kind), dw_master_(add<Grid>("dw_master", kind.data_object)) {
    title = kind.title;
    size = kind.size;
    dw_master_.ib_rowselect = true;
    // No row may start out marked, because marking none stands for all.
    dw_master_.preselects = false;
    dw_master_.read_only = true;
    default_button = &add_button("cb_ok", {"选择(&S)"}, [this] { close_with(condition()); });
    add_exit_button("cb_cancel", {"取消(&C)"});
    layout = {
        {.left = {&dw_master_}, .stretch = 1},
        {.left = {&add<Label>(
             "st_hint", "多选：Insert 或空格 选中或取消本行，Shift+↑↓ 连选，Ctrl+单击 挑选；不选即为全部")},
         .right = {default_button, cancel_button}},
    };
}

void ChoiceDialog::open(const st_parms& /*parms*/) {
    dw_master_.retrieve();
    set_focus(dw_master_);
}

std::string ChoiceDialog::condition() {
    std::vector<std::string> tests;
    for (const Row& row : dw_master_.selected_rows()) {
        tests.push_back(concat(kind_.tested_column, "=", as_literal(row.text(kind_.id_column))));
    }
    // The parentheses keep the `or`s together, as AND binds tighter: ids A and B give ` and
    // (column=A or column=B) `.
    return tests.empty() ? "" : concat(" and (", join(tests, " or "), ") ");
}

}  // namespace buydesk::graphs
