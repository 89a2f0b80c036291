/*
 * Builds a window of two read-only grids, one of documents and one with the lines of the current
 * document, and answers with the selected documents. The setup function turns the opening
 * parameters into a PickerSetup, which supplies the texts, the data object, the condition and the
 * event. A move in the first grid reloads the second; the select button checks the vendors,
 * triggers the event on the calling grid with both grids, and closes.
 */
#include "framework/picker_window.h"

#include <optional>

#include "framework/names.h"

namespace buydesk {
namespace {

/// The first selected document that names a vendor sets it; one that names none is of no other vendor.
void require_one_vendor(Grid& documents, std::string_view refusal) {
    // Selected vendors V1, none, V1 pass; V1, V2 throw.
    std::optional<Value> reference;
    for (const Row row : documents.selected_rows()) {
        const Value vendor = row.value(col::vendor_id);
        if (vendor.is_null() || vendor.text().empty()) continue;
        if (!reference) {
            reference = vendor;
        } else if (vendor != *reference) {
            throw Refusal(refusal);
        }
    }
}

}  // namespace

void PickerWindow::open(const st_parms& parms) {
    const PickerSetup setup = setup_for_(parms);
    title = setup.title;
    size = {1060, 580};

    Grid& dw_master = add<Grid>("dw_master", setup.data_object);
    Grid& dw_detail = add<Grid>("dw_detail", setup.source.line_object());
    dw_master.read_only = dw_detail.read_only = true;
    dw_master.ib_rowselect = true;
    dw_master.rowfocuschanged = [&dw_master, &dw_detail, id_column = setup.source.id_column] {
        dw_detail.clear();
        if (const auto current = dw_master.current()) dw_detail.retrieve({current->value(id_column)});
    };

    // The setup is captured by value, since the local one is gone when the button is pressed.
    const auto select = [this, &dw_master, &dw_detail, setup, dw_remote = parms.dw] {
        require_one_vendor(dw_master, setup.mixed_vendors);
        // The calling grid may be gone by now; then the window just closes.
        if (Grid* caller = dw_remote.get()) caller->trigger(setup.answer, {dw_master, &dw_detail});
        close();
    };
    default_button = &add_button("cb_select", {"确定(&O)", std::string{setup.select_tooltip}}, select);
    Button& cb_query = add_button("cb_query", {"查找(&Q)", "系统提供模糊查询及多条件组合查询", "Search!"},
                                  [this, &dw_master] { host_.ue_query(dw_master); });
    Button& cb_exit = add_exit_button("cb_exit", {std::string{setup.exit_text}, "", "Exit!"});
    layout = {{.left = {&dw_master}, .stretch = 1},
              {.left = {&dw_detail}, .stretch = 1},
              {.left = {}, .right = {default_button, &cb_query, &cb_exit}}};

    // Set before the first retrieve, so that the first list is limited too.
    dw_master.of_addcondition(setup.condition);
    dw_master.retrieve();
    set_focus(dw_master);
    KeptWindow::open(parms);
}

std::string vendor_condition(const DocumentType& source, std::string_view vendor_id) {
    return vendor_id.empty() ? "" : concat(source.header_table, ".vendor_id=", as_literal(vendor_id));
}

}  // namespace buydesk
