/*
 * Measures a search of receipts and two sales graphs, through the windows or as one bare query
 * each. For the window side the expected figures come from separate SQL outside the measurement,
 * and the grid or plot is compared with them afterwards. The floor side is checked by its number
 * of rows alone. Date ranges in the SQL exclude their end day, while the window fields include it,
 * so the windows are given the day before.
 */
#include "bench/reports.h"

#include "bench/company.h"
#include "framework/names.h"
#include "graphs/salechart.h"
#include "runtime/graph_grid.h"

namespace buydesk::bench {
namespace {

/// A day well inside the company's history, and the first of a month of 31 days.
DateTime first_day() { return DateTime::from_date(2023, 3, 1).value(); }

// The query forms a single trip with no warm-up, and rows becomes the least number of rows that
// the answer must hold.
double read_bare(Site& site, Batch query, const Decimal& rows) {
    return site.measure(
        Floor{.trips = {{std::move(query)}}, .least_rows = static_cast<std::size_t>(rows.to_integer())});
}

/// What a graph has to show.
struct Sums {
    Decimal categories;
    Decimal total;
};

Sums sums_by(Site& site, std::string_view category, const Condition& sales) {
    // The category is pasted in as an SQL expression, so it may be a column or a call, and it must
    // not contain parameters of its own.
    const std::string query =
        concat("SELECT count(DISTINCT ", category, "), sum(amt) FROM Tsale WHERE ", sales.sql);
    const Record row = site.sqlca().select_one(query, sales.arguments).value();
    return {row.number(0).value(), row.number(1).value()};
}

double draw(Site& site, const Clerk& clerk, std::string_view button, const Sums& expected) {
    const double cost = site.measure([&] { clerk.press(button); });
    const Plot& plot = *clerk.window().control<GraphGrid>("dw_graph").plot();
    Decimal total;
    // The total is added up from the plotted categories, so a missing or doubled one shows up
    // against the database's sum.
    for (const Plot::Category& category : plot.categories) total += category.total;
    site.verify(expected.categories == plot.categories.size() && total == expected.total,
                "the graph shows the sales");
    site.close_windows();
    return cost;
}

}  // namespace

double list_lines(Site& site, Side side, int lines) {
    // Whole-number division drops any rest, so lines should be a multiple of a full day's lines or
    // the row checks fail. With 10 lines a receipt and 5 receipts a day, 500 lines would span 10
    // days and end would be 11 March.
    const DateTime end = first_day().plus_days(lines / lines_a_receipt / receipts_a_day);
    if (side == Side::floor) {
        // In the list's order, with each line's amount in the engine's own arithmetic.
        return read_bare(
            site,
            {"SELECT h.import_id, h.importdate, h.stat_flag, h.vendor_id, h.name, h.depot_id, l.product_id,"
             " l.name, l.unit, l.qty, l.price, l.qty * l.price, l.model, l.specs, l.iorder_id, h.duty_person,"
             " h.oper_person FROM Timport h JOIN Timport_product l ON l.import_id = h.import_id"
             " WHERE h.importdate >= $1 AND h.importdate < $2 ORDER BY h.import_id, l.line_id",
             {first_day(), end}},
            lines);
    }

    const Clerk clerk{site.workstation().runtime().open(receipt_type.list_window())};
    // Has to be in place before cb_query is pressed, because the dialog is filled in during that
    // press and its cost is part of the measurement. The captured end is a local that is still
    // alive then.
    site.screen().in_dialog = [&](Window& dialog) {
        Grid& fields = dialog.control<Grid>("dw_query");
        type_into(fields, 1, "importdate_from", first_day().to_string());
        // The field names the last day to include: an end of 11 March is typed as 10 March.
        type_into(fields, 1, "importdate_to", end.plus_days(-1).to_string());
        dialog.default_button->click();
    };
    const double cost = site.measure([&] { clerk.press("cb_query"); });

    const Grid& list = clerk.window().control<Grid>("dw_list");
    const Grid& documents = clerk.window().control<Grid>("dw_1");
    const Decimal amount = site.figure(
        "SELECT sum(amt) FROM Timport WHERE importdate >= ? AND importdate < ?", {first_day(), end});
    // The amount comes from the receipt headers while the list adds up its lines, so the check
    // also shows that no line is missing or repeated.
    site.verify(list.row_count() == lines && list.total(col::amt) == amount &&
                    documents.row_count() == lines / lines_a_receipt,
                "the list holds the receipts of those days");
    site.close_windows();
    return cost;
}

double graph_months(Site& site, Side side) {
    const std::string_view month = site.dialect().month_of_sale;
    // The condition TRUE takes in the whole of Tsale, as the floor's query does without a WHERE.
    const Sums expected = sums_by(site, month, {"TRUE"});
    if (side == Side::floor)
        return read_bare(site, {concat("SELECT ", month, ", sum(amt) FROM Tsale GROUP BY 1")},
                         expected.categories);
    return draw(site, Clerk{site.workstation().runtime().open(graphs::w_graph_month)}, "cb_1", expected);
}

double graph_customers(Site& site, Side side) {
    // 31 days after 1 March is 1 April, which the queries exclude, so the range is exactly March.
    const DateTime end = first_day().plus_days(31);
    const Sums expected =
        sums_by(site, "customer_id", {"saledate >= ? AND saledate < ?", {first_day(), end}});
    if (side == Side::floor) {
        // With the names of the customers that sold, which the graph shows.
        return read_bare(site,
                         {"SELECT s.customer_id, s.amt, c.name FROM (SELECT customer_id, sum(amt) AS amt"
                          " FROM Tsale WHERE saledate >= $1 AND saledate < $2 GROUP BY 1) s"
                          " LEFT JOIN Tcustomer c ON c.customer_id = s.customer_id",
                          {first_day(), end}},
                         expected.categories);
    }
    const Clerk clerk{site.workstation().runtime().open(graphs::w_graph_customer)};
    clerk.window().control<DatePicker>("uo_startdate").set_day(first_day());
    // The picker takes the last day itself, here 31 March.
    clerk.window().control<DatePicker>("uo_enddate").set_day(end.plus_days(-1));
    return draw(site, clerk, "cb_search", expected);
}

}  // namespace buydesk::bench
