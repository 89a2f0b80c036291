/*
 * Draws sales graphs over a range of days. `DateRangeWindow` supplies the dates and the query; the
 * two windows derived from it finish the strip of controls in their constructors, and one narrows
 * the query by customer while the other picks the category to group by. A choice made in the
 * controls takes effect at the next query.
 */
#include "graphs/date_range_windows.h"

#include "graphs/salechart.h"

namespace buydesk::graphs {
namespace {

constexpr GraphKind customer_graph{
    w_graph_customer,
    "销售图形报表（客户对比）",
    "销售图形(客户对比)",
    d_graph_customer,
    {.query = "cb_search",
     .print = "cb_print",
     .preview = "cb_preview",
     .printer = "cb_set",
     .exit = "cb_exit"},
};

constexpr GraphKind product_graph{
    w_graph_product,
    "销售图形报表（产品类别对比）",
    "销售图形(产品类别对比)",
    d_graph_product,
    {.query = "cb_6", .print = "cb_3", .preview = "cb_4", .printer = "cb_5", .exit = "cb_2"},
};

DateTime first_of_month(DateTime day) {
    // The 17th moves by 1 - 17 = -16 days. The day is widened to a signed type first, as an
    // unsigned difference would wrap round.
    return day.plus_days(1 - std::int64_t{unsigned{day.calendar_date().day()}});
}

/// "yyyymmdd" for "yyyy-mm-dd".
std::string day_text(std::string_view date) {
    // "2024-03-05" becomes "20240305". The text must be whole: `substr` throws when its start lies
    // beyond the end.
    return concat(date.substr(0, 4), date.substr(5, 2), date.substr(8));
}

}  // namespace

DateRangeWindow::DateRangeWindow(Runtime& runtime, WindowKeeper& keeper, const GraphKind& kind)
    : GraphWindow(runtime, keeper, kind),
      st_1_(add<Label>("st_1", "起始日期：")),
      uo_startdate_(add<DatePicker>("uo_startdate", first_of_month(DateTime::now()))),
      st_2_(add<Label>("st_2", "终止日期：")),
      uo_enddate_(add<DatePicker>("uo_enddate", DateTime::now())) {
    // The range stands in one column and the graph's settings in the next: Tab goes down each in turn.
    tab_order = {&uo_startdate_, &uo_enddate_, &settings_.ddlb_values, &settings_.ddplb_type};
}

void DateRangeWindow::query() {
    settings_.apply_to(dw_graph_.gr_graph);
    const std::string start = uo_startdate_.of_getvalue();
    const std::string end = uo_enddate_.of_getvalue();
    dw_graph_.gr_graph.subtitle = concat(start, " 至 ", end, is_sql_.empty() ? "" : "（所选客户）");
    // Style 112 turns the sale date into yyyymmdd, which sorts as text in the order of the days.
    // The time of day drops out, so sales late on the last day are still included. `is_sql_`
    // brings its own AND and therefore comes last.
    dw_graph_.of_addcondition(concat("convert(varchar(8),saledate,112)>='", day_text(start),
                                     "' and convert(varchar(8),saledate,112) <='", day_text(end), "' ",
                                     is_sql_));
    dw_graph_.retrieve();
}

// Returned and not laid out at once, so that a derived window can still add its controls before
// `arrange`.
std::vector<Band> DateRangeWindow::strip() {
    return {
        {{&st_1_, &uo_startdate_, &settings_.st_7, &settings_.ddlb_values}},
        {{&st_2_, &uo_enddate_, &settings_.st_4, &settings_.ddplb_type}},
    };
}

CustomerWindow::CustomerWindow(Runtime& runtime, WindowKeeper& keeper)
    : DateRangeWindow(runtime, keeper, customer_graph) {
    arrange(strip(),
            &add_button("cb_cus", {.text = "选择客户", .key = "Alt+K"}, [this] { choose_customers(); }));
}

void CustomerWindow::choose_customers() {
    // A dialog that closes without a result leaves the earlier choice in force, while an empty
    // condition lifts it.
    if (auto condition = runtime().open_modal(w_graph_cusselect)) is_sql_ = std::move(*condition);
}

ProductWindow::ProductWindow(Runtime& runtime, WindowKeeper& keeper)
    : DateRangeWindow(runtime, keeper, product_graph), rb_lname_(add<RadioButton>("rb_lname", "大类")) {
    std::vector<Band> bands = strip();
    bands.back().left.push_back(&rb_lname_);
    bands.back().left.push_back(&add<RadioButton>("rb_sname", "小类"));
    // One of the two must be checked from the start, as `query` takes an unchecked `rb_lname_` to
    // mean `sname`.
    rb_lname_.check();
    arrange(std::move(bands));
}

void ProductWindow::query() {
    // Set before the base query, which retrieves the data and draws with it.
    dw_graph_.gr_graph.category = rb_lname_.is_checked() ? column::lname : column::sname;
    DateRangeWindow::query();
}

}  // namespace buydesk::graphs
