/*
 * Graphs all sales by month: the constructor puts the two setting lists in one band, and a query
 * copies their choices to the graph before it retrieves, with no conditions.
 */
#include "graphs/month_window.h"

#include "graphs/salechart.h"

namespace buydesk::graphs {
namespace {

constexpr GraphKind month_graph{
    w_graph_month,
    "销售图形报表（月）",
    "销售图形月报表",
    d_graph_month,
    {.query = "cb_1", .print = "cb_4", .preview = "cb_3", .printer = "cb_2", .exit = "cb_5"},
};

}  // namespace

MonthWindow::MonthWindow(Runtime& runtime, WindowKeeper& keeper) : GraphWindow(runtime, keeper, month_graph) {
    arrange({Band{{&settings_.st_7, &settings_.ddlb_values, &settings_.st_4, &settings_.ddplb_type}}});
}

void MonthWindow::query() {
    // Has to come first: it throws `Refusal` for a list without a choice, and then nothing is
    // retrieved.
    settings_.apply_to(dw_graph_.gr_graph);
    dw_graph_.retrieve();
}

}  // namespace buydesk::graphs
