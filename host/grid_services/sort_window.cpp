/*
 * Offers the shown columns of another grid as sort keys and passes the chosen ones to its sort.
 * The form has one row with a column and a direction for each entry of `levels`, and keys_in reads
 * that row back when the clerk confirms. Form and reader both walk `levels`, so a further entry
 * there is enough for another key.
 */
#include "host/grid_services/sort_window.h"

#include "host/columns.h"

namespace buydesk {
namespace {

/// The two fields of one sort key.
struct Level {
    std::string_view caption;
    std::string_view column;
    std::string_view direction;
};

// The order here is the order of precedence: a later key decides only between rows that the
// earlier ones leave equal.
constexpr Level levels[] = {
    {"首先按", "column_1", "direction_1"},
    {"其次按", "column_2", "direction_2"},
    {"最后按", "column_3", "direction_3"},
};

constexpr const char* ascending = "asc";
constexpr const char* descending = "desc";

DataObject fields_for(const DataObject& sorted) {
    std::vector<Choice> columns;
    for (const Column& column : sorted.columns) {
        // The stored value is the column's name, which keys_in looks up again; the caption is what
        // the clerk sees.
        if (column.is_shown()) columns.push_back({std::string{column.name}, std::string{column.caption}});
    }
    std::vector<Column> fields;
    for (const Level& level : levels) {
        fields.push_back(
            editable(with_choices(shown(level.column, level.caption, ColumnType::text, 14), columns)));
        fields.push_back(editable(with_choices(shown(level.direction, "顺序", ColumnType::text, 8),
                                               {{ascending, "升序"}, {descending, "降序"}})));
    }
    return {.name = "d_sort", .style = DataObject::Style::form, .columns = std::move(fields)};
}

std::vector<SortKey> keys_in(Row chosen, const DataObject& sorted) {
    std::vector<SortKey> keys;
    for (const Level& level : levels) {
        // A level without a column is skipped and later ones move up: if only the second is filled
        // in, it becomes the first key. The name is taken from the sorted object, not from this
        // local text, which ends with the loop's turn.
        const std::string column = chosen.text(level.column);
        if (!column.empty())
            keys.push_back({sorted.column(column).name, chosen.text(level.direction) == descending});
    }
    return keys;
}

}  // namespace

void SortWindow::open(const st_parms& parms) {
    const Grid* sorted = parms.dw.get();
    if (!sorted) throw Refusal{};
    title = "排序";
    size = {480, 170};

    Grid& dw_sort = add<Grid>("dw_sort", fields_for(sorted->object()));
    const Row chosen = dw_sort.append();
    // With a direction already set, choosing a column is enough.
    for (const Level& level : levels) chosen.set(level.direction, ascending);

    // `chosen` refers to the row in the form, so the handler reads what stands there at the press,
    // not the values at opening. The sorted grid may be gone by then, in which case nothing is
    // sorted.
    default_button = &add_button("cb_ok", {"确定(&O)", "", "Sort!"}, [this, chosen, loan = parms.dw] {
        if (Grid* grid = loan.get()) grid->sort(keys_in(chosen, grid->object()));
        close();
    });
    layout = {{.left = {&dw_sort}},
              {.left = {}, .right = {default_button, &add_exit_button("cb_cancel", {"取消(&C)"})}}};
    set_focus(dw_sort);
}

}  // namespace buydesk
