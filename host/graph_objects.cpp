/*
 * Defines what the sales graphs and their choice dialogs read. The graphs share one set of columns
 * over vall_salereport, built by sales_graph, and differ in their groupings, which say what column
 * gives the categories and what column the series. The dialogs are plain lists of customers and
 * products.
 */
#include "host/graph_objects.h"

#include "framework/names.h"
#include "graphs/salechart.h"
#include "host/columns.h"

namespace buydesk {
namespace {

using enum ColumnType;
using namespace graphs::column;

// The derived column and the grouping by month both use this name, so they cannot drift apart.
constexpr std::string_view month = "month";

DataObject sales_graph(std::string_view name, std::vector<Grouping> groupings) {
    // date_trunc sets a date back to the first of its month, so sales on 3 and 17 March both fall
    // under 1 March and make one category. Conditions go by saledate itself, so a period may still
    // begin or end within a month.
    return {.name = std::string{name},
            .columns = {derived(hidden(month, date), "date_trunc('month', saledate)"), hidden(customer_id),
                        hidden(lname), hidden(sname), hidden(col::amt, amount), hidden("camt", amount)},
            .from = "vall_salereport",
            .condition_columns = {"saledate", std::string{customer_id}, std::string{sold_product_id}},
            .groupings = std::move(groupings)};
}

}  // namespace

void define_graph_objects(Runtime& runtime) {
    runtime.define(
        sales_graph(graphs::d_graph_month,
                    {{.category = month, .series = lname, .title = "各月销售情况", .is_month = true}}));
    runtime.define(sales_graph(
        graphs::d_graph_customer,
        {{.category = customer_id, .series = lname, .title = "客户销售对比", .names_table = "Tcustomer"}}));
    // One object with two groupings over the same rows: by lname with sname as the series, and by
    // sname alone.
    runtime.define(sales_graph(graphs::d_graph_product,
                               {{.category = lname, .series = sname, .title = "产品大类销售对比"},
                                {.category = sname, .series = sname, .title = "产品小类销售对比"}}));

    runtime.define(
        {.name = std::string{graphs::d_graph_cusselect},
         .columns = {shown(customer_id, "客户代码", text, 12), shown(col::name, "客户名称", text, 32)},
         .from = "Tcustomer",
         .order_by = std::string{customer_id}});
    runtime.define(
        {.name = std::string{graphs::d_graph_proselect},
         .columns = {shown(product_id, "产品代码", text, 12), shown(col::name, "产品名称", text, 26),
                     shown(lname, "大类", text, 12), shown(sname, "小类", text, 12)},
         .from = "Tproduct",
         .order_by = std::string{product_id}});
}

}  // namespace buydesk
