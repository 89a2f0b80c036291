/*
 * Steps through a borrowed list and reads the document of the row it lands on. The list belongs to
 * another window and may vanish between two actions, so each method fetches it anew from
 * `dw_list_` and copes with null. Rows are found again by document id, because the owner may have
 * moved or changed them.
 */
#include "framework/view_window.h"

#include "framework/actions.h"

namespace buydesk {

ViewWindow::ViewWindow(Runtime& runtime, Host& host, const DocumentType& type, DocumentFactory make_document)
    : DocumentWindow(runtime, host, type, WindowKind::view, make_document) {
    Button& cb_red = add_button("cb_red", {"反审核(&R)", std::string{type.tooltips.unaudit}, "Custom043!"},
                                [this] { unaudit_shown(); });
    Button& cb_delete = add_button("cb_delete", {"删除(&D)", std::string{type.tooltips.erase}, "Custom080!"},
                                   [this] { erase_shown(); });
    if (type.takes_back_in_upper_row) {
        upper_band().left.insert(upper_band().left.end(), {&cb_red, &cb_delete});
    } else {
        // Inserts before the band's last button, which thus stays at the end; the band must not be
        // empty.
        lower_band().right.insert(lower_band().right.end() - 1, {&cb_red, &cb_delete});
    }
}

void ViewWindow::start(const st_parms& parms) {
    dw_list_ = parms.dw;
    const Grid* list = dw_list_.get();
    if (!list) return;
    // A list without a current row names no document, so the document opens from the parameters
    // instead.
    if (list->current_row() == 0) return document().open_without_list(parms);
    show_row(list->current_row());
}

int ViewWindow::row_shown(Grid& list) {
    // The list's owner may have moved its current row since.
    const int row = document().is_shown() ? row_of(document().id()) : 0;
    return row != 0 ? row : list.current_row();
}

void ViewWindow::show_row(int row) {
    Grid* list = dw_list_.get();
    // With no list, or a row outside 1 to `row_count()`, the present document is read again.
    if (!list || row < 1 || row > list->row_count()) return document().read(document().id());
    // Read first: if this throws, the list's current row stays where it was.
    document().read(list->row(row).text(document().type.id_column));
    list->set_row(row);
}

int ViewWindow::row_of(const std::string& id) const {
    const Grid* list = dw_list_.get();
    return list ? list->find(document().type.id_column, id) : 0;
}

void ViewWindow::unaudit_shown() {
    unaudit(document());
    if (const int row = row_of(document().id())) dw_list_.get()->set_row(row);
    of_update_rule();
}

void ViewWindow::erase_shown() {
    // Copied before the erasure, since the row is looked up by it afterwards.
    const std::string id = document().id();
    erase(document());
    if (const int row = row_of(id)) {
        Grid& list = *dw_list_.get();
        list.set_row(row);
        list.remove(row);
        // The list has settled on another row by now, and that one is shown; 0 means that no row
        // is left to show.
        if (list.current_row() != 0) runtime().reread([&] { show_row(list.current_row()); });
    }
    of_update_rule();
}

}  // namespace buydesk
