/*
 * Turns a retrieved header and its lines into a form of plain texts. `printed_document` first
 * gives each line its number, then `add_column` appends one column at a time to the headings, to
 * every line and to the total, so that all of them keep the same length. The lists of names in
 * `printed_document` decide what is printed and in which order.
 */
#include "host/printed_document.h"

#include <algorithm>

#include "framework/names.h"

namespace buydesk {
namespace {

/// Those of `names` that the grid's type of document has.
std::vector<const Column*> columns_of(const Grid& grid, std::initializer_list<std::string_view> names) {
    // The result points into this vector, so it must not outlive the grid's object. It follows the
    // order of `names`, not that of the grid.
    const std::vector<Column>& all = grid.object().columns;
    std::vector<const Column*> columns;
    for (const std::string_view name : names) {
        if (const auto found = std::ranges::find(all, name, &Column::name); found != all.end())
            columns.push_back(&*found);
    }
    return columns;
}

std::string text_of(const Row& row, const Column& column) {
    return column.display_text(row.value(column.name));
}

// Without lines the test holds for every column, and the form keeps just its column of numbers.
void add_column(PrintedForm& form, Grid& lines, const Column& column) {
    // Paper is narrow, so a column that no line fills is left out.
    if (std::ranges::all_of(lines.rows(), [&](const Row& line) { return text_of(line, column).empty(); }))
        return;

    form.headings.push_back({std::string{column.caption}, is_number(column.type)});
    auto printed = form.lines.begin();
    for (const Row line : lines.rows()) (printed++)->push_back(text_of(line, column));
    // An empty text still takes up its place, or later totals would slide under the wrong heading.
    form.total.push_back(column.totalled ? column.display_text(lines.total(column.name)) : "");
}

}  // namespace

PrintedForm printed_document(const DocumentType& type, Grid& header, Grid& lines) {
    PrintedForm form{.title = std::string{type.noun},
                     .headings = {{"序号", true}},
                     .total = {"合计"},
                     .signatures = {{"制单"}, {"审核"}, {"供应商确认"}}};

    for (const Column* column :
         columns_of(header, {type.id_column, type.date_column, col::stat_flag, col::vendor_id, col::name,
                             col::predate, col::depot_id, col::duty_person, col::oper_person})) {
        form.fields.push_back(
            {std::string{column->caption}, text_of(header.row(header.current_row()), *column)});
    }

    // Must come before the columns: `add_column` steps through these entries side by side with the
    // grid's rows and creates none itself.
    for (const Row line : lines.rows()) form.lines.push_back({std::to_string(line.position())});
    for (const Column* column :
         columns_of(lines, {col::product_id, col::name, col::model, col::specs, col::unit, col::qty,
                            col::price, col::amt, col::product_no, type.source_column, col::remark})) {
        add_column(form, lines, *column);
    }
    return form;
}

}  // namespace buydesk
