// Nobody waits for ever, and nobody makes others wait by doing nothing.

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using namespace std::chrono_literals;

class Waiting : public Trade {
protected:
    Seat impatient{open_database(location(), {.lock_timeout = 50ms})};
};

TEST_F(Waiting, AColleagueAuditsWhileAnyMessageIsUpOrADocumentIsHalfTyped) {
    int audits = 0;
    const auto colleague_audits = [&] {
        impatient.audit(receipt_type, {{"P1", "1", "1"}});
        ++audits;
    };
    const std::string receipt = audited(receipt_type);
    grant("import", right::input);
    Seat junior = another_seat("clerk");
    screen.while_waiting = junior.screen.while_waiting = colleague_audits;

    const Clerk returning = enter(return_type, {{"P1", "1000", "1"}});
    returning.lines().type("2");
    colleague_audits();
    returning.lines().cancel_text();
    EXPECT_EQ(press(returning, "cb_check"), (Texts{"库存数量不足！", "更新库存失败！"}));
    EXPECT_EQ(press(returning, "cb_exit", Answer::yes), (Texts{"保存当前采购退货单？", saved[0]}));
    EXPECT_EQ(press(view(receipt_type, receipt), "cb_delete", Answer::yes),
              (Texts{"删除当前单据？", saved[0]}));

    // The host refuses a depot while the lock is held.
    const Clerk receiving = junior.enter(receipt_type, {{"P1", "1", "1"}});
    change({"DELETE FROM Tuser_depot"});
    EXPECT_EQ(junior.press(receiving, "cb_save"), Texts{"您没有使用仓库“总仓”的权限！"});
    EXPECT_EQ(audits, 8);
}

TEST_F(Waiting, ALockHeldElsewhereEndsInAMessage) {
    const Clerk clerk = draft(impatient, receipt_type);
    const std::string typed = on_screen(clerk);
    {
        const UnitOfWork stuck{workstation.sqlca()};
        EXPECT_EQ(impatient.press(clerk, "cb_check"),
                  (Texts{"数据库正被其他用户占用，请稍后重试！", "保存失败!"}));
        EXPECT_EQ(on_screen(clerk), typed);
    }
    impatient.finish(clerk);
}

}  // namespace
}  // namespace buydesk::test
