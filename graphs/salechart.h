#pragma once

#include <string_view>

#include "runtime/runtime.h"

namespace buydesk::graphs {

inline constexpr std::string_view w_graph_month = "w_graph_month";
inline constexpr std::string_view w_graph_customer = "w_graph_customer";
inline constexpr std::string_view w_graph_product = "w_graph_product";
inline constexpr std::string_view w_graph_cusselect = "w_graph_cusselect";
inline constexpr std::string_view w_graph_proselect = "w_graph_proselect";

// What the host has to define, beside the pictures of the graph types.

/// Is opened with the `GraphGrid` to print.
inline constexpr std::string_view w_print_prompt = "w_print_prompt";

/// Graphs of sales rows with the columns `amt` and `camt`. The last two take conditions on `saledate`.
inline constexpr std::string_view d_graph_month = "d_graph_month";
/// Also takes conditions on `customer_id`.
inline constexpr std::string_view d_graph_customer = "d_graph_customer";
/// Has the categories `lname` and `sname`.
inline constexpr std::string_view d_graph_product = "d_graph_product";

/// The customers to choose from, with their `customer_id`, and the products with their `product_id`.
inline constexpr std::string_view d_graph_cusselect = "d_graph_cusselect";
inline constexpr std::string_view d_graph_proselect = "d_graph_proselect";

namespace column {
inline constexpr std::string_view customer_id = "customer_id";
inline constexpr std::string_view product_id = "product_id";
inline constexpr std::string_view sold_product_id = "vall_salereport.product_id";
inline constexpr std::string_view lname = "lname";
inline constexpr std::string_view sname = "sname";
}  // namespace column

/// The library's one entry: defines its windows in `runtime`. `keeper` has to outlive them.
void define_windows(Runtime& runtime, WindowKeeper& keeper);

}  // namespace buydesk::graphs
