/*
 * Connects the line grid to the windows that help fill it, and writes their answers back into the
 * lines. Clicks and double-clicks open a window suited to the column, and the answer comes back
 * later as an event on the same grid. Products and prices from an answer pass through
 * line_itemchanged before they are stored, and each answer ends with follow_lines so that the
 * document catches up with its lines.
 */
#include "framework/line_pickers.h"

#include <utility>

namespace buydesk {
namespace {

// Without a current line nothing opens. The price and quantity columns ask for a right first, and
// the unit column needs a product code on the line.
void open_for_cell(Document& document, std::string_view column) {
    const auto line = document.dw_product.current();
    if (!line) return;
    const std::string product_id = line->text(col::product_id);
    Runtime& runtime = document.runtime();

    if (column == col::price && document.host.gf_check_userspright(right::vendorprice)) {
        runtime.open(win::w_importprice_select,
                     {.dw = document.dw_product.lend(), .stringarr = {document.vendor_id(), product_id}});
    } else if (column == col::qty && document.host.gf_check_userspright(right::showqty)) {
        runtime.open(win::w_productshow, {.stringparm = product_id});
    } else if (column == col::unit && !product_id.empty()) {
        open_pack_units(document, *line, line->value(col::qty));
    }
}

void take_products(Document& document, Grid& picker) {
    Grid& lines = document.dw_product;
    int awaiting = 0;
    int first = 0;
    for (bool is_first = true; const std::string& product_id : product_ids(picker.selected_rows())) {
        const int former_count = lines.row_count();
        // The exchange hands over true for the first product and false for those after it, so
        // line_for_answer can tell where the answer begins.
        const Row line = document.line_for_answer(std::exchange(is_first, false));
        if (first == 0) first = line.position();
        Value value = product_id;
        try {
            document.line_itemchanged(line, col::product_id, value);
        } catch (const Refusal& refusal) {
            // The code stays for the line check to find, and the other products still come in. A line
            // taken from another document keeps its own.
            document.runtime().tell(refusal.what());
            if (document.is_sourced(line)) continue;
        } catch (const DatabaseError&) {
            // A line made for this product is taken away again, while one that was there before
            // stays. With 4 lines beforehand, a new line at 5 is removed, but a reused line at 3
            // is kept. The rethrow then ends the loop, leaving products already taken in place.
            if (line.position() > former_count) lines.remove(line.position());
            throw;
        }
        line.set(col::product_id, value);
        if (document.awaits_answer(line)) awaiting = line.position();
    }
    // A line whose product has opened a picker of its own stays current for that answer.
    if (first != 0) document.go_on_at(awaiting != 0 ? awaiting : first);
    document.follow_lines();
}

/// A price brought by a window does to the line whatever the same price typed would.
void enter_price(Document& document, Row line, Row answer) {
    Value price = answer.value(col::price);
    document.line_itemchanged(line, col::price, price);
    line.set(col::price, std::move(price));
}

void take_price(Document& document, Grid& history) {
    const auto line = document.dw_product.current();
    const std::vector<Row> chosen = history.selected_rows();
    // If several prices are selected, the last of them wins.
    if (line && !chosen.empty()) enter_price(document, *line, chosen.back());
    document.follow_lines();
}

void take_pack_units(Document& document, Grid& entry) {
    const auto line = document.dw_product.current();
    const auto entered = entry.current();
    if (line && entered) {
        // The quantity is stored before the price is entered, so the price rules already see the
        // new quantity.
        line->copy(*entered, {col::qty});
        enter_price(document, *line, *entered);
    }
    document.follow_lines();
}

}  // namespace

void connect_line_pickers(Document& document) {
    Grid& lines = document.dw_product;
    // The handlers keep the document by reference, so it must live for as long as the grid can
    // call them.
    lines.ue_buttonclick = [&](std::string_view column) {
        if (column == col::product_id)
            document.runtime().open(win::w_base_product_select, {.dw = lines.lend()});
    };
    lines.doubleclicked = [&](std::string_view column) { open_for_cell(document, column); };
    lines.on(event::ue_mproductselected, [&](Picked picked) { take_products(document, picked.rows); });
    lines.on(event::ue_priceselected, [&](Picked picked) { take_price(document, picked.rows); });
    lines.on(event::ue_packuint_input, [&](Picked picked) { take_pack_units(document, picked.rows); });
}

void open_pack_units(Document& document, Row line, const Value& qty) {
    // The price comes from the line but the quantity from the argument, so a caller can pass a
    // quantity that the line does not hold yet. In stringarr the price stands first and the
    // quantity second.
    document.runtime().open(win::w_packunit_input, {.dw = document.dw_product.lend(),
                                                    .stringparm = line.text(col::product_id),
                                                    .stringarr = {line.text(col::price), qty.text()}});
}

}  // namespace buydesk
