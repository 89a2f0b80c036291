/*
 * Pays off audited documents through the payment window and checks the running totals in the
 * books. A payment and a discount together may reach the open amount but not pass it, and deleting
 * a payment opens its amount again. Refunds for returns run through the same window with negative
 * amounts. Two seats work on one payable to show that limits come from the books and not from what
 * a window last displayed.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

class Payments : public Office {
protected:
    // Goes through the document's own pay button and then picks up the window that it opened.
    static Clerk payments_of(Seat& seat, const DocumentType& type, const std::string& id) {
        seat.view(type, id).press("cb_pay");
        return Clerk{seat.runtime().find_open(win::w_pay_delete)};
    }
    static Texts pay(Seat& seat, const Clerk& clerk, std::string amount, std::string discount = "") {
        Grid& entry = clerk.window().control<Grid>("dw_entry");
        type_into(entry, 1, "pay_amt", std::move(amount));
        // Typed even when empty, so that a discount left from an earlier, refused attempt is
        // cleared.
        type_into(entry, 1, col::rebate_amt, std::move(discount));
        return seat.press(clerk, "cb_save");
    }
    std::string settled(const std::string& id) {
        return books("SELECT pay_amt, rebate_amt FROM Tpay_account WHERE orgbill_id = ?", {id});
    }

    // GoogleTest builds the fixture anew for each test, so every one starts with an unpaid receipt
    // of 3 × 1.1 = 3.30.
    const std::string receipt = audit(receipt_type, {{"P1", "3", "1.1"}});
};

TEST_F(Payments, SettleExactlyWhatIsOpenAndNoMore) {
    const Clerk clerk = payments_of(*this, receipt_type, receipt);
    EXPECT_EQ(pay(*this, clerk, ""), Texts{"请输入付款或折让金额！"});
    EXPECT_EQ(pay(*this, clerk, "5", "-2"), Texts{"金额不能为负数！"});
    EXPECT_EQ(pay(*this, clerk, "1.1"), saved);
    // 3.30 less 1.10 leaves 2.20. The 2.21 asked for is one cent too much, while 2 + 0.2 settles
    // it exactly.
    EXPECT_EQ(pay(*this, clerk, "2", "0.21"), Texts{"付款与折让合计不能超过未结金额 2.20！"});
    EXPECT_EQ(pay(*this, clerk, "2", "0.2"), saved);
    EXPECT_EQ(settled(receipt), "3.1|0.2");

    // Deletes the payment of 1.1, which leaves 3.3 - 2 - 0.2 = 1.1 open. The log lists what was
    // stored and deleted, without the refused attempts.
    press(clerk, "cb_delete", Answer::yes);
    EXPECT_EQ(settled(receipt), "2|0.2");
    EXPECT_EQ(cells(clerk.window().control<Grid>("dw_account"), {"open_amt"}), "1.1");
    EXPECT_EQ(books("SELECT action, amt FROM Toperlog WHERE module = 'pay' ORDER BY log_id"),
              "新增|1.1; 新增|2; 删除|1.1");
}

TEST_F(Payments, TakeARefundWithOrWithoutItsSign) {
    const std::string id = audit(return_type, {{"P1", "2", "1.5"}});
    const Clerk clerk = payments_of(*this, return_type, id);
    // The return is worth -3.00, so a plain 1 counts as -1 and leaves -2.00 open. Later -1.5 with
    // 0.5 also comes to -2.00, whichever way each is signed.
    EXPECT_EQ(pay(*this, clerk, "1"), saved);
    EXPECT_EQ(pay(*this, clerk, "-2.01"), Texts{"付款与折让合计不能超过未结金额 -2.00！"});
    EXPECT_EQ(pay(*this, clerk, "-1.5", "0.5"), saved);
    EXPECT_EQ(settled(id), "-2.5|-0.5");
}

TEST_F(Payments, CountOnceFromTwoWorkstations) {
    const Clerk mine = payments_of(*this, receipt_type, receipt);
    pay(*this, mine, "1");
    Seat other = another_seat();
    const Clerk theirs = payments_of(other, receipt_type, receipt);
    // The other window still shows the payment deleted here. Its own attempt to delete must not
    // take off that amount twice.
    press(mine, "cb_delete", Answer::yes);
    pay(*this, mine, "3");

    EXPECT_EQ(other.press(theirs, "cb_delete", Answer::yes).back(), "该付款记录已被其他用户删除！");
    pay(*this, mine, "0.2");
    // 3 + 0.2 is paid by now, so 0.10 of the 3.30 is open, though the other window has not seen
    // these payments.
    EXPECT_EQ(pay(other, theirs, "0.3"), Texts{"付款与折让合计不能超过未结金额 0.10！"});
    EXPECT_EQ(settled(receipt), "3.2|0");
}

TEST_F(Payments, NeedTheRightAndAPayableThatIsStillThere) {
    grant("pay", right::input);
    Seat user = another_seat("clerk");
    const st_parms parms{.stringparm = receipt, .stringarr = {"1"}};
    const Clerk revoked{user.runtime().open(win::w_pay_delete, parms)};
    change({"DELETE FROM Tuser_right"});
    EXPECT_EQ(pay(user, revoked, "1"), Texts{"您没有“付款录入”的权限！"});

    // Opened while the payable exists and used after it is gone; the payment must then leave no
    // row behind.
    const Clerk late{runtime().open(win::w_pay_delete, parms)};
    change({"DELETE FROM Tpay_account"});
    EXPECT_EQ(pay(*this, late, "1"), Texts{"应付帐款不存在，单据可能已被反审核或删除！"});
    EXPECT_EQ(books("SELECT count(*) FROM Tpayment"), "0");
}

}  // namespace
}  // namespace buydesk::test
