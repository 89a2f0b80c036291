/*
 * Builds a window of two grids around one document and carries the user from one document to the
 * next. The constructor creates the grids, hands them to the factory and then adds buttons that
 * work on the resulting document. Opening looks for a competing window, lets the derived class
 * show its first document, and then sets the trackbar and the focus. The previous and next buttons
 * and the trackbar all end in move_to, which settles unsaved changes before show_row replaces the
 * document.
 */
#include "framework/document_window.h"

#include "framework/actions.h"
#include "framework/document_buttons.h"
#include "framework/line_pickers.h"

namespace buydesk {

DocumentWindow::DocumentWindow(Runtime& runtime, Host& host, const DocumentType& type, WindowKind kind,
                               DocumentFactory make_document)
    : Window(runtime, type.window(kind)) {
    title = type.title(kind);
    tag = type.tag(kind);
    size = {1180, 640};

    // The order from here on matters: the document is built on references to both grids, and the
    // pickers and button methods reach the grids, type and kind through document(), which
    // dereferences document_.
    Grid& dw_master = add<Grid>("dw_master", type.header_object(kind));
    Grid& lines = add<Grid>(kind == WindowKind::view ? "dw_product" : "dw_detail", type.line_object());
    // The first and last bands start empty and are filled later through upper_band() and
    // lower_band(), which take the front and back of this list. A band put before the first or
    // after the last would receive the buttons instead.
    layout = {Band{}, Band{{&dw_master}}, Band{.left = {&lines}, .stretch = 1}, Band{}};
    document_ = make_document({*this, host, type, kind, dw_master, lines});
    connect_line_pickers(*document_);
    add_navigation();
    add_actions();
}

void DocumentWindow::add_navigation() {
    const DocumentType& type = document().type;
    const WindowKind kind = document().kind;
    previous_button =
        &add_button("cb_pre", {"上一单", concat(type.tooltips.previous[kind], type.noun), "VCRprior!"},
                    [this] { step(-1); });
    next_button = &add_button("cb_next", {"下一单", concat(type.tooltips.next[kind], type.noun), "VCRnext!"},
                              [this] { step(+1); });
    upper_band().left = {previous_button, next_button};
    // The trackbar counts from 0 and the rows from 1, so position 4 asks for row 5.
    htb_1_ = &add<Trackbar>("htb_1", [this](int position) { move_to(position + 1); });
    upper_band().right = {htb_1_};
}

void DocumentWindow::add_actions() {
    const DocumentType& type = document().type;
    const WindowKind kind = document().kind;
    for (Control* button : document().add_buttons()) upper_band().left.push_back(button);
    if (type.is_printable) upper_band().left.push_back(&add_print_button(document()));

    lower_band().left = {
        &add_master_data_button("cb_vendor", {"供应商资料", "录入或查看供应商资料", "", "Alt+V"}, "vendor",
                                win::w_basew_vendor),
        &add_master_data_button("cb_product", {"产品资料", "录入或查看产品资料", "", "Alt+U"}, "product",
                                win::w_basew_product),
    };
    Button& cb_save = add_button("cb_save", {"保存(&S)", std::string{type.tooltips.save[kind]}, "Save!"},
                                 [this] { save(document()); });
    Button& cb_check =
        add_button(type.audit_button[kind], {"审核(&G)", std::string{type.tooltips.audit[kind]}},
                   [this] { audit(document()); });
    Button& cb_exit =
        add_exit_button("cb_exit", {"退出(&X)", std::string{type.tooltips.exit[kind]}, "Exit!"});
    if (type.audit_in_upper_row[kind]) {
        upper_band().left.push_back(&cb_check);
        lower_band().right = {&cb_save, &cb_exit};
    } else {
        lower_band().right = {&cb_save, &cb_check, &cb_exit};
    }
}

Button& DocumentWindow::add_master_data_button(std::string_view name, ButtonFace face,
                                               std::string_view module, std::string_view window) {
    // The lambda keeps module and window as views, so both must refer to text that outlives the
    // button, as string literals do.
    return add_button(name, std::move(face), [this, module, window] {
        require_right(document().host, module, right::look);
        runtime().open(window);
    });
}

void DocumentWindow::open(const st_parms& parms) {
    // This check precedes start, so a refused opening has not yet shown a document. The names
    // tested come from this document's type, so windows of other types do not stand in the way.
    for (const WindowKind other : window_kinds) {
        if (other != document().kind && runtime().find_open(document().type.window(other))) {
            throw Refusal("录入窗口、审核窗口、查看窗口不能同时打开，请先关闭其他窗口。");
        }
    }
    start(parms);
    of_update_rule();
    // Where a stray key changes nothing: a document being made on the first field of its header that is
    // still empty, one to be looked over on the next button.
    const RowStatus status = document().is_shown() ? document().header().status() : RowStatus::unchanged;
    if (status == RowStatus::inserted || status == RowStatus::inserted_and_changed) {
        Grid& dw_master = document().dw_master;
        const Row header = document().header();
        const auto empty = std::ranges::find_if(dw_master.object().columns, [&](const Column& column) {
            return column.editable && column.is_shown() && header.text(column.name).empty();
        });
        if (empty != dw_master.object().columns.end()) {
            dw_master.set_column(empty->name);
            return set_focus(dw_master);
        }
    }
    set_focus(*next_button);
}

void DocumentWindow::closequery() { offer_to_save(Answers::yes_no_cancel); }

void DocumentWindow::offer_to_save(Answers answers) {
    if (!document().has_unsaved_changes()) return;
    handle([this] { document().follow_lines(); });  // a total too large to work out must not bar the way out
    const Answer answer = runtime().ask(concat("保存当前", document().type.noun, "？"), answers);
    // Throwing stops the caller, which keeps the window open or the present document in place. An
    // answer of no passes both tests and returns, so the caller goes on without saving; a save
    // that throws stops it just like a cancel.
    if (answer == Answer::cancel) throw Refusal{};
    if (answer == Answer::yes) save(document());
}

void DocumentWindow::step(int rows) {
    const Grid* navigation = navigation_grid();
    const int row = navigation ? navigation->current_row() : 0;
    const int count = navigation ? navigation->row_count() : 0;
    // Without a grid, or with an empty one, row and count are both 0, so a step either way is
    // refused. On row 3 of 3, a step forward is refused and a step back goes to row 2.
    if (rows > 0 && row == count) throw Refusal("当前已是最后一单！");
    if (rows < 0 && row <= 1) throw Refusal("当前已是第一单！");
    move_to(row + rows);
}

void DocumentWindow::move_to(int row) {
    offer_to_save(Answers::yes_no);
    show_row(row);
    of_update_rule();
}

void DocumentWindow::of_update_rule() {
    // Without a document no line can belong to it; but the list, where there is one, still counts: a
    // document deleted since it was found leaves its place among the others.
    const bool is_shown = document().is_shown();
    document().dw_product.read_only = !is_shown;
    Grid* navigation = navigation_grid();
    if (navigation && navigation->row_count() != 0) {
        // The highest position comes first, then the current one: with five rows and the third
        // shown, the call is set(4, 2).
        return htb_1_->set(navigation->row_count() - 1, row_shown(*navigation) - 1);
    }
    // Without rows to move over, a shown document gives a single position 0, and no document gives
    // -1 for both.
    htb_1_->set(is_shown ? 0 : -1, is_shown ? 0 : -1);
}

}  // namespace buydesk
