#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/column.h"
#include "runtime/condition.h"
#include "runtime/grouping.h"

namespace buydesk {

/// What a grid shows, where its rows come from and where they are saved.
struct DataObject {
    enum class Style {
        table,
        form,  ///< the current row only, field by field
    };

    std::string name;
    Style style = Style::table;
    std::vector<Column> columns;

    std::string from = {};
    /// Its `?` marks take the arguments of a retrieve.
    std::string where = {};
    std::string order_by = {};
    /// The SQL names that a text given to `of_addcondition` may test.
    std::vector<std::string> condition_columns = {};

    /// The table that an update writes, and the columns by which it finds a row.
    std::string_view table = {};
    std::vector<std::string_view> key = {};
    /// Whether the key is one number that the database gives to each new row.
    bool key_is_generated = false;

    /// For a graph, the ways to split its rows. The first applies until the window chooses another.
    std::vector<Grouping> groupings = {};

    /// Asking for a column that is not there is a programming error.
    std::size_t index_of(std::string_view column) const;
    const Column& column(std::string_view column) const { return columns[index_of(column)]; }

    /// The test that finds one row; its `?` marks take the key.
    std::string key_test() const;
    /// The query for the rows that `arguments` select and that also meet `condition`.
    Statement select(Arguments arguments, const Condition& condition) const;
};

}  // namespace buydesk
