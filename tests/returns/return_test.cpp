#include "tests/support/office.h"

namespace buydesk::test {
namespace {

class Returns : public Office {
protected:
    Clerk from_receipt(const std::string& receipt) {
        const Clerk clerk = enter(return_type);
        clerk.pick("cb_import", {receipt});
        return clerk;
    }

    std::string returned() {
        return books("SELECT back_qty FROM Timport_product ORDER BY serial_no") +
               books("SELECT ' ' || bover_flag FROM Timport");
    }
    std::string payable() {
        return books("SELECT amt FROM Tpay_account WHERE orgbill_type = '2' ORDER BY account_id");
    }
};

TEST_F(Returns, FromAReceiptAreCountedOnTheLineOfTheirOwnBatch) {
    const std::string receipt =
        audit(receipt_type, {{"P1", "10", "5"}, {"B1", "2", "12"}, {"B1", "3", "13"}});
    const Clerk part = from_receipt(receipt);
    part.type(1, col::qty, "4");
    part.lines().move_to(2, col::qty);
    part.lines().delete_row();
    finish(part);
    EXPECT_EQ(returned(), "4; 0; 3 n");
    EXPECT_EQ(stock("P1") + " " + stock("B1"), "6|5 2|12; 0|13");

    const Clerk rest = from_receipt(receipt);
    EXPECT_EQ(cells(rest.lines(), {col::qty, col::price}), "6|5; 2|12; 0|13");
    EXPECT_EQ(press(rest, "cb_check"), Texts{"退货数量不能为零或负数!"});
    rest.type(1, col::price, "");
    EXPECT_EQ(press(rest, "cb_check"), Texts{"请输入采购价格！"});
    rest.type(1, col::price, "5");
    rest.lines().move_to(3, col::qty);
    rest.lines().delete_row();
    const std::string id = finish(rest);
    EXPECT_EQ(returned(), "10; 2; 3 y");
    EXPECT_EQ(payable(), "-59; -54");

    EXPECT_EQ(take_back(return_type, id), Texts{"取消审核成功！"});
    EXPECT_EQ(returned(), "4; 0; 3 n");
    EXPECT_EQ(stock("P1") + " " + stock("B1"), "6|5 2|12; 0|13");
    EXPECT_EQ(payable(), "-59");
}

TEST_F(Returns, PostAndComeBackWhereverTheirGoodsAreChosenAndHoweverLowStockMayGo) {
    const std::string receipt = audit(receipt_type, {{"P1", "10", "5"}, {"B1", "4", "12"}});
    const auto books_of = [&](const std::string& id) {
        return concat(
            stock("P1"), " ", stock("B1"), " ",
            books("SELECT cprice FROM Tbimport_product WHERE bimport_id = ? ORDER BY serial_no", {id}), " ",
            payable(), " ", returned());
    };
    const std::string untouched = books_of("");
    ASSERT_EQ(untouched, "10|5 4|12   0; 0 n");

    struct Road {
        std::string_view name;
        std::function<Clerk()> start;
        std::string too_many, all;
        std::string posted, overdrawn;
    };
    const Road roads[] = {
        {"from the receipt", [&] { return from_receipt(receipt); }, "11", "10",  //
         "0|5 0|12 5; 12 -98 10; 4 y", "-1|5 0|12 5; 12 -103 11; 4 y"},
        {"from the batches",
         [&] {
             const Clerk clerk = enter(return_type, {{"B1"}});
             const Clerk picker{runtime().find_open(win::w_base_batchno_select)};
             picker.window().control<Grid>("dw_list").row(1).select();
             picker.press("cb_select");
             return clerk;
         },
         "5", "4", "10|5 0|12 12 -48 0; 0 n", "10|5 -1|12 12 -60 0; 0 n"},
        {"typed",
         [&] {
             return enter(return_type, {{"P1", "1", "7"}});
         },
         "11", "10", "0|5 4|12 5 -70 0; 0 n", "-1|5 4|12 5 -77 0; 0 n"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        change({"UPDATE Tsetting SET allow_nill = 'n'"});
        const Clerk clerk = road.start();
        clerk.type(1, col::qty, road.too_many);
        EXPECT_EQ(press(clerk, "cb_check"), (Texts{"库存数量不足！", "更新库存失败！"}));
        EXPECT_EQ(books_of(clerk.id()), untouched);
        clerk.type(1, col::qty, road.all);
        const std::string posted = finish(clerk);
        EXPECT_EQ(books_of(posted), road.posted);
        take_back(return_type, posted);
        EXPECT_EQ(books_of(""), untouched);

        change({"UPDATE Tsetting SET allow_nill = 'y'"});
        const Clerk again = road.start();
        again.type(1, col::qty, road.too_many);
        const std::string overdrawn = finish(again);
        EXPECT_EQ(books_of(overdrawn), road.overdrawn);
        take_back(return_type, overdrawn);
        EXPECT_EQ(books_of(""), untouched);
    }
}

TEST_F(Returns, OfAProductCostedByBatchComeFromTheBatchesChosen) {
    const Clerk receipt = enter(receipt_type, {{"P1", "1", "4"}, {"B1", "5", "8"}, {"B1", "7", "9"}});
    receipt.type(2, col::product_date, "2026-02-08");
    finish(receipt);
    const auto choose_batches = [&] {
        const Clerk picker{runtime().find_open(win::w_base_batchno_select)};
        for (const Row batch : picker.window().control<Grid>("dw_list").rows()) batch.select();
        picker.press("cb_select");
    };

    const Clerk clerk = enter(return_type, {{"P1"}});
    clerk.type(1, col::product_id, "B1");
    EXPECT_EQ(cells(clerk.lines(), {col::batchno, col::cprice}), "null|0");
    EXPECT_EQ(refusal(clerk), "产品批次不存在！ dw_detail 1 product_id");

    clerk.enter({{"P1"}});  // the answer goes to the current line, whatever that holds by now
    choose_batches();
    EXPECT_EQ(cells(clerk.header(), {col::amt}), "117");  // 1 × 9 still waiting, 5 × 9 and 7 × 9
    clerk.type(1, col::product_id, "P2");
    clerk.type(1, col::product_id, "B1");
    choose_batches();  // both are on the return already
    clerk.lines().delete_row();
    EXPECT_EQ(cells(clerk.lines(), {col::aboutprice, col::qty, col::cprice, col::price, col::rebate}),
              "1|5|8|9|75; 1|7|9|9|75");
    EXPECT_EQ(cells(clerk.lines().row(1), {col::product_date}), "2026-02-08");

    clerk.type(2, col::qty, "2");
    const std::string id = finish(clerk);
    EXPECT_EQ(stock("B1") + " " + payable(), "0|8; 5|9 -63");
    take_back(return_type, id);
    EXPECT_EQ(stock("B1"), "5|8; 7|9");
}

TEST_F(Returns, AmongSeveralProductsPickedTheOneThatNeedsABatchIsLeftCurrent) {
    const Clerk clerk = enter(return_type);
    clerk.lines().press_button(col::product_id);
    const Clerk picker{runtime().find_open(win::w_base_product_select)};
    for (const Row product : picker.window().control<Grid>("dw_list").rows()) product.select();
    picker.press("cb_select");
    EXPECT_EQ(cells(clerk.lines(), {col::product_id}), "B1; P1; P2");
    EXPECT_EQ(clerk.lines().current_row(), 1);
}

TEST_F(Returns, LeaveAtTheStocksCostAndComeBackAtIt) {
    audit(receipt_type, {{"P1", "2", "10"}});
    const std::string id = audit(return_type, {{"P1", "1", "99"}});
    EXPECT_EQ(books("SELECT batchno, cprice FROM Tbimport_product"), "000000000000|10");
    audit(receipt_type, {{"P1", "1", "12"}});
    EXPECT_EQ(stock("P1"), "2|11");

    change({"UPDATE Tpay_account SET pay_amt = -1"});
    EXPECT_EQ(take_back(return_type, id),
              (Texts{"当前采购退货单已结算，不允许删除或反审核，请先删除付款单！", "删除应付帐款失败！"}));
    change({"UPDATE Tpay_account SET pay_amt = 0"});
    take_back(return_type, id);
    EXPECT_EQ(stock("P1"), "3|10.67");

    finish(view(return_type, id));
    change({"DELETE FROM Tbatch_stock"});
    take_back(return_type, id, "cb_delete");
    EXPECT_EQ(books("SELECT qty, price, remark FROM Tbatch_stock"), "1|10.67|采购退货单删除");
}

TEST_F(Returns, TakeMoreThanThereIsOnlyWhereNegativeStockIsAllowed) {
    audit(receipt_type, {{"P1", "2", "10"}});
    const Clerk clerk = enter(return_type, {{"P1", "2"}, {"P2", "3", "4"}});
    const Texts short_of_stock{"库存数量不足！", "更新库存失败！"};
    screen.while_waiting = [&] { EXPECT_EQ(payable() + stock("P1"), "2|10"); };
    EXPECT_EQ(press(clerk, "cb_check"), short_of_stock);
    EXPECT_EQ(cursor(clerk), "dw_detail 2 qty");
    clerk.type(1, col::qty, "2.000001");
    EXPECT_EQ(press(clerk, "cb_check"), short_of_stock);
    EXPECT_EQ(cursor(clerk), "dw_detail 1 qty");

    screen.while_waiting = {};
    change({"UPDATE Tsetting SET allow_nill = 'y'"});
    const std::string id = finish(clerk);
    EXPECT_EQ(books("SELECT qty, price, remark FROM Tbatch_stock ORDER BY product_id"),
              "-0.000001|10|甲 进; -3|4|甲 采购退货");
    take_back(return_type, id);
    EXPECT_EQ(stock("P1") + " " + stock("P2"), "2|10 0|0");
}

TEST_F(Returns, GoBackIntoTheStoredDepotWhateverIsTypedOverIt) {
    audit(receipt_type, {{"P1", "5", "10"}});
    const Clerk clerk = view(return_type, audit(return_type, {{"P1", "2"}}));
    clerk.type(col::depot_id, "D2");
    clerk.type(1, col::qty, "50");
    press(clerk, "cb_red", Answer::yes);
    EXPECT_EQ(books("SELECT depot_id, qty FROM Tbatch_stock"), "D1|5");
    EXPECT_EQ(press(clerk, "cb_exit"), Texts{});
}

TEST_F(Returns, AreAuditedOnlyWhileEveryReceiptLineIsThere) {
    audit(receipt_type, {{"P1", "10", "5"}});
    const std::string kept = audit(receipt_type, {{"P2", "2", "3"}});
    const std::string going = audit(receipt_type, {{"P1", "4", "5"}});
    const auto books_now = [&] {
        return concat(stock("P1"), " ", stock("P2"), " ", payable(), " ",
                      books("SELECT back_qty, bover_flag FROM Timport_product JOIN Timport USING (import_id)"
                            " WHERE import_id = ?",
                            {kept}));
    };
    const Clerk clerk = from_receipt(kept);
    clerk.pick("cb_import", {going});
    another_seat().take_back(receipt_type, going, "cb_delete");
    ASSERT_EQ(books_now(), "10|5 2|3  0|n");

    EXPECT_EQ(press(clerk, "cb_check"),
              (Texts{"第2行的源单据明细已不存在，不能审核！", "更新采购单退货数量失败！"}));
    EXPECT_EQ(cursor(clerk), "dw_detail 2 product_id");
    EXPECT_EQ(books_now(), "10|5 2|3  0|n");

    clerk.lines().delete_row();
    finish(clerk);
    EXPECT_EQ(books_now(), "10|5 0|3 -6 2|y");
}

TEST_F(Returns, HoldEachBatchOnceAndOneVendorsReceipts) {
    const std::string receipt = audit(receipt_type, {{"P1", "5"}});
    const std::string another = audit(receipt_type, {{"P1", "5"}});
    const Clerk clerk = from_receipt(receipt);
    clerk.pick("cb_import", {receipt, another});
    EXPECT_FALSE(clerk.type(col::vendor_id, "nobody"));
    EXPECT_EQ(press(clerk, "cb_save"),
              (Texts{"该采购单上的 P1产品已经在单据上！", "选定采购单后，供应商不能更改！",
                     "第1行数据与第2行数据重复！"}));
    EXPECT_EQ(press(clerk, "cb_pay"), Texts{"采购退货单未审核，不能查看付款单！"});
}

}  // namespace
}  // namespace buydesk::test
