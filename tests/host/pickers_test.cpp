/*
 * Opens the selection windows from a document line and checks both what they offer and what they
 * write back. A picker is a window of its own, found by name once a button or double-click in the
 * line has opened it. Its answer goes to the document that asked, which may have been closed
 * meanwhile. What is offered depends on the line's product and, for some pickers, on depot or
 * vendor.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

class Pickers : public Office {
protected:
    // The Clerk is a temporary, so the grid may be used just as long as the window itself lives.
    Grid& list(std::string_view window) {
        return Clerk{runtime().find_open(window)}.window().control<Grid>("dw_list");
    }
    // Selects every row offered, then presses the button in the same window, which may close it.
    static void choose_all(Grid& offered) {
        for (const Row row : offered.rows()) row.select();
        offered.window().control<Button>("cb_select").click();
    }
};

TEST_F(Pickers, OfferProductsInUseByCodeOrName) {
    change({"INSERT INTO Tproduct (product_id, name) VALUES ('AP1', '100%纯')"});
    const Clerk order = enter(order_type);
    order.lines().press_button(col::product_id);
    Grid& offered = list(win::w_base_product_select);
    // Case does not matter, and the exact code P1 comes ahead of AP1, which merely contains it.
    // The wildcards stand for themselves: % finds the name with a percent sign and _ finds
    // nothing.
    for (const auto& [typed, found] : {std::pair{"p1", "P1; AP1"},
                                       {"米", "P1"},
                                       {"%", "AP1"},
                                       {"_", ""},
                                       {"P9", ""},
                                       {"P", "AP1; P1; P2"}}) {
        offered.window().control<TextBox>("sle_filter").type(typed);
        EXPECT_EQ(cells(offered, {col::product_id}), found) << typed;
    }
    // The last filter, P, still applies, so three products are taken over, one to a line. AP1 has
    // no price to bring along.
    choose_all(offered);
    EXPECT_EQ(cells(order.lines(), {col::product_id, col::price}), "AP1|null; P1|10; P2|3");
}

TEST_F(Pickers, DropTheAnswerForAClosedWindow) {
    const Clerk order = Clerk::at(workstation, order_type);
    order.lines().press_button(col::product_id);
    press(order, "cb_exit", Answer::no);
    // The picker outlives the order that opened it. Choosing must still close it and leave the
    // closed order's line as it was.
    choose_all(list(win::w_base_product_select));
    EXPECT_FALSE(runtime().find_open(win::w_base_product_select));
    EXPECT_EQ(cells(order.lines(), {col::product_id}), "null");
}

TEST_F(Pickers, ShowTheBatchesStockAndPricesOfTheLinesProduct) {
    audit(receipt_type, {{"B1", "5", "11"}, {"B1", "7", "13"}, {"B1", "9", "14"}, {"P1"}});
    audit(receipt_type, {{"B1", "1", "99"}}, "V2");
    // Receipts are told apart by quantity here: the batch of 1 moves to D2 and the batch of 9 is
    // used up.
    change({"UPDATE Tbatch_stock SET depot_id = 'D2' WHERE qty = '1'",
            "UPDATE Tbatch_stock SET qty = 0 WHERE qty = '9'"});

    const Clerk clerk = enter(return_type, {{"B1"}});
    // The batch from the other vendor, now in D2, and the empty one are not offered, which leaves
    // 5 and 7. The stock window below does show D2.
    choose_all(list(win::w_base_batchno_select));
    EXPECT_EQ(cells(clerk.lines(), {col::qty, col::cprice}), "5|11; 7|13");

    clerk.lines().double_click(col::qty);
    EXPECT_EQ(cells(list(win::w_productshow), {col::depot_id, col::qty}), "D1|5; D1|7; D2|1");

    clerk.lines().double_click(col::price);
    // Past prices run from the newest back. 14 is listed although its batch is empty, and 99 is
    // missing because it was paid to V2.
    EXPECT_EQ(cells(list(win::w_importprice_select), {col::price}), "14; 13; 11");
    choose_all(list(win::w_importprice_select));
    EXPECT_EQ(clerk.lines().row(2).text(col::price), "11");
}

TEST_F(Pickers, TurnPacksIntoAQuantityAndAPriceThatCouldBeTyped) {
    change({"UPDATE Tproduct SET pack_unit = '箱', pack_qty = 12"});
    // At 12 to a pack, 35 is 2 packs and 11 loose, and a price of 10 each makes 120 a pack.
    const Clerk order = enter(order_type, {{"P1", "35"}});
    order.lines().double_click(col::unit);
    const Clerk packing{runtime().find_open(win::w_packunit_input)};
    Grid& entry = packing.window().control<Grid>("dw_pack");
    EXPECT_EQ(cells(entry, {"packs", "loose", "pack_price"}), "2|11|120");

    EXPECT_FALSE(type_into(entry, 1, "packs", "9999999999"));
    EXPECT_EQ(told(), Texts{"输入的数值过大！"});
    type_into(entry, 1, "packs", "3");
    type_into(entry, 1, "pack_price", "100");
    packing.press("cb_ok");
    // 3 × 12 + 11 = 47, and 100 / 12 is rounded to 8.33, a price with no more decimals than could
    // be typed in the line.
    EXPECT_EQ(cells(order.lines(), {col::qty, col::price}), "47|8.33");
}

}  // namespace
}  // namespace buydesk::test
