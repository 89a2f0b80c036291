// Opening, closing and moving among documents. The windows are the same for all types.

#include "tests/support/office.h"

namespace buydesk::test {
namespace {

// What the order windows ask before an unsaved document is left. Tests of other types spell out
// their own wording.
const std::string question = "保存当前采购订单？";

class Navigation : public Office {
protected:
    /// Three stored orders, of the quantities 1, 2 and 3.
    void save_three() {
        // Saved one after another, so their positions are 0, 1 and 2. At a price of 10 their
        // amounts are 10, 20 and 30, which lets one string tell which order is on show.
        for (const char* qty : {"1", "2", "3"}) save(order_type, {{"P1", qty}});
    }

    /// "header amount, line quantities, trackbar position/maximum".
    static std::string shown(const Clerk& clerk) {
        // Positions count from 0: "20, 2, 1/2" is the order of amount 20 with one line of 2,
        // second of three. Without a header the amount reads "none", and an empty window gives
        // "none, , -1/-1".
        const auto header = clerk.header().current();
        const auto& trackbar = clerk.window().control<Trackbar>("htb_1");
        return concat(header ? header->text(col::amt) : "none", ", ", cells(clerk.lines(), {col::qty}), ", ",
                      std::to_string(trackbar.position()), "/", std::to_string(trackbar.maximum()));
    }

    // The answer has to be in place before the trackbar moves, as the move itself may raise the
    // question. Gives back what the user was told on the way.
    Texts drag(const Clerk& clerk, int position, Answer answer) {
        screen.answers = {answer};
        clerk.window().control<Trackbar>("htb_1").move_to(position);
        return told();
    }

    // The list window must be open already, since the result of the lookup is used without a
    // check.
    Grid& list_grid(std::string_view name = "dw_list") {
        return runtime().find_open("w_iorder_list")->control<Grid>(name);
    }
};

TEST_F(Navigation, OnlyOneOfATypesDocumentWindowsIsOpenAtATime) {
    // With nothing stored there is nothing to audit, so both windows refuse to open, each with the
    // message of its own type.
    EXPECT_FALSE(runtime().open("w_import_check"));
    EXPECT_FALSE(runtime().open("w_bimport_check"));
    EXPECT_EQ(told(), (Texts{"当前没有要审核的单据！", "当前没有需审核的单据！"}));

    // Opening the same window again gives back the one that is open, and a window of another type
    // is free to open beside it. Only another kind of window of the same type is turned away.
    const auto entry = runtime().open("w_import_input");
    EXPECT_EQ(runtime().open("w_import_input"), entry);
    EXPECT_TRUE(runtime().open("w_iorder_input"));
    EXPECT_FALSE(runtime().open("w_import_check"));
    EXPECT_EQ(told(), Texts{"录入窗口、审核窗口、查看窗口不能同时打开，请先关闭其他窗口。"});
}

TEST_F(Navigation, ClosingAsksAboutAFreshDocumentAndStaysWhenTheSaveIsRefused) {
    const Clerk clerk = Clerk::at(workstation, order_type);
    // Cancel keeps the window without trying to save. Yes tries, and the refused save, as no
    // vendor is filled in, has to keep the window open too. Only no closes it.
    EXPECT_EQ(press(clerk, "cb_exit", Answer::cancel), Texts{question});
    EXPECT_EQ(press(clerk, "cb_exit", Answer::yes), (Texts{question, "供应商不能为空!"}));
    EXPECT_TRUE(clerk.window().is_open());
    press(clerk, "cb_exit", Answer::no);
    EXPECT_FALSE(clerk.window().is_open());
}

TEST_F(Navigation, NewSavesWithoutAskingAndNoDropsTheNewDocument) {
    const Clerk clerk = enter(order_type, {{"P1", "1"}});
    EXPECT_EQ(press(clerk, "cb_add"), saved);
    enter(order_type, {{"P1", "2"}});
    press(clerk, "cb_add");
    // The second order was saved by the press before, so this one meets a fresh document and tries
    // to save it. The refusal leaves the user on it: amount 0, position 2, behind the two stored
    // orders at 0 and 1.
    EXPECT_EQ(press(clerk, "cb_add"), Texts{"供应商不能为空!"});
    EXPECT_EQ(press(clerk, "cb_next"), Texts{"当前已是最后一单！"});
    EXPECT_EQ(shown(clerk), "0, 1, 2/2");

    // Going back from the fresh document asks, and no removes it from the sequence: the maximum
    // falls from 2 to 1, and the second order is now the last.
    EXPECT_EQ(press(clerk, "cb_pre", Answer::no), Texts{question});
    EXPECT_EQ(shown(clerk), "20, 2, 1/1");
    press(clerk, "cb_add");
    drag(clerk, 2, Answer::no);  // onto the very document that is dropped
    EXPECT_EQ(shown(clerk), "20, 2, 1/1");
    press(clerk, "cb_pre");
    EXPECT_EQ(press(clerk, "cb_pre"), Texts{"当前已是第一单！"});
    EXPECT_EQ(shown(clerk), "10, 1, 0/1");
}

TEST_F(Navigation, EditedLinesAreNeverDroppedWithoutTheQuestion) {
    save_three();
    const Clerk clerk = Clerk::at(workstation, order_type, WindowKind::audit);
    clerk.type(1, col::remark, "改过");  // leaves the total, and so the header, as it was
    EXPECT_EQ(press(clerk, "cb_next", Answer::yes), (Texts{question, "保存成功!"}));

    // The edit gives an amount of -50, and the save is refused. The drag to position 2 must then
    // be undone, so the trackbar is back at 1 with the edit still on show.
    clerk.type(1, col::qty, "-5");
    EXPECT_EQ(drag(clerk, 2, Answer::yes), (Texts{question, "订货数量不能为零或负数!"}));
    EXPECT_EQ(shown(clerk), "-50, -5, 1/2");
    drag(clerk, 2, Answer::no);
    EXPECT_EQ(shown(clerk), "30, 3, 2/2");
    // Nothing has been edited since the move, so no question comes. The quantity reads 2 again, so
    // the dropped -5 never reached the books.
    EXPECT_EQ(press(clerk, "cb_pre"), Texts{});
    EXPECT_EQ(shown(clerk), "20, 2, 1/2");
}

TEST_F(Navigation, TheAuditorSeesADocumentAsItIsWhenMovingOntoIt) {
    save(order_type, {{"P1", "1"}});
    const std::string second = save(order_type, {{"P1", "2"}});
    const Clerk clerk = Clerk::at(workstation, order_type, WindowKind::audit);
    // The change is made at another workstation after this audit window was opened. An amount of
    // 500 after the move shows that the document is read on arriving, not kept from the time of
    // opening.
    Seat other = another_seat();
    const Clerk theirs = other.view(order_type, second);
    theirs.type(1, col::qty, "50");
    other.finish(theirs, "cb_save");

    clerk.press("cb_next");
    EXPECT_EQ(shown(clerk), "500, 50, 1/1");
}

TEST_F(Navigation, AFailedAuditLeavesAnUntouchedDocumentUntouched) {
    audit(receipt_type, {{"P1", "1"}});
    const Clerk clerk = view(return_type, save(return_type, {{"P1", "1", "3"}, {"P2", "1"}}));
    // Altering the price of the stock behind the document's back makes the audit fail at the stock
    // update.
    change({"UPDATE Tbatch_stock SET price = 11"});
    EXPECT_EQ(press(clerk, "cb_check").back(), "更新库存失败！");
    // Leaving without a question shows that the failed audit did not mark the document as edited.
    EXPECT_EQ(press(clerk, "cb_exit"), Texts{});
}

TEST_F(Navigation, TheTotalFollowsALineThatWasAddedAndDeletedAgain) {
    const Clerk clerk = view(order_type, save(order_type, {{"P1", "1"}}));
    // The added line raises the total and its deletion must bring it down again. The stored amount
    // has to be 10, for the one line left, with nothing of the 5 of P2 in it.
    clerk.enter({{"P2", "5"}});
    clerk.lines().delete_row();
    press(clerk, "cb_save");
    EXPECT_EQ(books("SELECT amt FROM Tiorder"), "10");
}

TEST_F(Navigation, WithoutADocumentNoButtonWrites) {
    const auto press_everything = [&](const Clerk& clerk) {
        for (const auto& control : clerk.window().controls()) {
            // These buttons are left out because they do not depend on a document: a new one, for
            // instance, would end the very state under test.
            const bool needs_no_document = std::ranges::count(
                Texts{"cb_add", "cb_exit", "cb_vendor", "cb_product", "cb_video"}, control->name());
            if (dynamic_cast<Button*>(control.get()) && !needs_no_document) clerk.press(control->name());
        }
        EXPECT_TRUE(clerk.lines().read_only);
        // The grid is read-only without a document, so the inserted row must not appear in the
        // string compared next.
        clerk.lines().insert_row();
        EXPECT_EQ(shown(clerk), "none, , -1/-1");
        // The messages of all the presses above are collected here together with those of the
        // exit. Only the two about the first and last document may be among them; any other button
        // has to stay silent.
        EXPECT_EQ(press(clerk, "cb_exit"), (Texts{"当前已是第一单！", "当前已是最后一单！"}));
    };
    for (const DocumentType* type : document_types) {
        const Clerk entry = Clerk::at(workstation, *type);
        // Nothing of this type is stored yet, so dropping the fresh document leaves the window
        // without any. The viewer below gets to the same state by deleting its only document.
        drag(entry, 0, Answer::no);
        press_everything(entry);

        const Clerk viewer = view(*type, save(*type, {{"P1"}}));
        press(viewer, "cb_delete", Answer::yes);
        press_everything(viewer);
    }
    // A fixed total over all the types, so an entry written by any button pressed without a
    // document would show up here.
    EXPECT_EQ(books("SELECT count(*) FROM Toperlog"), "8");
}

TEST_F(Navigation, ADoubleClickOpensTheDocumentOfItsRowWhereverTheViewHasMoved) {
    save_three();
    const Clerk list{runtime().open("w_iorder_list")};
    EXPECT_EQ(press(list, "cb_modify"), Texts{"请先查询采购订单！"});

    const Clerk first = Clerk::viewing(workstation, order_type, Condition{});
    first.press("cb_next");
    EXPECT_EQ(shown(first), "20, 2, 1/2");
    // The list is still on its first row though the view has gone on to the second order. The
    // double click follows the row, so the view returns to position 0.
    list_grid().double_click(col::qty);
    EXPECT_EQ(shown(Clerk{runtime().find_open("w_iorder_delete")}), "10, 1, 0/2");
}

TEST_F(Navigation, DeletingRemovesTheDocumentShownEvenIfTheListHasMovedOn) {
    save_three();
    const Clerk clerk = Clerk::viewing(workstation, order_type, Condition{});
    // The list's cursor goes to the third order while the view still shows the first. The deletion
    // has to go by the view: the order of 20 takes position 0 and the maximum falls to 1.
    list_grid().move_to(3, col::qty);
    press(clerk, "cb_delete", Answer::yes);
    EXPECT_EQ(shown(clerk), "20, 2, 0/1");

    // Now the last one is deleted, and as none follows it the view falls back to the one before,
    // which is alone at 0/0.
    clerk.press("cb_next");
    press(clerk, "cb_delete", Answer::yes);
    EXPECT_EQ(shown(clerk), "20, 2, 0/0");
    // The list still stands on the row of the order of 30, which is gone, so it is reported
    // instead of opened.
    list_grid().double_click(col::qty);
    EXPECT_EQ(told(), Texts{"该单据已被删除！"});

    clerk.type(1, col::qty, "7");
    const Clerk list{runtime().find_open("w_iorder_list")};
    // Answering no drops the 7 that was typed, and the view shows the stored quantity of 2 again.
    EXPECT_EQ(press(list, "cb_modify", Answer::no), Texts{question});
    EXPECT_EQ(shown(Clerk{runtime().find_open("w_iorder_delete")}), "20, 2, 0/0");
}

TEST_F(Navigation, TheViewGoesOnOverADocumentDeletedElsewhere) {
    save_three();
    const Clerk clerk = Clerk::viewing(workstation, order_type, Condition{});
    // Removes the second order straight from the books, lines before header, so neither the list
    // nor the view learns of it.
    change({"DELETE FROM Tiorder_product WHERE qty = 2", "DELETE FROM Tiorder WHERE amt = 20"});
    EXPECT_EQ(press(clerk, "cb_next"), Texts{});
    // The place of the missing document stays in the sequence: the position is 1 of 2 with nothing
    // to show or edit. Moving on from there asks nothing and reaches the third order, and the way
    // back works as well, by button or by trackbar.
    EXPECT_EQ(shown(clerk), "none, , 1/2");
    EXPECT_TRUE(clerk.lines().read_only);
    EXPECT_EQ(press(clerk, "cb_next"), Texts{});
    EXPECT_EQ(shown(clerk), "30, 3, 2/2");

    EXPECT_EQ(press(clerk, "cb_pre"), Texts{});
    EXPECT_EQ(press(clerk, "cb_pre"), Texts{});
    EXPECT_EQ(shown(clerk), "10, 1, 0/2");
    drag(clerk, 1, Answer::no);
    EXPECT_EQ(drag(clerk, 2, Answer::no), Texts{});
    EXPECT_EQ(shown(clerk), "30, 3, 2/2");
}

TEST_F(Navigation, TheViewGoesOnWithItsDocumentWhenTheListCloses) {
    save_three();
    const Clerk clerk = Clerk::viewing(workstation, order_type, Condition{});
    runtime().find_open("w_iorder_list")->close();
    // The sequence came from the list. Without it the view is left with the one document it shows,
    // so the range shrinks from 0/2 to 0/0 and there is no next.
    EXPECT_EQ(shown(clerk), "10, 1, 0/0");
    EXPECT_EQ(press(clerk, "cb_next"), Texts{"当前已是最后一单！"});
    press(clerk, "cb_check");
    EXPECT_EQ(press(clerk, "cb_red", Answer::yes).back(), "取消审核成功！");
    // The document was audited and unaudited just before, so deleting it also proves that the view
    // still works fully without its list. Nothing is left to fall back on afterwards.
    EXPECT_EQ(press(clerk, "cb_delete", Answer::yes).back(), "保存成功!");
    EXPECT_EQ(shown(clerk), "none, , -1/-1");
}

TEST_F(Navigation, ASaveWhoseRightIsRefusedKeepsTheUserOnTheDocument) {
    save(receipt_type, {{"P1", "1"}});
    // The clerk may audit receipts but is given no right to modify them. A save stopped by a
    // missing right counts as a failed save, so the answer yes must not close the window and lose
    // the edit.
    grant("import", right::audit);
    Seat seat = another_seat("clerk");
    const Clerk clerk = Clerk::at(seat.workstation, receipt_type, WindowKind::audit);
    clerk.type(1, col::qty, "2");
    EXPECT_EQ(seat.press(clerk, "cb_exit", Answer::yes),
              (Texts{"保存当前采购单？", "您没有“采购单修改”的权限！"}));
    EXPECT_TRUE(clerk.window().is_open());
}

}  // namespace
}  // namespace buydesk::test
