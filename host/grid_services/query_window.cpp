/*
 * Builds a form out of the columns of another grid and turns what is typed there into one
 * condition. open has fields_for make the fields and adds the single row that holds the input. On
 * confirmation condition_on reads that row column by column, and the joined result goes to the
 * grid's search. Both sides derive the names of range fields from the same two helpers, so they
 * must go on using them.
 */
#include "host/grid_services/query_window.h"

#include <utility>

#include "host/columns.h"

namespace buydesk {
namespace {

constexpr int narrow = 12;
constexpr int double_width = 40;

std::string lower_bound_of(const Column& column) { return concat(column.name, "_from"); }
std::string upper_bound_of(const Column& column) { return concat(column.name, "_to"); }

}  // namespace

void QueryWindow::open(const st_parms& parms) {
    const Grid* searched = parms.dw.get();
    if (!searched) throw Refusal{};
    title = "查找";
    size = {980, 260};

    dw_query_ = &add<Grid>("dw_query", fields_for(searched->object()));
    dw_query_->append();
    auto& rb_contains = add<RadioButton>("rb_contains", "包含");
    rb_equals_ = &add<RadioButton>("rb_equals", "等于");
    rb_contains.check();

    // The window stays until the search has worked, so that a failure loses no condition.
    default_button = &add_button("cb_ok", {"确定(&O)", "", "Search!"}, [this, loan = parms.dw] {
        // The grid is asked for anew, as it may be gone by the time the button is pressed; then
        // the window just closes. A Refusal from condition_on leaves before search and close are
        // reached.
        if (Grid* grid = loan.get()) {
            Condition all;
            for (const Column& column : grid->object().columns) {
                if (column.is_shown()) all = both(std::move(all), condition_on(column));
            }
            grid->search(all);
        }
        close();
    });
    layout = {
        {.left = {&add<Label>("st_hint", "填写一项或多项条件，留空表示不限；随时按 Alt+O 开始查找。")}},
        {.left = {dw_query_}},
        {.left = {&add<Label>("st_match", "文字条件："), &rb_contains, rb_equals_},
         .right = {default_button, &add_exit_button("cb_cancel", {"取消(&C)"})}},
    };
    set_focus(*dw_query_);
}

DataObject QueryWindow::fields_for(const DataObject& searched) {
    // The views returned here must outlive this call. A deque leaves its elements in place when it
    // grows at the end; a vector would move them, and the views would dangle.
    const auto kept = [this](std::string text) -> std::string_view {
        return texts_.emplace_back(std::move(text));
    };
    std::vector<Column> fields;
    // False while a text field stands alone in its row. A range fills a whole row and so leaves
    // this true.
    bool is_paired = true;
    for (const Column& column : searched.columns) {
        if (!column.is_shown()) continue;
        if (column.type == ColumnType::text) {
            fields.push_back(editable(
                with_choices(shown(column.name, column.caption, column.type, narrow), column.choices)));
            is_paired = !is_paired;
            continue;
        }
        // The fields stand in pairs, so that no range is split over two rows.
        if (!std::exchange(is_paired, true)) fields.back().width = double_width;
        fields.push_back(editable(
            shown(kept(lower_bound_of(column)), kept(concat(column.caption, " 从")), column.type, narrow)));
        fields.push_back(editable(
            shown(kept(upper_bound_of(column)), kept(concat(column.caption, " 至")), column.type, narrow)));
    }
    return {.name = "d_query", .style = DataObject::Style::form, .columns = std::move(fields)};
}

Condition QueryWindow::condition_on(const Column& column) const {
    const Row typed = dw_query_->row(1);
    if (column.type == ColumnType::text) {
        const std::string text = typed.text(column.name);
        // Blank input sets no limit. A value picked from choices is compared exactly as it stands,
        // whichever button is checked; free text is trimmed first.
        if (trimmed(text).empty()) return {};
        if (!column.choices.empty()) return equals(column, text);
        return (rb_equals_->is_checked() ? equals : contains)(column, trimmed(text));
    }

    // The name is taken from the form's own column, whose text lives in texts_, because the string
    // made by lower_bound_of is gone after this line.
    const Column& lower = dw_query_->object().column(lower_bound_of(column));
    const Value from = typed.value(lower.name);
    const Value to = typed.value(upper_bound_of(column));
    // Either end may stay empty, which leaves that side open: 5 in the first field alone asks for
    // at least 5. From 5 to 3 is refused, while 5 to 5 is accepted.
    if (!to.is_null() && to < from) {
        throw Refusal(concat("“", column.caption, "”的起始值不能大于截止值！"), {dw_query_, 0, lower.name});
    }
    return both(from.is_null() ? Condition{} : at_least(column, from),
                to.is_null() ? Condition{} : at_most(column, to));
}

}  // namespace buydesk
