/*
 * Turns the description of a data object into SQL, finding columns by name and building the test
 * for one row and the query for many.
 */
#include "runtime/data_object.h"

#include <algorithm>
#include <ranges>

#include "runtime/text.h"

namespace buydesk {

std::size_t DataObject::index_of(std::string_view column) const {
    const auto found = std::ranges::find(columns, column, &Column::name);
    if (found == columns.end()) throw std::logic_error(concat(name, " has no column ", column));
    return static_cast<std::size_t>(found - columns.begin());
}

// A key of a and b gives "a = ? AND b = ?".
std::string DataObject::key_test() const { return concat(join(key, " = ? AND "), " = ?"); }

Statement DataObject::select(Arguments arguments, const Condition& condition) const {
    // The fixed test goes first, together with the retrieve's arguments, to keep the values in the
    // order of the marks.
    Condition all = both({where, std::move(arguments)}, condition);
    std::string sql =
        concat("SELECT ", join(columns | std::views::transform(&Column::sql), ", "), " FROM ", from);
    if (!all.sql.empty()) sql += concat(" WHERE ", all.sql);
    if (!order_by.empty()) sql += concat(" ORDER BY ", order_by);
    return {std::move(sql), std::move(all.arguments)};
}

}  // namespace buydesk
