/*
 * Moves a window over the documents held in its own header grid, and fills that grid in one of two
 * ways. EntryWindow starts with one new document and adds more by button; AuditWindow retrieves
 * its documents and throws a Refusal when there is none to show. show_row drops or reverts the
 * document it leaves before it shows another.
 */
#include "framework/stack_windows.h"

#include <algorithm>

#include "framework/actions.h"

namespace buydesk {

void StackWindow::show_row(int row) {
    Grid& headers = document().dw_master;
    Grid& lines = document().dw_product;
    const auto leaving = headers.current();
    if (!leaving) return;

    // Only the last document can be one that was never saved, so dropping it moves no other.
    const int remaining = headers.row_count() - (leaving->is_new() ? 1 : 0);
    // Leaving a new third document towards row 4 gives 2 remaining, so min(3, 2) shows row 2; a
    // lone new document gives 0 and no lines.
    if (row < 1 || row > remaining) row = std::min(leaving->position(), remaining);
    // Someone may have saved it since this window opened, and the lines must belong to the header.
    if (row != 0 && row != leaving->position()) headers.row(row).reread(sqlca());
    // Read before anything is dropped or reverted, so a failed read leaves the current document
    // and its edits in place.
    RowSet new_lines =
        row == 0 ? lines.empty_rows() : lines.fetch({headers.row(row).value(document().type.id_column)});

    if (leaving->is_new()) {
        headers.remove(leaving->position());
    } else {
        leaving->revert();
    }
    if (row != 0) headers.set_row(row);
    lines.show(std::move(new_lines));
}

EntryWindow::EntryWindow(Runtime& runtime, Host& host, const DocumentType& type,
                         DocumentFactory make_document)
    : StackWindow(runtime, host, type, WindowKind::entry, make_document) {
    Button& cb_add = add_button("cb_add", {"新增(&A)", std::string{type.tooltips.add}, "Custom039!"}, [this] {
        // If save throws, no document is added and the current one stays.
        if (document().has_unsaved_changes()) save(document());
        add_document();
        set_focus(document().dw_master);
        of_update_rule();
    });
    lower_band().right.insert(lower_band().right.begin(), &cb_add);

    if (!type.has_help_page) return;
    lower_band().left.push_back(&add_button(
        "cb_video", {"视频教程", "采购流程视频教程", "", "F1"},
        [&runtime, &host] { runtime.open_page(host.settings().gs_videopath + R"(\video\import.html)"); }));
}

void EntryWindow::start(const st_parms& /*parms*/) { add_document(); }

void EntryWindow::add_document() {
    document().start_new();
    document().add_line();
}

void AuditWindow::start(const st_parms& /*parms*/) {
    document().dw_master.retrieve();
    if (!document().is_shown()) throw Refusal(document().type.messages.nothing_to_audit);
    show_row(1);
}

}  // namespace buydesk
