/*
 * Walks orders through entry, audit, forced completion and release, comparing the messages with
 * the stored rows. In stat_flag an audited order has 1 and a completed one 2; the tests write 3
 * and 4 by direct SQL to imitate changes from elsewhere. A status change works on the stored
 * order, so values typed beforehand are neither saved nor logged. The last test turns to the order
 * picker, which offers audited orders that are not completed.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

using Orders = Office;

// Refusals come one at a time, so each fault has to be mended before the next one shows. The text
// compared holds the message and then where the cursor was put.
TEST_F(Orders, NeedAClerkAnArrivalDateAndEachProductOnceButMayLeaveAPriceOpen) {
    const Clerk clerk = enter(order_type, {{"P1"}, {"P2"}, {"P1"}, {"P1"}});
    clerk.type(col::duty_person, "");
    clerk.type(col::predate, "");
    EXPECT_EQ(refusal(clerk), "业务员不能为空! dw_master 1 duty_person");
    clerk.type(col::duty_person, "李四");
    EXPECT_EQ(refusal(clerk), "到货日期不能为空! dw_master 1 predate");
    clerk.type(col::predate, "20270105");
    EXPECT_EQ(refusal(clerk), "第1行数据与第3行数据重复！ dw_detail 3 product_id");

    // Both deletions act on row 3, where the refusal put the cursor: first the third line, then
    // the former fourth, which is P1 too.
    clerk.lines().delete_row();
    clerk.lines().delete_row();
    // An open price is stored as null and adds nothing to the amount, which is P1's 10 alone.
    clerk.type(2, col::price, "");
    finish(clerk);
    EXPECT_EQ(books("SELECT predate, amt FROM Tiorder"), "2027-01-05|10");
    EXPECT_EQ(books("SELECT price, iqty FROM Tiorder_product ORDER BY serial_no"), "10|0; null|0");
}

TEST_F(Orders, AnAuditedOrderIsCompletedByForceAndReleased) {
    const Clerk clerk = view(order_type, save(order_type, {{"P1"}}));
    EXPECT_EQ(press(clerk, "cb_break"), Texts{"未审核的单据不能修改完成标志！"});
    press(clerk, "cb_check");
    EXPECT_EQ(press(clerk, "cb_save"), Texts{"单据已审核，不能修改！"});

    // Closes the question without choosing an answer, which must not count as yes. The result
    // joins the question and the stored status, so a trailing 1 means the order is still audited.
    const auto stray_enter = [&] {
        screen.answers = {std::nullopt};
        clerk.press("cb_break");
        return told().front() + books("SELECT stat_flag FROM Tiorder");
    };
    EXPECT_EQ(stray_enter(), "强制完成订单？1");
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes), Texts{"强制完成订单？"});
    EXPECT_EQ(books("SELECT stat_flag FROM Tiorder"), "2");
    EXPECT_EQ(press(clerk, "cb_red"), Texts{"只有已审核单据才能取消审核！"});
    EXPECT_EQ(stray_enter(), "解除完成标志？2");
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes), Texts{"解除完成标志？"});
    // The refused and the unanswered presses have left no entry.
    EXPECT_EQ(books("SELECT action FROM Toperlog ORDER BY log_id"), "新增; 审核; 强制完成; 解除完成");

    // Changed behind the open window, which still takes the order for audited. The refusal must
    // leave nothing to save on exit, and reopening shows the new status.
    change({"UPDATE Tiorder SET stat_flag = '4'"});
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes).back(), "单据已被其他用户修改或删除，请重新打开！");
    EXPECT_EQ(press(clerk, "cb_exit"), Texts{});
    EXPECT_EQ(press(view(order_type, clerk.id()), "cb_break"), Texts{"红冲的单据不能修改！"});
}

TEST_F(Orders, ACompletionAndItsReleaseLeaveNothingToSave) {
    audit(order_type, {{"P1"}});
    audit(order_type, {{"P2"}});
    // The empty condition brings in both orders, so cb_next and cb_pre have somewhere to go. A
    // typed name that was still pending would show up as a message on moving.
    const Clerk clerk = Clerk::viewing(workstation, order_type, Condition{});
    clerk.type(col::duty_person, "李四");  // a header that an audit has closed to saving
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes), Texts{"强制完成订单？"});
    EXPECT_EQ(cells(*clerk.header().current(), {col::duty_person, col::stat_flag}), "张三|2");
    EXPECT_EQ(press(clerk, "cb_next"), Texts{});

    press(clerk, "cb_break", Answer::yes);
    clerk.type(col::duty_person, "李四");
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes), Texts{"解除完成标志？"});
    EXPECT_EQ(press(clerk, "cb_pre"), Texts{});
    EXPECT_EQ(press(clerk, "cb_exit"), Texts{});
    EXPECT_EQ(books("SELECT stat_flag, duty_person FROM Tiorder ORDER BY iorder_id"), "2|张三; 1|张三");
}

// The log takes the stored 2 * 5 = 10 and not the 7 * 5 = 35 on screen.
TEST_F(Orders, AStatusChangeLogsTheStoredAmountAndDropsTypedLines) {
    const Clerk clerk = view(order_type, audit(order_type, {{"P1", "2", "5"}}));
    clerk.type(1, col::qty, "7");
    EXPECT_EQ(press(clerk, "cb_break", Answer::yes), Texts{"强制完成订单？"});
    EXPECT_EQ(cells(clerk.lines(), {col::qty}), "2");
    EXPECT_EQ(press(clerk, "cb_exit"), Texts{});
    EXPECT_EQ(books("SELECT action, amt FROM Toperlog WHERE action = '强制完成'"), "强制完成|10");
}

TEST_F(Orders, ThePickerOffersTheVendorsOpenOrdersWithTheLinesOfTheCurrentOne) {
    // The quotes and dashes belong to the vendor's key. They must reach the queries as data, since
    // an unescaped quote would end the SQL literal and change the condition.
    const std::string vendor = "O'Neil' OR 1=1 --";
    change({"INSERT INTO Tvendor (vendor_id, name) VALUES ('O''Neil'' OR 1=1 --', '奥尼尔')"});
    const std::string first = audit(order_type, {{"P1"}}, vendor);
    const std::string second = audit(order_type, {{"P2"}}, vendor);
    save(order_type, {{"P1"}}, vendor);
    audit(order_type, {{"P1"}}, "V2");
    // Nor does it offer an order reversed in red by another module, or one completed.
    const std::string reversed = audit(order_type, {{"P2"}}, vendor);
    change({concat("UPDATE Tiorder SET stat_flag = '3' WHERE iorder_id = '", reversed, "'")});
    const Clerk completed = view(order_type, audit(order_type, {{"P1"}}, vendor));
    press(completed, "cb_break", Answer::yes);
    completed.press("cb_exit");

    const Clerk picker{runtime().open(win::w_iorder_select, {.stringparm = vendor})};
    EXPECT_EQ(cells(picker.header(), {col::iorder_id}), concat(first, "; ", second));
    picker.header().move_to(2, col::iorder_id);
    EXPECT_EQ(cells(picker.lines(), {col::product_id}), "P2");
    EXPECT_TRUE(picker.lines().read_only);

    // Opened without a vendor, the picker lists orders of V2 beside those above. Selecting them
    // together is refused, and the window stays open for another choice.
    const Clerk of_all_vendors{runtime().open(win::w_iorder_select, {})};
    for (const Row row : of_all_vendors.header().rows()) row.select();
    EXPECT_EQ(press(of_all_vendors, "cb_select"), Texts{"不能同时选择不同供应商的订单！"});
    EXPECT_TRUE(of_all_vendors.window().is_open());
}

}  // namespace
}  // namespace buydesk::test
