#pragma once

#include <string_view>

namespace buydesk {

/// One way to split the rows of a data object into the categories of its graph.
struct Grouping {
    /// The column whose values are the categories.
    std::string_view category;
    /// The column by which a stacked type splits each category.
    std::string_view series;
    std::string_view title;
    /// Whether the category is the first day of a month. Months run in order; all else is ranked by value.
    bool is_month = false;
    /// Where the category is an id, the table that has its `name` beside it.
    std::string_view names_table = {};
};

}  // namespace buydesk
