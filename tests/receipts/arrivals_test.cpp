/*
 * Checks how audited receipts count goods on orders, and what a receipt takes over from an order.
 * A pick copies the open quantities to the receipt's lines; the audit adds what was received to
 * the order line's iqty and completes the order once the ordered quantity is reached, and taking
 * the receipt back reverses this. Between pick and audit another window may correct or delete the
 * order, so the audit goes by the order as stored. The later tests cover the picker and the lines
 * it fills in.
 */
#include "tests/support/office.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

class Arrivals : public Office {
protected:
    std::string receive(const std::string& order, const std::string& qty) {
        const Clerk clerk = enter(receipt_type);
        clerk.pick("cb_order", {order});
        clerk.type(1, col::qty, qty);
        return finish(clerk);
    }

    // The tables are joined without a condition, so this gives one meaningful row as long as the
    // database holds a single order with a single line.
    std::string order_state() { return books("SELECT stat_flag, iqty FROM Tiorder, Tiorder_product"); }
};

// The proposal is what is still open, 10 - 6 = 4, but more may be received. With 6 + 10 = 16 the
// order is complete; after the 6 are taken back it still has its 10 and stays complete; without
// those 10 it is open again.
TEST_F(Arrivals, CompleteTheOrderAndReopenItWhenTakenBack) {
    const std::string order = audit(order_type, {{"P1", "10"}});
    const std::string first = receive(order, "6");
    EXPECT_EQ(order_state(), "1|6");

    const Clerk clerk = enter(receipt_type);
    clerk.pick("cb_order", {order});
    EXPECT_EQ(cells(clerk.lines(), {col::qty}), "4");
    clerk.type(1, col::qty, "10");
    const std::string second = finish(clerk);
    EXPECT_EQ(order_state(), "2|16");

    take_back(receipt_type, first, "cb_red");
    EXPECT_EQ(order_state(), "2|10");
    take_back(receipt_type, second, "cb_delete");
    EXPECT_EQ(order_state(), "1|0");
}

TEST_F(Arrivals, AReceiptWhoseOrderIsGoneCanStillBeUnaudited) {
    const std::string order = audit(order_type, {{"P1", "10"}});
    const std::string receipt = receive(order, "6");
    // As books from before an order with arrivals was kept may have it.
    change({"DELETE FROM Tiorder_product", "DELETE FROM Tiorder"});
    // Unauditing must not depend on finding the order line. The stock row remains, with its
    // figures at zero.
    take_back(receipt_type, receipt, "cb_red");
    EXPECT_EQ(stock("P1"), "0|0");
}

TEST_F(Arrivals, AReceiptWhoseOrderIsGoneIsNotAudited) {
    const std::string order = audit(order_type, {{"P1", "10"}});
    const Clerk clerk = enter(receipt_type);
    clerk.pick("cb_order", {order});
    // An audited order without arrivals can be deleted, and a receipt that is still being entered
    // does not hold it back.
    press(view(order_type, order), "cb_delete", Answer::yes);
    EXPECT_EQ(press(clerk, "cb_check"),
              (Texts{"第1行的源单据明细已不存在，不能审核！", "更新采购订单失败！"}));
    // Empty means that there is no stock row, so the refused audit has brought no goods into
    // stock.
    EXPECT_EQ(stock("P1"), "");
}

TEST_F(Arrivals, AnOrderIsCorrectedOnceItsArrivalsAreTakenBack) {
    const std::string order = audit(order_type, {{"P1", "10"}});
    const std::string receipt = receive(order, "10");
    EXPECT_EQ(order_state(), "2|10");

    // This window stays open while the receipt is taken back elsewhere. The second press of cb_red
    // must go by the arrivals as stored then, not as they were at opening.
    const Clerk correcting = view(order_type, order);
    // A completed order refuses cb_red, so the completion is released first. The release leaves
    // iqty alone, which gives status 1 with 10 arrived.
    EXPECT_EQ(press(correcting, "cb_break", Answer::yes), Texts{"解除完成标志？"});
    EXPECT_EQ(press(correcting, "cb_red", Answer::yes),
              Texts{"该采购订单已有到货，不能取消审核！请先取消审核相关的采购单。"});
    EXPECT_EQ(order_state(), "1|10");

    EXPECT_EQ(take_back(receipt_type, receipt), Texts{"取消审核成功！"});
    EXPECT_EQ(press(correcting, "cb_red", Answer::yes), (Texts{"取消审核？", "取消审核成功！"}));
    correcting.lines().delete_row();
    correcting.enter({{"P1", "10"}});
    EXPECT_EQ(press(correcting, "cb_check"), saved);
    EXPECT_EQ(order_state(), "1|0");

    // The receipt counts on the order's product, which its new line now holds.
    correcting.press("cb_exit");
    EXPECT_EQ(press(view(receipt_type, receipt), "cb_check"), saved);
    EXPECT_EQ(order_state(), "2|10");
}

// The receipt keeps its picked line throughout the correction. It is refused while the order is
// unaudited, and goes through without a new pick once the order is audited again, with 6 of now 12
// arrived.
TEST_F(Arrivals, NothingArrivesOnAnOrderBeingCorrected) {
    const std::string order = audit(order_type, {{"P1", "10"}});
    const Clerk receipt = enter(receipt_type);
    receipt.pick("cb_order", {order});
    receipt.type(1, col::qty, "6");

    const Clerk clerk = view(order_type, order);
    press(clerk, "cb_red", Answer::yes);
    clerk.type(1, col::qty, "12");
    EXPECT_EQ(press(receipt, "cb_check"), (Texts{"第1行的源单据未审核，不能审核！", "更新采购订单失败！"}));
    EXPECT_EQ(press(clerk, "cb_check"), saved);
    EXPECT_EQ(press(receipt, "cb_check"), saved);
    EXPECT_EQ(order_state(), "1|6");
}

// Order a is picked twice, and the second time its lines are refused one by one while those of b
// still come in. The typed P1 line belongs to no order, so it does not keep out the P1 of order a.
TEST_F(Arrivals, OrderLinesFillBlankLinesFirstAndComeOnlyOnce) {
    const std::string a = audit(order_type, {{"P1", "2", "12"}, {"P2", "3", "10"}});
    const std::string b = audit(order_type, {{"B1", "4", "6"}});
    const Clerk clerk = enter(receipt_type, {{"P1", "1", "1"}});
    // This blank row takes the first picked line; the others are added below it.
    clerk.lines().insert_row();
    clerk.pick("cb_order", {a});
    clerk.pick("cb_order", {a, b});
    EXPECT_EQ(told(), (Texts{"该订单上的 P1产品已经在单据上！", "该订单上的 P2产品已经在单据上！"}));
    // The rebate is the price as a percentage of the product's bprice: 12 on 10 gives 120, 10 on 3
    // gives 333.3333333333 and 6 on 12 gives 50. The amount is 1 + 24 + 30 + 24 = 79.
    EXPECT_EQ(
        cells(clerk.lines(), {col::name, col::iorder_id, col::aboutprice, col::qty, col::price, col::rebate}),
        concat("大米||0|1|1|10; 大米|", a, "|0|2|12|120; 面粉|", a, "|0|3|10|333.3333333333; 牛奶|", b,
               "|1|4|6|50"));
    EXPECT_EQ(cells(clerk.header(), {col::amt}), "79");
}

TEST_F(Arrivals, OrderLinesHaveTheDefaultsOfANewLineAndAreSavedWhole) {
    const std::string order = audit(order_type, {{"P1", "2", "12"}, {"B1", "4", "6"}, {"P2", "3", "10"}});
    const Clerk clerk = enter(receipt_type);
    clerk.pick("cb_order", {order});
    const std::string today = DateTime::now().date().to_string();
    // The blank line that a new receipt shows is filled where it stands, the others are new, each with
    // its own place.
    const auto line_columns = {col::serial_no, col::batchno,     col::iorder_id,   col::product_id,
                               col::qty,       col::price,       col::amt,         col::bprice,
                               col::rebate,    col::invoice_qty, col::invoice_amt, col::invoice_id,
                               col::coll_qty,  col::coll_amt,    col::back_qty,    col::product_date};
    const std::string expected = concat("1|1|", order, "|P1|2|12|24|10|120|0|0||0|0|0|", today, "; 2|2|",
                                        order, "|B1|4|6|24|12|50|0|0||0|0|0|", today, "; 3|3|", order,
                                        "|P2|3|10|30|3|333.3333333333|0|0||0|0|0|", today);
    EXPECT_EQ(cells(clerk.lines(), line_columns), expected);
    // The filled blank line and the added ones must look alike to the save: inserted, changed, and
    // already carrying the receipt's id.
    for (const Row line : clerk.lines().rows()) {
        EXPECT_EQ(line.status(), RowStatus::inserted_and_changed);
        EXPECT_EQ(line.text(col::import_id), clerk.header().row(1).text(col::import_id));
    }
    EXPECT_EQ(cells(clerk.header(), {col::vendor_id, col::amt}), "V1|78");

    const std::string id = finish(clerk, "cb_save");
    // Reading the receipt back in a new window shows that the defaults reached the database and
    // were not just displayed.
    const Clerk saved_receipt = view(receipt_type, id);
    EXPECT_EQ(cells(saved_receipt.lines(), line_columns), expected);
}

// Each road compares the lines brought in with the order as stored when cb_select is pressed, not
// as it was when the picker opened.
TEST_F(Arrivals, APickerThatStoodOpenGivesTheOrdersAsTheyAreNow) {
    // What another workstation does while the picker shows the first order's lines.
    const struct {
        std::string_view name;
        std::function<void(Seat& other, const std::string& order)> meanwhile;
        bool picks_the_other_order;
        std::string_view lines;
    } roads[] = {
        {"nothing", [](Seat&, const std::string&) {}, false, "P1|10|12; P2|3|5"},
        {"goods arrived on another receipt",
         [](Seat& other, const std::string& order) {
             // Only P1 is cut down, to 6 of 10, while P2 arrives in full. The waiting picker then
             // brings 4 and 0, so a line with nothing left open still comes along.
             const Clerk receipt = other.enter(receipt_type);
             receipt.pick("cb_order", {order});
             receipt.type(1, col::qty, "6");
             other.finish(receipt);
         },
         false, "P1|4|12; P2|0|5"},
        {"the order corrected",
         [](Seat& other, const std::string& order) {
             const Clerk viewing = other.view(order_type, order);
             other.press(viewing, "cb_red", Answer::yes);
             // Changing the product leaves the line's price at 12, which is why B1 is expected
             // with that price and not one of its own.
             viewing.type(1, col::product_id, "B1");
             viewing.type(2, col::price, "4");
             other.press(viewing, "cb_save");
             viewing.press("cb_exit");
             other.finish(Clerk::at(other.workstation, order_type, WindowKind::audit));
         },
         false, "B1|10|12; P2|3|4"},
        // Which the picker no longer offers, but what is on its way may still arrive on it.
        {"the order completed by force",
         [](Seat& other, const std::string& order) {
             const Clerk viewing = other.view(order_type, order);
             other.press(viewing, "cb_break", Answer::yes);
             viewing.press("cb_exit");
         },
         false, "P1|10|12; P2|3|5"},
        {"nothing, with another order chosen", [](Seat&, const std::string&) {}, true, "P1|7|2"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const std::string order = audit(order_type, {{"P1", "10", "12"}, {"P2", "3", "5"}});
        const std::string other_order = audit(order_type, {{"P1", "7", "2"}});
        const Clerk clerk = enter(receipt_type);
        clerk.press("cb_order");
        const Clerk picker{runtime().find_open(win::w_iorder_select)};
        Seat other = another_seat();
        road.meanwhile(other, order);

        const std::string& chosen = road.picks_the_other_order ? other_order : order;
        // Sets the selection on each row, clearing it where the order is not the chosen one. In
        // the last road the selected order is not the one whose lines are on show, and the
        // selection must decide.
        for (const Row row : picker.header().rows()) row.select(row.text(col::iorder_id) == chosen);
        EXPECT_EQ(press(picker, "cb_select"), Texts{});
        EXPECT_EQ(cells(clerk.lines(), {col::product_id, col::qty, col::price}), road.lines);
        press(clerk, "cb_exit", Answer::no);
        // Marks the orders so far as completed, so that the next road's picker offers just its own
        // two.
        change({"UPDATE Tiorder SET stat_flag = '2'"});
    }
}

TEST_F(Arrivals, AnOrderCorrectedWhileItsLinesAreReadBringsTheWordsOfItsNewProducts) {
    const std::string focused = audit(order_type, {{"P1", "10", "12"}});
    const std::string behind = audit(order_type, {{"P2", "7", "2"}});
    Seat other = another_seat();
    // Between the read of the products and that of the lines of the order that is not in focus, another
    // workstation gives that order another product.
    bool armed = false;
    bool products_read = false;
    // Sees the statements of the receiving seat before they run their course and steps in once
    // between two of them. The other seat has its own connection, so its work does not pass
    // through here.
    const Tap tap = [&](std::string_view sql) {
        if (!armed) return;
        // Tested first, so a statement that names both tables counts as the read of the products
        // and not as that of the lines.
        if (sql.find("LEFT JOIN Tproduct") != std::string_view::npos) {
            products_read = true;
        } else if (products_read && sql.find("Tiorder_product") != std::string_view::npos) {
            // Disarmed before the other seat starts, so the correction happens a single time.
            armed = false;
            const Clerk viewing = other.view(order_type, behind);
            other.press(viewing, "cb_red", Answer::yes);
            viewing.type(1, col::product_id, "B1");
            other.press(viewing, "cb_save");
            other.press(viewing, "cb_check");
        }
    };
    Seat receiving{tapped(open_database(location()), tap)};
    const Clerk clerk = receiving.enter(receipt_type);
    clerk.press("cb_order");
    const Clerk picker{receiving.runtime().find_open(win::w_iorder_select)};
    // The test needs the order to be changed to lie outside the focus, so it stops here if the
    // picker stands on another one.
    ASSERT_EQ(picker.header().current()->text(col::iorder_id), focused);
    for (const Row row : picker.header().rows()) row.select(true);
    // Armed this late so that the statements that open the receipt and the picker do not set it
    // off.
    armed = true;
    EXPECT_EQ(receiving.press(picker, "cb_select"), Texts{});
    // Proves that the tap did step in; without this a change in the wording of the queries could
    // leave the correction undone.
    EXPECT_FALSE(armed);
    // B1 was not yet on the order when the products were read, so its name and aboutprice have to
    // be fetched after its line turned up.
    EXPECT_EQ(cells(clerk.lines(), {col::product_id, col::name, col::aboutprice}), "P1|大米|0; B1|牛奶|1");
}

TEST_F(Arrivals, AReceiptWithOrderLinesKeepsItsVendor) {
    const std::string order = audit(order_type, {{"P1"}});
    audit(order_type, {{"P2"}}, "V2");
    const Clerk clerk = Clerk::at(workstation, receipt_type);
    EXPECT_EQ(press(clerk, "cb_order"), Texts{"请先输入供应商！"});

    clerk.type(col::vendor_id, "V1");
    // Confirming the picker with no order selected leaves the receipt as it was.
    clerk.pick("cb_order", {});
    EXPECT_EQ(cells(clerk.header(), {col::vendor_id, col::amt}), "V1|null");

    clerk.pick("cb_order", {order});
    EXPECT_FALSE(clerk.type(col::vendor_id, "V2"));
    // Opened directly on the receipt's header with V2, since cb_order would go by the receipt's
    // own vendor, V1.
    const Clerk picker{
        runtime().open(win::w_iorder_select, {.dw = clerk.header().lend(), .stringparm = "V2"})};
    picker.header().row(1).select();
    // Two equal messages: one from typing V2 above, which had not been collected yet, and one from
    // this press.
    EXPECT_EQ(press(picker, "cb_select"), Texts(2, "选定订单后，供应商不能更改！"));
    EXPECT_EQ(cells(clerk.lines(), {col::product_id}), "P1");
}

TEST_F(Arrivals, AnAnswerForAClosedWindowIsDropped) {
    audit(order_type, {{"P1"}});
    const Clerk clerk = enter(receipt_type);
    clerk.press("cb_order");
    // The receipt closes while its picker is still open, leaving the picker without a window to
    // answer to.
    press(clerk, "cb_exit", Answer::no);

    const Clerk picker{runtime().find_open(win::w_iorder_select)};
    picker.header().row(1).select();
    // The press must end normally, and the line of the closed receipt stays blank.
    EXPECT_EQ(picker.press("cb_select"), Outcome::done);
    EXPECT_EQ(cells(clerk.lines(), {col::product_id}), "null");
}

}  // namespace
}  // namespace buydesk::test
