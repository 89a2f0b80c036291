// Other modules write stock and payables too, with row locks and without our writer's lock.

#include <future>

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using namespace std::chrono_literals;

const std::string busy = "数据库正被其他用户占用，请稍后重试！";

class OtherModule : public Office {
protected:
    void other_does(std::string_view sql) { other_.select(sql); }

    void other_holds(std::string_view update) {
        other_does("BEGIN");
        other_does(update);
    }

    /// Presses a button, and has the other module commit once the action waits for it.
    Texts press_behind_other(const Clerk& clerk, std::string_view button) {
        auto messages = std::async(std::launch::async, [&] { return press(clerk, button, Answer::yes); });
        while (messages.wait_for(1ms) == std::future_status::timeout && !is_waited_for()) {
        }
        other_does("COMMIT");
        return messages.get();
    }

    Seat impatient{open_database(location(), {.lock_timeout = 50ms})};

private:
    bool is_waited_for() {
        return other_
            .select_one(
                "SELECT 1 FROM pg_locks WHERE NOT granted AND pg_backend_pid() = ANY (pg_blocking_pids(pid))")
            .has_value();
    }

    Transaction other_{open_database(location()).connection};
};

TEST_F(OtherModule, ASaleThatHoldsTheStockRowIsWaitedForAndNotOverwritten) {
    audit(receipt_type, {{"P1", "10", "5"}});
    const Clerk given_up = impatient.enter(receipt_type, {{"P1", "1", "1"}});
    const Clerk clerk = enter(receipt_type, {{"P1", "4", "7"}});

    other_holds("UPDATE Tbatch_stock SET qty = qty - 6");
    EXPECT_EQ(impatient.press(given_up, "cb_check"), (Texts{busy, "更新库存失败！"}));
    EXPECT_EQ(press_behind_other(clerk, "cb_check"), saved);
    EXPECT_EQ(stock("P1"), "8|6");
}

TEST_F(OtherModule, AStockRowOpenedAtTheSameMomentFailsTheAuditOnce) {
    const Clerk clerk = enter(receipt_type, {{"P1", "4", "7"}});
    other_holds("INSERT INTO Tbatch_stock VALUES ('D1', '000000000000', 'P1', 4, 5)");
    EXPECT_EQ(press_behind_other(clerk, "cb_check"), Texts{"更新库存失败！"});
    finish(clerk);
    EXPECT_EQ(stock("P1"), "8|6");
}

TEST_F(OtherModule, APaymentThatHoldsThePayableIsWaitedForAndKeepsItsReceipt) {
    const std::string id = audit(receipt_type, {{"P1", "10", "5"}});
    other_holds("UPDATE Tpay_account SET pay_amt = 20");
    EXPECT_EQ(impatient.take_back(receipt_type, id), (Texts{busy, "删除应付帐款失败！"}));
    EXPECT_THAT(press_behind_other(view(receipt_type, id), "cb_red"), Contains(testing::HasSubstr("已付款")));
    EXPECT_EQ(books("SELECT amt, pay_amt FROM Tpay_account"), "50|20");
}

TEST_F(OtherModule, APaymentElsewhereIsWaitedForAndCountedBeforeTheOpenAmount) {
    const Clerk payer = paying(*this, audit(receipt_type, {{"P1", "10", "5"}}));
    const auto pay_behind_other = [&](std::string_view update) {
        other_holds(update);
        type_into(payer.window().control<Grid>("dw_entry"), 1, "pay_amt", "5");
        return press_behind_other(payer, "cb_save");
    };
    EXPECT_EQ(pay_behind_other("UPDATE Tpay_account SET pay_amt = pay_amt + 20"), saved);
    EXPECT_EQ(pay_behind_other("UPDATE Tpay_account SET pay_amt = pay_amt + 23"),
              Texts{"付款与折让合计不能超过未结金额 2.00！"});
    EXPECT_EQ(books("SELECT amt, pay_amt FROM Tpay_account"), "50|48");
}

}  // namespace
}  // namespace buydesk::test
