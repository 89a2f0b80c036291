/*
 * Works document windows through their own grids and buttons instead of writing to the database. A
 * clerk is bound to one window, opened by `at` or found by `viewing`; the typing functions then
 * fill its header and lines, and `press` and `pick` click its buttons. All typing ends in
 * `type_into`, one cell at a time, and a refused value shows as false.
 */
#include "host/clerk.h"

#include <algorithm>

#include "framework/names.h"

namespace buydesk {

Clerk::Clerk(std::shared_ptr<Window> window) : window_(std::move(window)) {
    // Tests the member, as the parameter has been moved from.
    if (!window_) throw WindowDidNotOpen{};
}

Clerk Clerk::at(Workstation& workstation, const DocumentType& type, WindowKind kind) {
    return Clerk{workstation.runtime().open(type.window(kind))};
}

// Follows the path through the list window: the search fills `dw_list`, its distinct ids go to
// `dw_1`, and `cb_modify` is pressed. The view window is then looked up among the open ones; if it
// is not there, the constructor throws `WindowDidNotOpen`.
Clerk Clerk::viewing(Workstation& workstation, const DocumentType& type, const Condition& search) {
    const Clerk list{workstation.runtime().open(type.list_window())};
    Grid& found = list.window().control<Grid>("dw_list");
    found.search(search);
    workstation.host().gf_getdistinct(found, list.window().control<Grid>("dw_1"), type.id_column);
    list.press("cb_modify");
    return Clerk{workstation.runtime().find_open(type.window(WindowKind::view))};
}

Clerk Clerk::viewing(Workstation& workstation, const DocumentType& type, const std::string& id) {
    const Column& id_column = workstation.runtime().data_object(type.list_object()).column(type.id_column);
    return viewing(workstation, type, equals(id_column, id));
}

Grid& Clerk::header() const { return window_->control<Grid>("dw_master"); }

Grid& Clerk::lines() const {
    // The grid of lines goes by one of two names, depending on the window.
    return window_->control<Grid>(window_->find_control("dw_product") ? "dw_product" : "dw_detail");
}

std::string Clerk::id() const {
    const auto row = header().current();
    return row ? row->text(header().object().key.front()) : "";
}

bool Clerk::type(std::string_view column, std::string text) const {
    return type_into(header(), header().current_row(), column, std::move(text));
}

bool Clerk::type(int line, std::string_view column, std::string text) const {
    return type_into(lines(), line, column, std::move(text));
}

bool Clerk::enter(const std::vector<TypedLine>& typed) const {
    Grid& grid = lines();
    // Stops at the first refused value. The lines before it, and the cells already accepted in its
    // own line, stay as typed.
    return std::ranges::all_of(typed, [&](const TypedLine& line) {
        if (grid.row_count() == 0 || !grid.row(grid.row_count()).text(col::product_id).empty())
            grid.insert_row();
        const int row = grid.row_count();
        // The product goes first because it brings the proposed quantity and price, which the
        // typed ones then replace.
        return type(row, col::product_id, line.product_id) &&
               (line.qty.empty() || type(row, col::qty, line.qty)) &&
               (line.price.empty() || type(row, col::price, line.price));
    });
}

Outcome Clerk::press(std::string_view button) const { return window_->control<Button>(button).click(); }

Outcome Clerk::pick(std::string_view button, const std::vector<std::string>& ids) const {
    if (press(button) == Outcome::stopped) return Outcome::stopped;
    // The header's table tells which picker the button opens: a receipt picks from orders, other
    // documents from `w_import_select`.
    const bool takes_orders = header().object().table == receipt_type.header_table;
    const auto picker =
        window_->runtime().find_open(takes_orders ? win::w_iorder_select : win::w_import_select);
    // A button can go through without a picker being open afterwards; that counts as stopped too.
    if (!picker) return Outcome::stopped;

    Grid& offered = picker->control<Grid>("dw_master");
    const std::string_view id_column = offered.object().columns.front().name;
    // Sets the selection of each row, so one not asked for ends up unselected. Ids that the picker
    // does not offer are passed over without notice.
    for (const Row row : offered.rows()) row.select(std::ranges::count(ids, row.text(id_column)) != 0);
    return picker->control<Button>("cb_select").click();
}

bool type_into(Grid& grid, int row, std::string_view column, std::string text) {
    // A column that is not editable is a mistake of the caller, so it throws instead of returning
    // false like a refused value.
    if (!grid.is_editable(grid.object().column(column)))
        throw std::logic_error(concat(column, " cannot be typed into"));
    grid.window().set_focus(grid);
    // Moving to the cell can be stopped; then nothing is typed. Otherwise `accept_text` decides on
    // the new text.
    if (grid.move_to(row, column) == Outcome::stopped) return false;
    grid.type(std::move(text));
    return grid.accept_text();
}

}  // namespace buydesk
