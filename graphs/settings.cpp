/*
 * Offers the lists for a graph's measure and its type, and turns the chosen texts into properties
 * of the graph. Two constant tables serve both directions: the constructor fills the lists from
 * them, and `apply_to` looks the current text of each list up in the same table. The text is the
 * only link, so it has to be unique within its table.
 */
#include "graphs/settings.h"

#include <algorithm>
#include <array>

#include "runtime/runtime.h"

namespace buydesk::graphs {
namespace {

struct AnalysisItem {
    std::string_view text;
    // An aggregate over the rows of the graph, which therefore need the columns `amt` and `camt`.
    std::string_view values;
    std::string_view label;
};

constexpr auto analysis_items = std::to_array<AnalysisItem>({
    {"销售额", "sum(amt for graph)", "销售额(元)"},
    {"毛利", "sum(amt - camt for graph)", "毛利(元)"},
});

struct TypeItem {
    std::string_view text;
    std::string_view picture;
    GraphType type;
};

constexpr auto type_items = std::to_array<TypeItem>({
    {"区域图", "area.bmp", GraphType::area},
    {"条形图", "bar.bmp", GraphType::bar},
    {"柱形图", "column.bmp", GraphType::column},
    {"折线图", "line.bmp", GraphType::line},
    {"饼形图", "pie.bmp", GraphType::pie},
    {"分散图", "scatter.bmp", GraphType::scatter},
    {"3D 区域图", "3d area.bmp", GraphType::area_3d},
    {"3D 条形图", "3d bar.bmp", GraphType::bar_3d},
    {"3D 柱形图", "3d column.bmp", GraphType::column_3d},
    {"3D 折线图", "3d line.bmp", GraphType::line_3d},
    {"3D 饼形图", "3d pie.bmp", GraphType::pie_3d},
    {"堆叠式条形图", "stacked bar.bmp", GraphType::stacked_bar},
    {"堆叠式柱形图", "stacked column.bmp", GraphType::stacked_column},
    {"立体条形图", "solid bar.bmp", GraphType::solid_bar},
    {"立体柱形图", "solid column.bmp", GraphType::solid_column},
    {"立体堆叠式条形图", "solid stacked bar.bmp", GraphType::solid_stacked_bar},
    {"立体堆叠式柱形图", "solid stacked column.bmp", GraphType::solid_stacked_column},
});

// Positions count from 1 in the order of the tables above: 1 is 销售额 and 3 is 柱形图. Whoever reorders
// a table has to adapt them, or another entry is preselected.
constexpr int sales_amount_position = 1;
constexpr int column_graph_position = 3;

std::vector<DropDownList::Item> analysis_list() {
    std::vector<DropDownList::Item> list;
    for (const AnalysisItem& item : analysis_items) list.push_back({item.text});
    list.push_back({""});
    return list;
}

std::vector<DropDownList::Item> type_list() {
    std::vector<DropDownList::Item> list;
    for (const TypeItem& item : type_items) list.push_back({item.text, item.picture});
    return list;
}

// Returns a reference into `items`, so the table has to outlive its use, as the constants above
// do. Without a match the list gets the focus before the throw, so the user stands where the
// choice is missing.
template <typename Item, std::size_t count>
const Item& chosen(const std::array<Item, count>& items, DropDownList& list, std::string_view refusal) {
    const auto found = std::ranges::find(items, list.text(), &Item::text);
    if (found != items.end()) return *found;
    list.window().set_focus(list);
    throw Refusal(refusal);
}

}  // namespace

Settings::Settings(Window& window)
    : st_7(window.add<Label>("st_7", "分析项目：")),
      ddlb_values(window.add<DropDownList>("ddlb_values", analysis_list())),
      st_4(window.add<Label>("st_4", "图形类别：")),
      ddplb_type(window.add<DropDownList>("ddplb_type", type_list())) {
    ddlb_values.selectitem(sales_amount_position);
    ddplb_type.selectitem(column_graph_position);
}

void Settings::apply_to(GraphControl& graph) const {
    // With both choices missing, the user is told of this one alone, as the throw leaves before
    // the type is looked at.
    const AnalysisItem& item = chosen(analysis_items, ddlb_values, "请选择分析项目！");
    graph.values = item.values;
    graph.values_label = item.label;
    graph.values_format = "#,##0";
    graph.graphtype = chosen(type_items, ddplb_type, "请选择分析图类型！").type;
}

}  // namespace buydesk::graphs
