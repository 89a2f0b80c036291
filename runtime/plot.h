#pragma once

#include <string>
#include <vector>

#include "runtime/decimal.h"

namespace buydesk {

/// The numbers are the codes of the attribute `graphtype`.
enum class GraphType {
    area = 1,
    bar,
    bar_3d,
    solid_bar,
    stacked_bar,
    solid_stacked_bar,
    column,
    column_3d,
    solid_column,
    stacked_column,
    solid_stacked_column,
    line,
    pie,
    scatter,
    area_3d,
    line_3d,
    pie_3d,
};

constexpr bool is_stacked(GraphType type) {
    using enum GraphType;
    return type == stacked_bar || type == solid_stacked_bar || type == stacked_column ||
           type == solid_stacked_column;
}

/// The figures of a graph and the words around them: all that is needed to draw it.
struct Plot {
    /// As many as the eye can tell apart by colour. Further ones are summed into one more.
    static constexpr std::size_t most_named_series = 16;

    struct Category {
        std::string label;
        Decimal total = {};
        /// The share of each series in the total.
        std::vector<Decimal> parts = {};
    };

    GraphType type = GraphType::column;
    std::string title = {};
    std::string subtitle = {};
    std::string value_label = {};
    /// Such as "#,##0": a comma asks for grouped digits, and each 0 after a point for a decimal.
    std::string value_format = {};
    /// Only a stacked type has series.
    std::vector<std::string> series = {};
    std::vector<Category> categories = {};

    /// `value` in the value format.
    std::string formatted(const Decimal& value) const;
};

}  // namespace buydesk
