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
    for (const auto term : std::views::split(values, minus)) terms.emplace_back(term.begin(), term.end());
    return terms;
}

/// Gives the `keys`, then the sum of each of the `terms`. Only sums are exact on every engine,
/// so the subtracting is left to the reader.
Statement sums_query(const DataObject& object, const std::vector<std::string_view>& keys,
                     const std::vector<std::string_view>& terms, Condition condition) {
    const auto sql = [&](std::string_view column) { return object.column(column).sql(); };
    const std::string groups = join(keys | std::views::transform(sql), ", ");
    std::string query = concat("SELECT ", groups);
    for (const std::string_view term : terms) query += concat(", sum(", sql(term), ")");
    query += concat(" FROM ", object.from);
    if (!condition.sql.empty()) query += concat(" WHERE ", condition.sql);
    return {concat(query, " GROUP BY ", groups), std::move(condition.arguments)};
}

/// Adds the category's name as a last field. Joined to the sums, it is looked up once and not for each row.
std::string with_names(const std::string& sums, const Grouping& by) {
    if (by.names_table.empty()) return sums;
    return concat("SELECT sums.*, name FROM (", sums, ") sums LEFT JOIN ", by.names_table, " USING (",
                  by.category, ")");
}

}  // namespace

GraphGrid::GraphGrid(Window& window, std::string_view name, std::string_view data_object)
    : Grid(window, name, data_object) {
    gr_graph.category = object().groupings.at(0).category;
    plot_ = std::make_shared<Plot>(Plot{.title = std::string{grouping().title}});
}

void GraphGrid::retrieve(Arguments arguments) {
    const Grouping& by = grouping();
    const bool stacked = is_stacked(gr_graph.graphtype);
    std::vector keys{by.category};
    if (stacked) keys.push_back(by.series);
    const std::vector terms = terms_of(gr_graph.values);
    const Statement query =
        sums_query(object(), keys, terms, both({object().where, std::move(arguments)}, added_condition()));

    GraphSums sums;
    const auto add = [&](std::size_t, const Record& row) {
        Decimal value = row.number(keys.size()).value_or(0);
        for (std::size_t i = 1; i < terms.size(); ++i) value -= row.number(keys.size() + i).value_or(0);
        sums.add(row.text(0), row.text(keys.size() + terms.size()),
                 stacked ? std::optional{row.text(1)} : std::nullopt, value);
    };
    Progress progress{window().runtime(), "正在统计……"};
    window().sqlca().select(
        {with_names(query.sql, by), {&query.arguments, 1}, add, [&] { progress.report(0); }});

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
    if (found == object().groupings.end()) throw std::logic_error(concat("no category ", gr_graph.category));
    return *found;
}

}  // namespace buydesk
