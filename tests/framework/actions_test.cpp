// Saving, auditing, unauditing and deleting, which the four types share.

#include "tests/support/office.h"

namespace buydesk::test {
namespace {

const std::string stale = "单据已被其他用户修改或删除，请重新打开！";

class Actions : public Office, public testing::WithParamInterface<const DocumentType*> {
protected:
    Actions() {
        // A stock of 100 of P1 to start from; the whole-life test expects exactly this figure
        // again once its document is gone.
        change({"INSERT INTO Tbatch_stock VALUES ('D1', '000000000000', 'P1', 100, 5, NULL, NULL, NULL)"});
    }

    // Reads every header in the table, so it suits tests with one document. Columns come joined by
    // "|" and rows by "; ", and an empty table gives an empty string.
    std::string header_in_books(std::string_view columns) {
        return books(concat("SELECT ", columns, " FROM ", type.header_table));
    }
    std::string lines_in_books() {
        return books(
            concat("SELECT serial_no, product_id, qty FROM ", type.line_table, " ORDER BY serial_no"));
    }
    std::string log() {
        return books("SELECT action, amt FROM Toperlog WHERE module = ? ORDER BY log_id", {type.word});
    }

    // Refers to the very object in document_types, which is why a test may compare its address
    // with that of order_type.
    const DocumentType& type = *GetParam();
};

// The word of the type becomes the test's name, so no two types may share one.
INSTANTIATE_TEST_SUITE_P(, Actions, testing::ValuesIn(document_types),
                         [](const auto& info) { return std::string{info.param->word}; });

TEST_P(Actions, ADocumentGoesThroughItsWholeLifeAndEachStepIsLogged) {
    const Clerk entry = enter(type, {{"P2", "1", "2"}, {"P1", "3", "1.1"}});
    EXPECT_EQ(press(entry, "cb_save"), saved);
    // The total was 1 × 2 + 3 × 1.1 = 5.3. Without the first line it is 3.3, and the line of P1
    // moves up to serial number 1.
    entry.lines().move_to(1, col::qty);
    entry.lines().delete_row();
    const std::string id = finish(entry, "cb_save");
    EXPECT_THAT(id, testing::MatchesRegex(concat(type.id_prefix, "[0-9]+")));
    EXPECT_EQ(lines_in_books(), "1|P1|3");

    const Clerk auditor = Clerk::at(workstation, type, WindowKind::audit);
    auditor.type(1, col::qty, "4");
    EXPECT_EQ(press(auditor, "cb_save"), saved);
    EXPECT_EQ(press(auditor, type.audit_button[WindowKind::audit]), saved);
    // The second press on the same button finds the document audited already: it only gives a
    // message, and the log below shows a single entry for both presses.
    EXPECT_EQ(press(auditor, type.audit_button[WindowKind::audit]), Texts{"单据已审核！"});
    EXPECT_EQ(auditor.press("cb_save"), Outcome::stopped);
    EXPECT_THAT(told(), testing::ElementsAre(testing::StartsWith("单据已审核，不能再")));
    EXPECT_EQ(press(auditor, "cb_exit"), Texts{});
    EXPECT_EQ(header_in_books("stat_flag, amt"), "1|4.4");

    const Clerk viewer = view(type, id);
    // Declining leaves the document audited, or the next press could not ask the same question
    // again.
    EXPECT_EQ(press(viewer, "cb_red", Answer::no), Texts{"取消审核？"});
    EXPECT_EQ(press(viewer, "cb_red", Answer::yes), (Texts{"取消审核？", "取消审核成功！"}));
    EXPECT_EQ(cells(viewer.header(), {col::stat_flag}), "0");
    EXPECT_THAT(press(viewer, "cb_red"), testing::ElementsAre(testing::StartsWith("只有已审核")));
    EXPECT_EQ(press(viewer, "cb_check"), saved);
    EXPECT_EQ(press(viewer, "cb_delete", Answer::yes), (Texts{"删除当前单据？", "保存成功!"}));

    // Joined into one string, so a single comparison shows that header, lines and account entry
    // are all gone.
    EXPECT_EQ(header_in_books("amt") + lines_in_books() + books("SELECT amt FROM Tpay_account"), "");
    EXPECT_EQ(books("SELECT qty FROM Tbatch_stock"), "100");
    // Seven entries for the steps that succeeded; the refused and declined ones left none. The
    // entry window's second save still counts as 新增, while the audit window's save, now 4 × 1.1 =
    // 4.4, is a 修改.
    EXPECT_EQ(log(), "新增|5.3; 新增|3.3; 修改|4.4; 审核|4.4; 取消审核|4.4; 审核|4.4; 删除|4.4");
}

TEST_P(Actions, TheTextStillBeingTypedIsSavedAndTheLogIsWrittenBeforeTheMessage) {
    const Clerk clerk = enter(type, {{"P1", "1", "2"}});
    clerk.lines().move_to(1, col::qty);
    clerk.lines().type("7");
    // Runs while the message is still waiting for the clerk, so the entry must be in the books by
    // then. The 7 was never confirmed in its cell, yet counts: 7 × 2 = 14.
    screen.while_waiting = [&] { EXPECT_EQ(log(), "审核|14"); };
    EXPECT_EQ(press(clerk, "cb_check"), saved);
}

TEST_P(Actions, AStrayEnterTakesNothingBackButStoresWhatWasTyped) {
    const auto enter_to = [&](const Clerk& clerk, std::string_view button) {
        // An answer without a choice plays the stray Enter, which leaves the question to its
        // default.
        screen.answers = {std::nullopt};
        clerk.press(button);
        return told();
    };
    const std::string id = audit(type, {{"P1", "2"}});
    const std::string audited = log();
    const Clerk viewer = view(type, id);
    EXPECT_EQ(enter_to(viewer, "cb_red"), Texts{"取消审核？"});
    EXPECT_EQ(enter_to(viewer, "cb_delete"), Texts{"删除当前单据？"});
    EXPECT_EQ(header_in_books("stat_flag") + log(), "1" + audited);
    viewer.press("cb_exit");

    const std::string question = concat("保存当前", type.noun, "？");
    const Clerk entry = enter(type, {{"P1", "1"}});
    EXPECT_EQ(enter_to(entry, "cb_exit"), Texts{question});
    ASSERT_TRUE(entry.window().is_open());
    press(entry, "cb_add");
    enter(type, {{"P2", "1"}});
    EXPECT_EQ(enter_to(entry, "cb_pre"), (Texts{question, "保存成功!"}));
    // The audited document and the two typed here, P1 and P2, make three.
    EXPECT_EQ(books(concat("SELECT count(*) FROM ", type.header_table)), "3");
}

TEST_P(Actions, ANewDocumentWhoseIdWasTakenIsStoredUnderAFreshOne) {
    const Clerk clerk = enter(type, {{"P1"}});
    const std::string taken = clerk.id();
    // Takes the number that the open window already shows, before that window has stored anything.
    change({concat("INSERT INTO ", type.header_table, " (", type.id_column, ") VALUES ('", taken, "')")});
    const std::string id = finish(clerk);
    EXPECT_NE(id, taken);
    // The rival header has no lines, so the fresh number must be the only one found here, and the
    // log has to carry it too.
    EXPECT_EQ(books(concat("SELECT ", type.id_column, " FROM ", type.line_table)), id);
    EXPECT_EQ(books("SELECT bill_id FROM Toperlog"), id);
}

TEST_P(Actions, NothingIsDoneToADocumentThatSomeoneElseHasChanged) {
    const std::string id = save(type, {{"P1", "2"}});
    Seat other = another_seat();
    const Clerk theirs = other.view(type, id);
    const Clerk mine = view(type, id);

    theirs.type(1, col::qty, "3");
    other.press(theirs, "cb_save");
    mine.type(1, col::qty, "9");
    EXPECT_EQ(press(mine, "cb_save"), Texts{stale});
    EXPECT_EQ(press(mine, "cb_check"), Texts{stale});
    // A refused save keeps what the clerk typed, and trying again does not get round the refusal.
    EXPECT_EQ(cells(mine.lines(), {col::qty}), "9");

    other.press(theirs, "cb_check");
    EXPECT_EQ(press(mine, "cb_delete", Answer::yes).back(), stale);
    // Status 1 followed by quantity 3: after the refused deletion this window shows the other
    // clerk's version, and its own 9 is gone.
    EXPECT_EQ(cells(mine.header(), {col::stat_flag}) + cells(mine.lines(), {col::qty}), "13");

    // Back at the same status, but no longer the document that this window read.
    other.press(theirs, "cb_red", Answer::yes);
    other.press(theirs, "cb_check");
    EXPECT_EQ(press(mine, "cb_red", Answer::yes).back(), stale);

    other.press(theirs, "cb_delete", Answer::yes);
    EXPECT_EQ(press(mine, "cb_red", Answer::yes).back(), stale);
    // The first save and the other clerk's five steps (save, audit, unaudit, audit, delete) make
    // six; the refused ones add nothing.
    EXPECT_EQ(books("SELECT count(*) FROM Toperlog"), "6");
}

TEST_P(Actions, ARedReversedDocumentIsNotDeleted) {
    const std::string id = save(type, {{"P1"}});
    change({concat("UPDATE ", type.header_table, " SET stat_flag = '3'")});
    // The refusal is the only message, so it comes before the question whether to delete. Its
    // wording for orders differs by a comma.
    EXPECT_EQ(press(view(type, id), "cb_delete"),
              Texts{&type == &order_type ? "红冲的单据，不能删除！" : "红冲的单据不能删除！"});
}

TEST_P(Actions, TheChecksPutTheCursorOnWhatTheyRefuse) {
    const Clerk clerk = Clerk::at(workstation, type);
    EXPECT_EQ(refusal(clerk), "供应商不能为空! dw_master 1 vendor_id");

    enter(type, {{"P1"}, {"P2"}});
    clerk.lines().insert_row();
    EXPECT_EQ(refusal(clerk), "产品代码不能为空! dw_detail 3 product_id");
    // Row 3 still lacks its product, but the fault in row 2 is named first.
    clerk.type(2, col::price, "-0.01");
    EXPECT_THAT(refusal(clerk), testing::EndsWith("价格不能为负数! dw_detail 2 price"));
    // The negative price stays in place, so this shows that the product is checked before the
    // price of the same line.
    change({"UPDATE Tproduct SET useflag = 'n' WHERE product_id = 'P2'"});
    EXPECT_EQ(refusal(clerk), "产品已暂停使用！ dw_detail 2 product_id");
    change({"DELETE FROM Tproduct WHERE product_id = 'P2'"});
    EXPECT_EQ(refusal(clerk), "产品不存在! dw_detail 2 product_id");

    while (clerk.lines().row_count() > 0) clerk.lines().delete_row();
    EXPECT_THAT(refusal(clerk), testing::StartsWith("产品明细不能为空!"));
    // The lines are still missing here, so the vendor's fault must come ahead of theirs.
    change({"UPDATE Tvendor SET useflag = 'n'"});
    EXPECT_EQ(refusal(clerk), "供应商已暂停往来！ dw_master 1 vendor_id");
    change({"DELETE FROM Tvendor"});
    EXPECT_EQ(refusal(clerk), "供应商不存在! dw_master 1 vendor_id");
    EXPECT_EQ(header_in_books("amt"), "");
}

TEST_F(Office, OnlyTheInvoiceWindowsLeaveSomeStampsUnwritten) {
    using enum WindowKind;
    const struct {
        const DocumentType& type;
        WindowKind kind;
        const char* button;
        bool stamps;
    } cases[] = {
        {order_type, entry, "cb_save", true},    {receipt_type, audit, "cb_save", true},
        {invoice_type, entry, "cb_save", false}, {invoice_type, audit, "cb_save", false},
        {invoice_type, view, "cb_save", true},   {invoice_type, entry, "cb_check", false},
        {invoice_type, audit, "cb_check", true}, {invoice_type, view, "cb_check", true},
    };
    for (const auto& c : cases) {
        // The enumerators hide the function view() in this scope, hence Seat::view. For the audit
        // window the comma first saves a document, so that there is one to work on.
        const Clerk clerk = c.kind == entry ? enter(c.type, {{"P1"}})
                            : c.kind == view
                                ? Seat::view(c.type, save(c.type, {{"P1"}}))
                                : (save(c.type, {{"P1"}}), Clerk::at(workstation, c.type, audit));
        // A foreign name is put in beforehand: if the action stamps the document, 管理员 replaces it,
        // otherwise it survives.
        clerk.header().current()->set(col::oper_person, "别人");
        finish(clerk, c.button);
        EXPECT_EQ(clerk.header().current()->stored(col::oper_person), c.stamps ? "管理员" : "别人")
            << clerk.window().name();
    }
}

}  // namespace
}  // namespace buydesk::test
