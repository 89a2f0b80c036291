/*
 * Tells the runtime how to make each window of the graph library. Nothing is opened here: the
 * runtime gets factories, and a window comes into being when its factory is called. The graph
 * windows have a class each, while the two choice dialogs share `ChoiceDialog` and differ by their
 * `ChoiceKind`.
 */
#include "graphs/salechart.h"

#include "graphs/choice_dialog.h"
#include "graphs/date_range_windows.h"
#include "graphs/month_window.h"

namespace buydesk::graphs {
namespace {

constexpr ChoiceKind customer_choice{w_graph_cusselect,   "选择客户",          d_graph_cusselect,
                                     column::customer_id, column::customer_id, {460, 520}};
constexpr ChoiceKind product_choice{w_graph_proselect,       "选择产品",
                                    d_graph_proselect,       column::product_id,
                                    column::sold_product_id, {640, 520}};

}  // namespace

void define_windows(Runtime& runtime, WindowKeeper& keeper) {
    runtime.define_window(w_graph_month, [&] { return std::make_shared<MonthWindow>(runtime, keeper); });
    runtime.define_window(w_graph_customer,
                          [&] { return std::make_shared<CustomerWindow>(runtime, keeper); });
    runtime.define_window(w_graph_product, [&] { return std::make_shared<ProductWindow>(runtime, keeper); });
    for (const ChoiceKind& kind : {customer_choice, product_choice}) {
        // `kind` is captured by value because the list that the loop runs over is gone by the time
        // a factory is called.
        runtime.define_window(kind.window,
                              [&runtime, kind] { return std::make_shared<ChoiceDialog>(runtime, kind); });
    }
}

}  // namespace buydesk::graphs
