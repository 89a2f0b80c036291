/*
 * Fetches sums by category, and by series too in a stacked graph, and turns them into a new
 * `Plot`. `retrieve` takes the chosen grouping, has the value expression split into columns and
 * the SQL built from them, then gathers the rows in a `GraphSums` and notifies the screen. The row
 * handler reads the columns by position, so their order in the query and in the handler must
 * change together.
 */
#include "runtime/graph_grid.h"

#include <algorithm>

#include "runtime/graph_sums.h"
#include "runtime/runtime.h"

namespace buydesk {
namespace {

/// The columns of a value expression: the one to sum, then those to subtract from it.
std::vector<std::string_view> terms_of(std::string_view values) {
    constexpr std::string_view opening = "sum(";
    constexpr std::string_view closing = " for graph)";
    constexpr std::string_view minus = " - ";
    if (!values.starts_with(opening) || !values.ends_with(closing)) {
        throw std::logic_error(concat("not a value expression: ", values));
    }
    values.remove_prefix(opening.size());
    values.remove_suffix(closing.size());

    std::vector<std::string_view> terms;
    // "sum(a - b for graph)" gives a and b. The terms are views into `values`, whose text must
    // outlive them.
    for (const auto term : std::views::split(values, minus)) terms.emplace_back(term.begin(), term.end());
    return terms;
}

/// Gives the `keys`, then the sum of each of the `terms`, then the category's name if it has a table of
/// names. Only sums are exact on every engine, so the subtracting is left to the reader.
Statement sums_query(const DataObject& object, const Grouping& by, const std::vector<std::string_view>& keys,
                     const std::vector<std::string_view>& terms, Condition condition) {
    // A name that the data object lacks throws here and never reaches the SQL.
    const auto sql = [&](std::string_view column) { return object.column(column).sql(); };
    const std::string groups = join(keys | std::views::transform(sql), ", ");
    std::string query = concat("SELECT ", sql(keys.front()), " AS category");
    for (const std::string_view key : keys | std::views::drop(1)) query += concat(", ", sql(key));
    for (const std::string_view term : terms) query += concat(", sum(", sql(term), ")");
    query += concat(" FROM ", object.from);
    if (!condition.sql.empty()) query += concat(" WHERE ", condition.sql);
    query += concat(" GROUP BY ", groups);
    // The names come with the sums, so only those of the categories that sold. The condition stays inside,
    // where its columns are the sales' own.
    if (!by.names_table.empty()) {
        // The left join keeps a category that has no entry in the table of names.
        query = concat("SELECT sums.*, names.name FROM (", query, ") sums LEFT JOIN ", by.names_table,
                       " names ON names.", by.category, " = sums.category");
    }
    return {std::move(query), std::move(condition.arguments)};
}

}  // namespace

GraphGrid::GraphGrid(Window& window, std::string_view name, std::string_view data_object)
    : Grid(window, name, data_object) {
    // Must come before the call of `grouping`, which looks this category up. `at` throws if the
    // data object has no groupings.
    gr_graph.category = object().groupings.at(0).category;
    plot_ = std::make_shared<Plot>(Plot{.title = std::string{grouping().title}});
}

void GraphGrid::retrieve(Arguments arguments) {
    const Grouping& by = grouping();
    const bool stacked = is_stacked(gr_graph.graphtype);
    std::vector keys{by.category};
    if (stacked) keys.push_back(by.series);
    const std::vector terms = terms_of(gr_graph.values);
    const Statement query = sums_query(object(), by, keys, terms,
                                       both({object().where, std::move(arguments)}, added_condition()));

    Progress progress{window().runtime(), "正在统计……"};
    GraphSums sums;
    const auto add = [&](std::size_t, const Record& row) {
        // With two keys and two terms, a row holds the category, the series, two sums and then any
        // name, at 0 to 4. The first sum is therefore at `keys.size()`. A missing sum counts as 0.
        Decimal value = row.number(keys.size()).value_or(0);
        for (std::size_t i = 1; i < terms.size(); ++i) value -= row.number(keys.size() + i).value_or(0);
        sums.add(row.text(0), row.text(keys.size() + terms.size()),
                 stacked ? std::optional{row.text(1)} : std::nullopt, value);
    };
    // The request only refers to the SQL and the arguments, so `query` must live until the select
    // is over.
    window().sqlca().select({.sql = query.sql,
                             .runs = {&query.arguments, 1},
                             .on_row = add,
                             .on_wait = [&] { progress.report(0); },
                             .is_small = true});

    // Replaced only once all rows are in, so a select that throws leaves the old plot standing.
    // Whoever still holds the old plot keeps it unchanged.
    plot_ = std::make_shared<Plot>(Plot{
        .type = gr_graph.graphtype,
        .title = std::string{by.title},
        .subtitle = gr_graph.subtitle,
        .value_label = gr_graph.values_label,
        .value_format = gr_graph.values_format,
        .series = sums.series(),
        .categories = by.is_month ? sums.by_month() : sums.ranked(),
    });
    notify();
}

void GraphGrid::set_preview(PrintPreview preview) {
    preview_ = preview;
    notify();
}

Outcome GraphGrid::click() {
    return window().act([this] {
        if (clicked) clicked();
    });
}

const Grouping& GraphGrid::grouping() const {
    const auto found = std::ranges::find(object().groupings, gr_graph.category, &Grouping::category);
    // The category can be set from outside, so one that matches no grouping is treated as a
    // programming error.
    if (found == object().groupings.end()) throw std::logic_error(concat("no category ", gr_graph.category));
    return *found;
}

}  // namespace buydesk
