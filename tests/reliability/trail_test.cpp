// The crash test and the soak rest on the reading of the log, so it must be seen to find each kind of gap.

#include "soak/trail.h"

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using Trail = Trade;

TEST_F(Trail, EachKindOfGapIsFound) {
    audited(invoice_type);
    const std::string receipt = books("SELECT min(import_id) FROM Timport");
    const Clerk payer = paying(*this, receipt);
    type_into(payer.window().control<Grid>("dw_entry"), 1, "pay_amt", "1");
    press(payer, "cb_save");
    close_windows(*this);
    view(receipt_type, books("SELECT max(import_id) FROM Timport")).press("cb_invoice");
    const Clerk never_saved{runtime().find_open(invoice_type.window(WindowKind::view))};
    ASSERT_EQ(press(never_saved, "cb_delete", Answer::yes), (Texts{"删除当前单据？", "保存成功!"}));
    close_windows(*this);
    const std::string deleted = save(order_type, {{"P1", "1"}});
    take_back(order_type, deleted, "cb_delete");
    const std::string audited_later = save(order_type, {{"P2", "2"}});
    finish(view(order_type, audited_later));
    ASSERT_THAT(gaps_in_trail(workstation.sqlca()), testing::IsEmpty());

    const std::pair<std::string, std::string> cases[] = {
        {"DELETE FROM Toperlog WHERE module = 'cinvoice'", "is logged as '' and stands at revision 1"},
        {"UPDATE Tbimport SET revision = 2", "stands at revision 2"},
        {"UPDATE Tcinvoice SET stat_flag = '0'", "entered"},
        {"DELETE FROM Toperlog WHERE action = '删除'",
         concat(deleted, " is logged as '新增' and is not stored")},
        {concat("UPDATE Toperlog SET action = CASE action WHEN '新增' THEN '审核' ELSE '新增' END WHERE "
                "bill_id = '",
                audited_later, "'"),
         "has 新增 out of order"},
        {"DELETE FROM Toperlog WHERE module = 'pay'",
         concat("the log has 0 payments of ", receipt, " and the books 1")},
        {"UPDATE Toperlog SET action = '删除' WHERE module = 'pay'", "is deleted before it is made"},
    };
    for (const auto& [damage, finding] : cases) {
        const UnitOfWork rolled_back{workstation.sqlca()};
        workstation.sqlca().execute(damage);
        EXPECT_THAT(gaps_in_trail(workstation.sqlca()), Contains(testing::HasSubstr(finding))) << damage;
    }
}

}  // namespace
}  // namespace buydesk::test
