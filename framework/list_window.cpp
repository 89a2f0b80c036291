/*
 * Shows search results in a visible grid and keeps a hidden grid with one row per document beside
 * it. A query refills both, and moving through the visible rows moves the hidden grid to the
 * matching document. Viewing lends the hidden grid to the view window together with its current
 * row.
 */
#include "framework/list_window.h"

#include "runtime/runtime.h"

namespace buydesk {

ListWindow::ListWindow(Runtime& runtime, Host& host, const DocumentType& type)
    : KeptWindow(runtime, type.list_window(), host),
      host_(host),
      type_(type),
      dw_list_(add<Grid>("dw_list", type.list_object())),
      dw_1_(add<Grid>("dw_1", type.distinct_object())) {
    title = concat(type.noun, "综合查询");
    tag = type.tag(WindowKind::view);
    size = {1280, 660};

    dw_list_.read_only = true;
    dw_list_.ib_rowselect = true;
    dw_list_.rowfocuschanged = [this] { follow_current_row(); };
    // With no current row the deletion message is skipped, and view() then decides whether there
    // is anything to open.
    dw_list_.doubleclicked = [this](std::string_view) {
        // The result keeps the rows of a document that was deleted in the view window.
        if (dw_list_.current() && row_of_current_document() == 0) throw Refusal("该单据已被删除！");
        follow_current_row();  // the view window may have moved on since this row became current
        view();
    };

    const auto& tooltips = type.tooltips;
    const std::vector<Control*> buttons{
        &add_button("cb_query", {"查找(&Q)", std::string{tooltips.list_query}, "Search!"},
                    [this] { query(); }),
        &add_button("cb_sort",
                    {"排序(&P)", "设定显示顺序，若要固定显示顺序请到“录入界面设计”中设置显示顺序", "Sort!"},
                    [this] { host_.of_sort(dw_list_); }),
        &add_button("cb_modify", {"查看(&L)", std::string{tooltips.list_view}, "BrowseObjects!"},
                    [this] { view(); }),
        &add_button("cb_saveas", {"导出(&O)", std::string{tooltips.list_export}, "Custom001!"},
                    [this] { save_as(); }),
        &add_exit_button(),
    };
    layout = {{.left = {&dw_list_}, .stretch = 1}, {.left = {}, .right = buttons}};
    set_focus(dw_list_);
}

void ListWindow::query() {
    host_.ue_query(dw_list_);
    // The hidden grid has to be rebuilt before the current row is followed, as its rows still
    // describe the previous result until then.
    host_.gf_getdistinct(dw_list_, dw_1_, type_.id_column);
    follow_current_row();
}

int ListWindow::row_of_current_document() {
    const auto current = dw_list_.current();
    // Matching goes by id, since the row numbers of the two grids differ. If the result lists A,
    // A, B and the hidden grid A, B, result row 3 leads to hidden row 2.
    return current ? dw_1_.find(type_.id_column, current->text(type_.id_column)) : 0;
}

void ListWindow::follow_current_row() {
    // A 0 leaves the hidden grid on the row where it stood.
    if (const int row = row_of_current_document()) dw_1_.set_row(row);
}

void ListWindow::view() {
    const int row = dw_1_.current_row();
    if (row == 0) throw Refusal(concat("请先查询", type_.noun, "！"));
    // The row travels as text, so row 3 is passed as "3".
    runtime().open(type_.window(WindowKind::view), {.dw = dw_1_.lend(), .stringparm = std::to_string(row)});
}

void ListWindow::save_as() {
    if (host_.gf_is_superuser() == 1) throw Refusal("只有超级用户才能导出数据！");
    host_.of_saveas(dw_list_);
}

}  // namespace buydesk
