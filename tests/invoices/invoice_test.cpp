/*
 * Drives invoices through their windows and reads the tables back, checking how an audited invoice
 * is counted on the receipt and return lines it was made from. Lines come from picked documents or
 * are typed. Auditing adds quantity, amount and number to the source lines; unauditing or deleting
 * an audited invoice takes them off again. The fixture's helpers follow that path: fill an
 * invoice, take it back, read the source side and the invoice side. Further seats act as other
 * workstations that change sources or numbers while an invoice is open.
 */
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

class Invoices : public Office {
protected:
    // Returns the invoice still open and unsaved, with what is left to invoice on the receipt as
    // its lines, so a test can change them before finish().
    Clerk for_receipt(const std::string& receipt, const std::string& number) {
        const Clerk clerk = enter(invoice_type);
        clerk.type(col::invoice_id, number);
        clerk.pick("cb_order", {receipt});
        return clerk;
    }

    // The number typed first is left unsaved. If the button worked with the number on screen
    // instead of the stored one, the stored number would stay behind in the source lines'
    // invoice_id, and the invoiced() checks after this call would show it.
    void retype_number_and_press(const std::string& id, std::string_view button) {
        const Clerk clerk = view(invoice_type, id);
        clerk.type(col::invoice_id, "未保存");
        press(clerk, button, Answer::yes);
        clerk.press("cb_exit");
    }

    // Gives one row per line for the documents of a type, in line order. The quantity, amount and
    // number belong to the line, while iover_flag speaks for the whole document and so repeats on
    // its rows.
    std::string invoiced(const DocumentType& type) {
        return books(concat("SELECT invoice_qty, invoice_amt, invoice_id, iover_flag FROM ", type.line_table,
                            " JOIN ", type.header_table, " USING (", type.id_column, ") ORDER BY line_id"));
    }

    std::string stored(const std::string& invoice) {
        return books("SELECT amt, tax_amt, stat_flag FROM Tcinvoice WHERE cinvoice_id = ?", {invoice});
    }
};

// The steps share one invoice and each starts from the state the last one left, so their order
// matters. The amount of 100 includes the tax: at 13 percent it is 100 * 13 / 113 = 11.50, at 17
// percent 100 * 17 / 117 = 14.53. Changing the type brings in a rate of its own, and under type 1
// the tax stays 0 even after a rate of 6 is typed.
TEST_F(Invoices, TheTaxFollowsTypeRateAndAmount) {
    const Clerk clerk = enter(invoice_type, {{"P1", "1", "100"}});
    const struct {
        std::string_view column;
        const char *typed, *rate_and_tax;
    } steps[] = {
        {col::invoice_id, "1", "13|11.5"},   {col::tax_rate, "17", "17|14.53"},
        {col::tax_rate, "-100", "17|14.53"}, {col::tax_rate, "", "null|null"},
        {col::invoice_type, "1", "3|0"},     {col::tax_rate, "6", "6|0"},
        {col::invoice_type, "0", "0|0"},     {col::invoice_type, "2", "13|11.5"},
    };
    for (const auto& step : steps) {
        clerk.type(step.column, step.typed);
        EXPECT_EQ(cells(clerk.header(), {col::tax_rate, col::tax_amt}), step.rate_and_tax) << step.typed;
    }
    // One message for eight steps: a rate of -100 would make the divisor 100 + rate zero, so it is
    // refused and 17 stays, while an emptied rate is accepted and leaves the tax null.
    EXPECT_EQ(told(), Texts{"税率不能为-100！"});

    // At 100 percent the tax is half the amount. The price of 100 times -0.0005 gives -0.05, and
    // its half, -0.025, must round away from zero to -0.03.
    clerk.type(col::tax_rate, "100");
    clerk.type(1, col::qty, "-0.0005");  // a tax of exactly minus two and a half cents
    EXPECT_EQ(cells(clerk.header(), {col::amt, col::tax_amt}), "-0.05|-0.03");
}

// The invoiced quantity counts rebate_qty as well as qty, so the first part covers 0.5 + 0.5 = 1
// of 3 pieces and 1.1 of 3.3, although the invoice itself amounts to 0.55. The second part is
// offered the remaining 2 and closes the receipt.
TEST_F(Invoices, TwoPartsCoverALineExactlyAndEachIsTakenBackAlone) {
    const std::string receipt = audit(receipt_type, {{"P1", "3", "1.1"}});
    const Clerk part = for_receipt(receipt, "0012");
    part.type(1, col::qty, "0.5");
    part.type(1, col::rebate_qty, "0.5");
    EXPECT_EQ(cells(part.header(), {col::amt}), "0.55");
    const std::string first = finish(part);
    EXPECT_EQ(invoiced(receipt_type), "1|1.1|0012|n");
    EXPECT_EQ(stored(first), "0.55|0.06|1");

    const std::string second = finish(for_receipt(receipt, "3400"));
    // Numbers are appended without a separator: 0012 and 3400 give 00123400, from which taking
    // back the first must leave 3400.
    EXPECT_EQ(invoiced(receipt_type), "3|3.3|00123400|y");
    EXPECT_EQ(stored(second), "2.2|0.25|1");
    const Clerk nothing_left = for_receipt(receipt, "1234");
    // With the receipt fully covered the pick brings nothing, and the line stays blank.
    EXPECT_EQ(cells(nothing_left.lines(), {col::product_id}), "null");
    press(nothing_left, "cb_exit", Answer::no);

    retype_number_and_press(first, "cb_red");
    EXPECT_EQ(invoiced(receipt_type), "2|2.2|3400|n");
    EXPECT_EQ(stored(first), "0.55|0.06|0");
    // This invoice is no longer audited, so deleting it must not subtract its part a second time.
    // The other one is still audited, so its deletion does take its part back.
    retype_number_and_press(first, "cb_delete");
    EXPECT_EQ(invoiced(receipt_type), "2|2.2|3400|n");
    retype_number_and_press(second, "cb_delete");
    EXPECT_EQ(invoiced(receipt_type), "0|0||n");
    EXPECT_EQ(books("SELECT count(*) FROM Tcinvoice"), "0");
}

// The amount adds up as 10 * 5 + 2.99 - 4 * 5 + 1 * 7 = 39.99, and the tax in it is 39.99 * 13 /
// 113 = 4.60. The return counts with a minus sign, on the invoice and in its own invoiced columns
// alike.
TEST_F(Invoices, OneInvoiceMixesReceiptsReturnsAndTypedLines) {
    const std::string receipt = audit(receipt_type, {{"P1", "10", "5"}, {"P2", "1", "3"}});
    const std::string returned = audit(return_type, {{"P1", "4", "5"}});
    const Clerk clerk = for_receipt(receipt, "A");
    clerk.pick("cb_bimport", {returned});
    clerk.enter({{"P1", "1", "7"}});
    // One cent below the receipt's 3, which leaves P2 covered in quantity but not in amount. That
    // cent keeps the whole receipt at n, including the row of P1, which is covered in full.
    clerk.type(2, col::price, "2.99");
    const std::string id = finish(clerk);
    EXPECT_EQ(books("SELECT amt, tax_amt FROM Tcinvoice"), "39.99|4.6");
    EXPECT_EQ(books("SELECT batchno, amt FROM Tcinvoice_product WHERE serial_no > 2 ORDER BY serial_no"),
              "000000000000|-20; 4|7");
    EXPECT_EQ(invoiced(receipt_type), "10|50|A|n; 1|2.99|A|n");
    EXPECT_EQ(invoiced(return_type), "-4|-20|A|y");

    // An open amount is enough for a line to be offered again, so P2 returns with quantity 0 while
    // P1 stays away.
    const Clerk the_cent = for_receipt(receipt, "B");
    EXPECT_EQ(cells(the_cent.lines(), {col::product_id, col::qty}), "P2|0");
    press(the_cent, "cb_exit", Answer::no);

    retype_number_and_press(id, "cb_red");
    EXPECT_EQ(invoiced(receipt_type), "0|0||n; 0|0||n");
    EXPECT_EQ(invoiced(return_type), "0|0||n");
    EXPECT_EQ(stored(id), "39.99|4.6|0");

    // Auditing the stored invoice again must restore the same figures, under number A and not the
    // one typed before cb_red.
    finish(view(invoice_type, id));
    EXPECT_EQ(invoiced(receipt_type), "10|50|A|n; 1|2.99|A|n");
    EXPECT_EQ(invoiced(return_type), "-4|-20|A|y");
    EXPECT_EQ(stored(id), "39.99|4.6|1");
    retype_number_and_press(id, "cb_delete");
    EXPECT_EQ(invoiced(receipt_type), "0|0||n; 0|0||n");
    EXPECT_EQ(invoiced(return_type), "0|0||n");
    EXPECT_EQ(books("SELECT count(*) FROM Tcinvoice_product"), "0");
}

// The number is checked on typing and again on saving. N1 is still free when this seat types it
// and is taken by the other seat before the save, so the check on typing alone would let the
// duplicate through.
TEST_F(Invoices, ANumberIsStoredOnlyOnce) {
    const Clerk mine = enter(invoice_type, {{"P1"}});
    mine.type(col::invoice_id, "");
    EXPECT_EQ(press(mine, "cb_save"), Texts{"发票号码不能为空!"});
    mine.type(col::invoice_id, "N1");

    Seat other = another_seat();
    const Clerk theirs = other.enter(invoice_type, {{"P1"}}, "V2");
    theirs.type(col::invoice_id, "N1");
    EXPECT_EQ(other.press(theirs, "cb_save"), saved);
    // An invoice may leave its own stored number and return to it, since its own row does not
    // count as a duplicate.
    EXPECT_TRUE(theirs.type(col::invoice_id, "N2") && theirs.type(col::invoice_id, "N1"));

    EXPECT_EQ(press(mine, "cb_save"), Texts{"发票号码不能重复！"});
    EXPECT_TRUE(mine.type(col::invoice_id, "N3"));
    EXPECT_FALSE(mine.type(col::invoice_id, "N1"));
    EXPECT_EQ(told(), Texts{"发票号码已经存在！"});
}

TEST_F(Invoices, ASourceLineStandsOnceButTypedLinesMayRepeat) {
    // Deleting row 1 moves P1 up from row 2, and the next line then starts on row 2 as well. Lines
    // told apart by starting row or by product would clash here, yet both P1 lines must be saved.
    const Clerk typed = enter(invoice_type, {{"P2"}, {"P1"}});
    typed.lines().move_to(1, col::qty);
    typed.lines().delete_row();
    typed.enter({{"P1"}});  // the second line to have started on row 2
    finish(typed);

    const Clerk sourced = for_receipt(audit(receipt_type, {{"P1"}, {"P2"}}), "N");
    EXPECT_FALSE(sourced.type(2, col::product_id, "P1"));  // a line taken from a receipt keeps its product
    EXPECT_EQ(cells(sourced.lines(), {col::import_id, col::product_id}), "CG00000001|P1; CG00000001|P2");
}

TEST_F(Invoices, AreAuditedOnlyWhileEverySourceLineIsThere) {
    const std::string kept = audit(receipt_type, {{"P1", "2", "5"}});
    const auto counted_on_kept = [&] {
        return books("SELECT invoice_qty FROM Timport_product WHERE import_id = ?", {kept});
    };
    const struct {
        std::string_view name;
        const DocumentType& source;
        std::string_view button;
        std::function<void(Seat&, const std::string&)> take_away;
    } roads[] = {
        {"a receipt unaudited and saved again", receipt_type, "cb_order",
         [](Seat& seat, const std::string& id) {
             seat.take_back(receipt_type, id);
             seat.finish(seat.view(receipt_type, id), "cb_save");
         }},
        {"a return deleted", return_type, "cb_bimport",
         [](Seat& seat, const std::string& id) { seat.take_back(return_type, id, "cb_delete"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const std::string going = audit(road.source, {{"P1", "1", "5"}});
        // The button's name makes the number differ between the roads, because the first road's
        // invoice is unaudited at the end but keeps its number in the books.
        const Clerk clerk = for_receipt(kept, concat("N", road.button));
        clerk.pick(road.button, {going});

        Seat other = another_seat();
        road.take_away(other, going);

        EXPECT_EQ(press(clerk, "cb_check"),
                  (Texts{"第2行的源单据明细已不存在，不能审核！", "更新采购单开票数量、金额失败！"}));
        EXPECT_EQ(cursor(clerk), "dw_detail 2 product_id");
        EXPECT_EQ(counted_on_kept(), "0");

        // The refusal left the cursor on row 2, so this removes the line without a source and the
        // rest can be audited.
        clerk.lines().delete_row();
        EXPECT_EQ(press(clerk, "cb_check"), saved);
        EXPECT_EQ(counted_on_kept(), "2");
        clerk.press("cb_exit");
        // Puts the kept receipt back to 0 invoiced; otherwise the next road would find nothing
        // left on it to pick.
        take_back(invoice_type, clerk.id());
    }
}

// The picker was opened, and the receipt audited in its window, before the status changed, so both
// are out of date when their buttons are pressed. The picker refuses in both roads, while the
// receipt's own button refuses the unaudited receipt and gives no message for status 2.
TEST_F(Invoices, NothingIsTakenFromAReceiptThatWasUnauditedOrRedReversedMeanwhile) {
    const Texts stale{"单据已被其他用户修改或删除，请重新打开！"};
    const struct {
        std::string_view name;
        std::function<void(const std::string& receipt)> meanwhile;
        Texts at_invoice_button;  // which shows a red-reversed receipt's invoice, or makes it
    } roads[] = {
        {"unaudited", [&](const std::string& receipt) { another_seat().take_back(receipt_type, receipt); },
         stale},
        {"red-reversed by another module",
         [&](const std::string& receipt) {
             change({concat("UPDATE Timport SET stat_flag = '2' WHERE import_id = '", receipt, "'")});
         },
         {}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const Clerk receipt = enter(receipt_type, {{"P1"}});
        press(receipt, "cb_check");
        const Clerk invoice = enter(invoice_type);
        invoice.press("cb_order");
        road.meanwhile(receipt.id());

        const Clerk picker{runtime().find_open(win::w_import_select)};
        picker.header().row(picker.header().find(col::import_id, receipt.id())).select();
        EXPECT_EQ(press(picker, "cb_select"), stale);
        press(invoice, "cb_exit", Answer::no);
        EXPECT_EQ(press(receipt, "cb_invoice"), road.at_invoice_button);
        close_windows(*this);
    }
}

TEST_F(Invoices, AReceiptsButtonMakesItsInvoiceOnceAndShowsItFromThenOn) {
    const Clerk receipt = enter(receipt_type, {{"P1", "10", "11.3"}});
    EXPECT_EQ(press(receipt, "cb_invoice"), Texts{"采购单未审核，不能查看进项发票！"});
    press(receipt, "cb_check");
    // Looks the window up at each call, since pressing cb_invoice again may show the invoice in
    // another window than before.
    const auto invoice_shown = [&] { return Clerk{runtime().find_open("w_cinvoice_delete")}; };

    receipt.press("cb_invoice");
    const Clerk made = invoice_shown();
    EXPECT_EQ(cursor(made), "dw_master 1 invoice_id") << "on the one field to be typed, not on the vendor";
    EXPECT_EQ(cells(made.header(), {col::name, col::amt, col::tax_amt}), "甲公司|113|13");
    made.type(col::invoice_id, "N");
    EXPECT_EQ(press(made, "cb_check"), saved);
    EXPECT_EQ(invoiced(receipt_type), "10|113|N|y");
    EXPECT_EQ(press(made, "cb_red", Answer::yes), (Texts{"取消审核？", "取消审核成功！"}));
    EXPECT_EQ(invoiced(receipt_type), "0|0||n");
    EXPECT_EQ(cells(made.header(), {col::amt, col::tax_amt, col::stat_flag}), "113|13|0");
    EXPECT_EQ(press(made, "cb_red"), Texts{"只有已审核的单据才能取消审核！"});
    // Leaves an unsaved change in the open invoice, so the receipt's button has to ask before it
    // shows the invoice again. The answer yes stores the rate of 17, and the tax becomes 113 * 17
    // / 117 = 16.42.
    made.type(col::tax_rate, "17");
    EXPECT_EQ(press(receipt, "cb_invoice", Answer::yes), (Texts{"保存当前进项发票？", "保存成功!"}));

    const Clerk shown = invoice_shown();
    EXPECT_EQ(shown.id(), made.id());
    EXPECT_EQ(shown.window().focused()->name(), "cb_next");
    press(shown, "cb_check");
    EXPECT_EQ(invoiced(receipt_type), "10|113|N|y");
    EXPECT_EQ(stored(shown.id()), "113|16.42|1");
    press(shown, "cb_delete", Answer::yes);
    EXPECT_EQ(invoiced(receipt_type), "0|0||n");

    shown.press("cb_exit");
    // Without the line table the invoice cannot be read or made. The failure must be told, and no
    // window may be left open for it.
    change({"DROP TABLE Tcinvoice_product"});
    EXPECT_THAT(press(receipt, "cb_invoice"), testing::ElementsAre(testing::StartsWith("数据库操作失败")));
    EXPECT_FALSE(runtime().find_open("w_cinvoice_delete"));
}

TEST_F(Invoices, TheInvoiceThatAReceiptsButtonMadeIsDeletedAsAStoredOneIs) {
    const Clerk receipt = enter(receipt_type, {{"P1", "10", "11.3"}});
    press(receipt, "cb_check");
    receipt.press("cb_invoice");
    const Clerk made{runtime().find_open("w_cinvoice_delete")};
    // Read before the deletion, which empties the header.
    const std::string id = made.id();
    EXPECT_EQ(press(made, "cb_delete", Answer::yes), (Texts{"删除当前单据？", "保存成功!"}));
    EXPECT_EQ(made.id(), "");
    // The query does not filter by action, so the single row also shows that making the invoice by
    // the button wrote no log entry.
    EXPECT_EQ(books("SELECT action, bill_id, amt FROM Toperlog WHERE module = 'cinvoice'"),
              concat("删除|", id, "|113"));
    // Joins the count 0 and the receipt's row 0|0||n without a separator.
    EXPECT_EQ(books("SELECT count(*) FROM Tcinvoice") + invoiced(receipt_type), "00|0||n");
}

}  // namespace
}  // namespace buydesk::test
