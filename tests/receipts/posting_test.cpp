/*
 * Audits receipts through the entry and view windows, takes them back, and reads the tables to see
 * what became of stock, batches and payables. SQL changes set the settings, rights or stock a test
 * needs, a Clerk does the typing, and the rows and messages are compared. Auditing and reversal
 * meet in the batch row: the one averages quantity and cost into it, the other must find the same
 * row and take the goods out.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

class ReceiptPosting : public Office {
protected:
    // Clears the table first, so the next audit or reversal of P1 meets exactly this quantity and
    // cost in the common batch of D1.
    void hold(const std::string& qty, const std::string& price) {
        change({"DELETE FROM Tbatch_stock",
                concat("INSERT INTO Tbatch_stock VALUES ('D1', '000000000000', 'P1', ", qty, ", ", price,
                       ", NULL, NULL, '')")});
    }
};

TEST_F(ReceiptPosting, AveragesTheCostInAndOutAgain) {
    // Cost is total value over total quantity, rounded to price_num decimals. 10 at 5.00 plus 30
    // at 6.00 is 230 / 40 = 5.75. Reversal starts from the rounded cost, so it can miss the old
    // one: 5 / 3 gives 1.67, and (3 * 1.67 - 4) / 1 leaves 1.01 where 1.00 stood. At quantity 0
    // the cost is 0 instead of a division.
    const struct {
        const char *decimals, *held, *cost, *qty, *price, *audited, *unaudited;
    } cases[] = {
        {"2", "10", "5.00", "30", "6.00", "40|5.75", "10|5"},
        {"2", "2", "1.00", "1", "2.00", "3|1.33", "2|1"},
        {"4", "2", "1.00", "1", "2.00", "3|1.3333", "2|1"},
        {"2", "1", "1.00", "2", "2.00", "3|1.67", "1|1.01"},
        {"2", "-5", "4.00", "5", "6.00", "0|0", "-5|6"},
        {"2", "1", "1.00", "1", "1.01", "2|1.01", "1|1.01"},
    };
    for (const auto& c : cases) {
        // The case that starts at -5 has to return there, which a reversal refuses while
        // allow_nill is 'n'.
        change({concat("UPDATE Tsetting SET allow_nill = 'y', price_num = ", c.decimals)});
        hold(c.held, c.cost);
        const std::string id = audit(receipt_type, {{"P1", c.qty, c.price}});
        EXPECT_EQ(stock("P1"), c.audited);
        take_back(receipt_type, id);
        EXPECT_EQ(stock("P1"), c.unaudited);
    }
}

TEST_F(ReceiptPosting, OpensACommonBatchPerDepotAndABatchPerIndividuallyCostedLine) {
    const Clerk clerk = enter(receipt_type, {{"P1", "2", "1.005"}, {"B1", "5", "12"}, {"B1", "1", "13"}});
    clerk.type(col::depot_id, "D2");
    clerk.type(2, col::product_no, "L7");
    clerk.type(2, col::product_date, "2026-03-01");
    clerk.type(3, col::product_date, "2026-12-31");
    const std::string id = finish(clerk);

    // P1 goes into the shared batch, while the two B1 lines get a number each. The date stored
    // lies 30 days after product_date: 2026-03-01 becomes 2026-03-31.
    EXPECT_EQ(books("SELECT * FROM Tbatch_stock ORDER BY batchno"),
              "D2|000000000000|P1|2|1.005|null|null|甲 进; D2|000000000001|B1|5|12|L7|2026-03-31|甲 进;"
              " D2|000000000002|B1|1|13|null|2027-01-30|甲 进");
    EXPECT_EQ(books("SELECT batchno FROM Timport_product ORDER BY serial_no"),
              "000000000000; 000000000001; 000000000002");

    take_back(receipt_type, id);
    EXPECT_EQ(stock("B1"), "0|0; 0|0");
    // The emptied batch rows stay at zero, but saving the receipt again puts plain line numbers in
    // place of its batch numbers.
    finish(view(receipt_type, id), "cb_save");
    EXPECT_EQ(books("SELECT batchno FROM Timport_product ORDER BY serial_no"), "1; 2; 3");
}

TEST_F(ReceiptPosting, ThePayableCarriesTheOperatorFromBeforeTheAudit) {
    grant("import", right::input);
    Seat seat = another_seat("clerk");
    const Clerk clerk = seat.enter(receipt_type, {{"P1", "3", "1.111"}});
    clerk.type(col::importdate, "2026-03-01");
    const std::string id = seat.finish(clerk, "cb_save");
    finish(view(receipt_type, id));

    // The audit by the second user overwrites oper_person on the receipt, so the payable must take
    // the name before that happens. Its amount, 3 * 1.111, keeps all three decimals.
    EXPECT_THAT(books("SELECT * FROM Tpay_account"),
                testing::MatchesRegex(
                    concat(R"(PA[0-9]+\|2026-03-01\|V1\|3.333\|0\|0\|1\|)", id, R"(\|张三\|小王\|20.*\|)")));
    EXPECT_EQ(books("SELECT oper_person FROM Timport"), "管理员");
}

TEST_F(ReceiptPosting, IsNotTakenBackWhilePaidOrOnceTheGoodsAreGone) {
    const std::string id = audit(receipt_type, {{"P1", "5", "12"}});
    // Even a negative rebate of one cent counts as paid, while NULL further down counts as unpaid.
    change({"UPDATE Tpay_account SET rebate_amt = -0.01"});
    EXPECT_EQ(take_back(receipt_type, id, "cb_delete"),
              (Texts{"当前采购单已付款，不允许删除或反审核，请先删除付款单！", "删除应付帐款失败！"}));

    // Goods go back only out of the row that they went into: one that has gone stops them without a word.
    change({"UPDATE Tpay_account SET rebate_amt = NULL", "DELETE FROM Tbatch_stock"});
    for (const std::string allowed : {"n", "y"}) {
        change({concat("UPDATE Tsetting SET allow_nill = '", allowed, "'")});
        EXPECT_EQ(take_back(receipt_type, id), Texts{"删除库存失败！"}) << allowed;
    }
    EXPECT_EQ(stock("P1"), "");
    change({"UPDATE Tsetting SET allow_nill = 'n'"});
    hold("3", "12");
    EXPECT_EQ(take_back(receipt_type, id), (Texts{"采购单删除后，库存数量为负！", "删除库存失败！"}));
    // The payable of 5 * 12 is still there, so the refusal over stock undid the whole reversal.
    EXPECT_EQ(books("SELECT amt FROM Tpay_account"), "60");

    change({"UPDATE Tsetting SET allow_nill = 'y'"});
    EXPECT_EQ(take_back(receipt_type, id), Texts{"取消审核成功！"});
    // 3 - 5 leaves -2, and the value 36 - 60 = -24 over -2 keeps the cost at 12.
    EXPECT_EQ(stock("P1"), "-2|12");

    finish(view(receipt_type, id));
    change({"DELETE FROM Tpay_account"});
    EXPECT_EQ(take_back(receipt_type, id), Texts{"删除应付帐款失败！"});
}

TEST_F(ReceiptPosting, ABatchPartlyGoneGoesBelowZeroOnlyWhereThatIsAllowed) {
    const std::string id = audit(receipt_type, {{"B1", "5", "12"}});
    change({"UPDATE Tbatch_stock SET qty = 3"});  // as a sale that another module enters

    EXPECT_EQ(take_back(receipt_type, id), (Texts{"采购单删除后，库存数量为负！", "删除库存失败！"}));
    change({"UPDATE Tsetting SET allow_nill = 'y'"});
    EXPECT_EQ(take_back(receipt_type, id), Texts{"取消审核成功！"});
    EXPECT_EQ(stock("B1"), "-2|12");
}

TEST_F(ReceiptPosting, TheLineCheckAsksForQuantityPriceAndTheDateOfABatch) {
    const Clerk clerk = enter(receipt_type, {{"B1"}, {"P1", "-1"}, {"P1"}});
    clerk.type(1, col::product_date, "");
    EXPECT_EQ(refusal(clerk), "采用个别计价的产品，必须输入生产日期! dw_detail 1 product_date");
    clerk.type(1, col::product_date, "2026-01-01");
    EXPECT_EQ(refusal(clerk), "采购数量不能为零或负数! dw_detail 2 qty");
    clerk.type(2, col::qty, "1");
    clerk.type(2, col::price, "");
    EXPECT_EQ(refusal(clerk), "请输入采购价格！ dw_detail 2 price");
    clerk.type(2, col::price, "-0.01");
    EXPECT_EQ(refusal(clerk), "采购价格不能为负数! dw_detail 2 price");
    clerk.type(2, col::price, "0");
    EXPECT_EQ(refusal(clerk), "第2行数据与第3行数据重复！ dw_detail 3 product_id");
}

TEST_F(ReceiptPosting, NeedsADepotThatTheUserMayUse) {
    grant("import", right::input);
    change({"UPDATE Tuser SET depot_id = NULL"});
    Seat seat = another_seat("clerk");
    const Clerk clerk = seat.enter(receipt_type, {{"P1"}});
    EXPECT_EQ(seat.press(clerk, "cb_save"), Texts{"仓库不能为空!"});
    EXPECT_FALSE(clerk.type(col::depot_id, "D2"));
    EXPECT_TRUE(clerk.type(col::depot_id, "D1"));
    change({"DELETE FROM Tuser_depot"});
    // The first message is left from typing D2 above. The second shows that the right to D1 is
    // looked up again on saving, though it was there when D1 was typed.
    EXPECT_EQ(seat.press(clerk, "cb_save"),
              (Texts{"您没有使用仓库“分仓”的权限！", "您没有使用仓库“总仓”的权限！"}));
}

}  // namespace
}  // namespace buydesk::test
