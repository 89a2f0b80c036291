// Typing vendors, products, prices and rebates.

#include "framework/document.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using Editing = Office;

/// Picks rows of the host picker that is open, those whose `column` is among `wanted`, or all.
void choose(Runtime& runtime, std::string_view picker, std::string_view column = {},
            std::initializer_list<std::string_view> wanted = {}) {
    const Clerk clerk{runtime.find_open(picker)};
    for (const Row row : clerk.window().control<Grid>("dw_list").rows()) {
        // Without a column all rows are picked and `wanted` is ignored; with a column but nothing
        // wanted, none is.
        if (column.empty() || std::ranges::find(wanted, row.text(column)) != wanted.end()) row.select();
    }
    clerk.press("cb_select");
}

TEST_F(Editing, UnknownAndSuspendedCodesAreRefusedInTheCell) {
    // Another module's product without a code is not on file for a cell that is emptied.
    change({"INSERT INTO Tproduct (product_id, name) VALUES ('', '无编码')"});
    for (const DocumentType* type : document_types) {
        const Clerk clerk = enter(*type, {{"P1"}});
        // The chain goes on only while each cell refuses its text. If one were accepted, the rest
        // would not be typed and the five messages below would fall short. The refusal of p1 shows
        // that codes are matched by case.
        EXPECT_FALSE(clerk.type(col::vendor_id, "V9") || clerk.type(col::vendor_id, "") ||
                     clerk.type(1, col::product_id, "P9") || clerk.type(1, col::product_id, "p1") ||
                     clerk.type(1, col::product_id, ""));
        EXPECT_EQ(told(), (Texts{"此供应商已暂停往来！", "供应商不存在！", "产品已暂停使用！", "产品不存在！",
                                 "产品不存在！"}));
        EXPECT_FALSE(clerk.type(type->date_column, ""));
        EXPECT_EQ(told(), Texts{"日期不能为空！"});
        // A refused code leaves the old one standing together with the name that belongs to it.
        EXPECT_EQ(cells(clerk.header(), {col::vendor_id, col::name}), "V1|甲公司");
        EXPECT_EQ(cells(clerk.lines(), {col::product_id, col::name, col::unit}), "P1|大米|袋");
    }
}

TEST_F(Editing, AVendorBringsItsClerkIfItHasOne) {
    // The blanks around the code are dropped. V2 has no clerk of its own, so 管理员 stays in the
    // field until V1 brings 张三.
    const Clerk clerk = enter(return_type, {}, " V2 ");
    EXPECT_EQ(cells(clerk.header(), {col::vendor_id, col::duty_person, col::depot_id}), "V2|管理员|D1");
    clerk.type(col::vendor_id, "V1");
    EXPECT_EQ(cells(clerk.header(), {col::duty_person}), "张三");
}

TEST_F(Editing, AQuantityOfZeroAsksForPacksExceptOnAnInvoice) {
    for (const DocumentType* type : document_types) {
        const Clerk clerk = enter(*type, {{"P1", "2", "5"}});
        // Zero is accepted on an invoice only. Elsewhere the cell refuses it, and the pack window
        // that opens supplies the quantity instead.
        EXPECT_EQ(clerk.type(1, col::qty, "0"), type == &invoice_type);
        if (type == &invoice_type) continue;

        const Clerk packing{runtime().find_open(win::w_packunit_input)};
        // Seven loose units at the price of 5 give the 35 expected in the books.
        type_into(packing.window().control<Grid>("dw_pack"), 1, "loose", "7");
        packing.press("cb_ok");
        finish(clerk, "cb_save");  // the focus has not left the lines, yet the total follows
        EXPECT_EQ(books(concat("SELECT amt FROM ", type->header_table)), "35");
    }
}

TEST_F(Editing, ThePriceProposedIsTheAgreedOneElseTheLastPaidOrTheStandard) {
    const auto purchase = [&](const char* day, const char* price, const char* button,
                              const char* vendor = "V1") {
        const Clerk clerk = enter(receipt_type, {{"P1", "1", price}}, vendor);
        clerk.type(col::importdate, day);
        finish(clerk, button);
    };
    // With the time of day counted, this purchase at 10:00 would beat the next one. Only the day
    // counts, though, so the later entry at 9.25 wins. Those that follow must not: 9.3 is of an
    // earlier day, 9.4 is saved but not audited, and 9.5 was paid to V2.
    purchase("2026-03-02 10:00:00", "9.1", "cb_check");
    purchase("2026-03-02", "9.25", "cb_check");  // the newest on the latest day
    purchase("2026-03-01", "9.3", "cb_check");
    purchase("2026-03-03", "9.4", "cb_save");
    purchase("2026-03-03", "9.5", "cb_check", "V2");
    // P2 has a price agreed with V1, so it costs 2.555 whatever the setting says. The vendor's own
    // code for it ends up in the remark of the line.
    change({"INSERT INTO Tvendorprice VALUES ('V1', 'P2', 2.555, '对方代码')"});

    const struct {
        const DocumentType& type;
        const char* gs_saleprice;
        const char* prices;
    } cases[] = {
        {order_type, "1", "9.25; 2.555"},   {order_type, "2", "10; 2.555"},
        {receipt_type, "2", "9.25; 2.555"}, {receipt_type, "0", "10; 2.555"},
        {return_type, "1", "9.25; 2.555"},  {invoice_type, "", "9.25; 2.555"},
    };
    for (const auto& c : cases) {
        // The setting decides only about P1, which has no agreed price: 9.25 is the last paid and
        // 10 the standard. The same value works differently by type, as "2" gives 10 on an order
        // but 9.25 on a receipt.
        change({concat("UPDATE Tsetting SET saleprice = '", c.gs_saleprice, "'")});
        const Clerk clerk = enter(c.type, {{"P1"}, {"P2"}});
        EXPECT_EQ(cells(clerk.lines(), {col::price}), c.prices) << c.type.word << c.gs_saleprice;
        if (&c.type != &invoice_type) {
            EXPECT_EQ(cells(clerk.lines(), {col::remark}), "null; 对方代码");
        }
        // Answering no drops the draft, so the next case starts on an empty document.
        press(clerk, "cb_exit", Answer::no);
    }
}

TEST_F(Editing, AProductWhosePriceCannotBeReadIsRefusedWithTheEnginesWords) {
    // The last price paid, and then the agreed one, fail in the round trip that reads the product.
    const Clerk clerk = enter(receipt_type, {{"P1"}, {"P2"}});
    // Product, name and price are compared together, as a failed reading must not leave the new
    // product beside the old price.
    const std::string entered = cells(clerk.lines(), {col::product_id, col::name, col::price});
    for (const auto& [dropped, name] : {std::pair{"DROP VIEW vall_importreport", "vall_importreport"},
                                        {"DROP TABLE Tvendorprice", "tvendorprice"}}) {
        // What is dropped stays dropped: in the second round both are missing, and the message
        // names the table.
        change({dropped});
        EXPECT_FALSE(clerk.type(2, col::product_id, "P1")) << dropped;
        const Texts messages = told();
        ASSERT_EQ(messages.size(), 1U) << dropped;
        // Compared in lower case, so the test holds however the engine spells the name in its
        // message.
        EXPECT_THAT(in_lower_case(messages.front()),
                    testing::AllOf(testing::StartsWith("数据库操作失败："), testing::HasSubstr(name)));
        EXPECT_EQ(cells(clerk.lines(), {col::product_id, col::name, col::price}), entered) << dropped;
    }
}

TEST_F(Editing, PriceAndRebateFollowEachOtherAndTheHeaderFollowsBoth) {
    // The rebate is the price in percent of bprice: 12 of 10 gives 120, and 10 of 3 is cut to ten
    // decimals. A bprice of 0 cannot be divided by and gives 100. The other way round the price is
    // rounded to cents, halves upwards: 12.34 × 85% = 10.489 becomes 10.49, and 0.5 × 1% = 0.005
    // becomes 0.01.
    const struct {
        const char* bprice;
        std::string_view column;
        const char *typed, *price_and_rebate;
    } cases[] = {
        {"10", col::price, "12", "12|120"},       {"3", col::price, "10", "10|333.3333333333"},
        {"0", col::price, "7", "7|100"},          {"3.33", col::rebate, "33", "1.1|33"},
        {"12.34", col::rebate, "85", "10.49|85"}, {"0.5", col::rebate, "1", "0.01|1"},
    };
    for (const DocumentType* type : {&receipt_type, &return_type}) {
        for (const auto& c : cases) {
            // Changed before the product is entered, so that the new line starts out from this
            // standard price.
            change({concat("UPDATE Tproduct SET bprice = ", c.bprice)});
            const Clerk clerk = enter(*type, {{" P1 "}});
            // The quantity is 1 when none is typed, so the header's amount has to equal the price
            // of the single line, both before and after the change.
            EXPECT_EQ(cells(clerk.header(), {col::amt}), cells(clerk.lines(), {col::price}));
            clerk.type(1, c.column, c.typed);
            EXPECT_EQ(cells(clerk.lines(), {col::price, col::rebate}), c.price_and_rebate);
            EXPECT_EQ(cells(clerk.header(), {col::amt}), cells(clerk.lines(), {col::price}));
            finish(clerk, "cb_save");
        }
    }
}

TEST_F(Editing, APickedPriceSetsTheRebateAsATypedOneDoes) {
    // Puts one price of 5 on record for the picker to offer; against the standard of 10 it makes a
    // rebate of 50.
    audit(receipt_type, {{"P1", "1", "5"}});
    change({"UPDATE Tproduct SET pack_unit = '箱', pack_qty = 12"});
    for (const DocumentType* type : {&receipt_type, &return_type}) {
        const Clerk clerk = enter(*type, {{"P1", "13", "8"}});
        clerk.lines().double_click(col::price);
        choose(runtime(), win::w_importprice_select);
        EXPECT_EQ(cells(clerk.lines(), {col::qty, col::price, col::rebate}), "13|5|50") << type->word;

        clerk.lines().double_click(col::unit);
        const Clerk packing{runtime().find_open(win::w_packunit_input)};
        // A pack of 12 for 90 comes to 7.5 a unit, hence the rebate of 75 and the total of 13 ×
        // 7.5 = 97.5.
        type_into(packing.window().control<Grid>("dw_pack"), 1, "pack_price", "90");
        packing.press("cb_ok");
        EXPECT_EQ(cells(clerk.lines(), {col::qty, col::price, col::rebate}), "13|7.5|75") << type->word;
        EXPECT_EQ(cells(clerk.header(), {col::amt}), "97.5");
        press(clerk, "cb_exit", Answer::no);
    }
}

/// Documents taken whole from their sources, whose audits must count on those sources.
class SourcedLines : public Trade {
protected:
    /// The lines as far as their sources know them.
    static std::string goods(const Clerk& clerk, const DocumentType& type) {
        // The source column is included, so a line that kept its goods but lost its link to the
        // source would show up as well.
        return cells(clerk.lines(),
                     {col::product_id, col::name, col::batchno, col::qty, col::price, type.source_column});
    }

    /// A counter on the lines of the `source` documents that document `id` of `type` was taken from.
    std::string counted(const DocumentType& type, const std::string& id, const DocumentType& source,
                        std::string_view counter) {
        // The way leads from the lines of the document to the numbers of its sources, and from
        // there to the lines of those sources, in the order of line_id.
        return books(concat("SELECT ", counter, " FROM ", source.line_table, " WHERE ", source.id_column,
                            " IN (SELECT ", type.source_column, " FROM ", type.line_table, " WHERE ",
                            type.id_column, " = ?) ORDER BY line_id"),
                     {id});
    }
};

TEST_F(SourcedLines, KeepTheirProductWhetherTypedOrPicked) {
    const struct {
        const DocumentType& type;
        const DocumentType& source;
        std::string_view counter;
    } cases[] = {
        {receipt_type, order_type, col::iqty},
        {return_type, receipt_type, col::back_qty},
        {invoice_type, receipt_type, col::invoice_qty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.word);
        const Clerk clerk = draft(*this, c.type);
        // Clears away the messages that came up while the draft was made, so that the two refusals
        // are counted alone.
        told();
        const std::string taken = goods(clerk, c.type);

        // Typing is refused at once, while the picker opens and its answer is turned down
        // afterwards. Both ways give the same message, hence two copies of it below.
        EXPECT_FALSE(clerk.type(1, col::product_id, "P2"));
        clerk.lines().move_to(2, col::product_id);
        clerk.lines().press_button(col::product_id);
        choose(runtime(), win::w_base_product_select, col::product_id, {"P2"});
        EXPECT_EQ(told(), Texts(2, std::string{sourced_goods_kept}));
        EXPECT_EQ(goods(clerk, c.type), taken);

        const std::string id = finish(clerk);
        // The two source lines must count 3 and 2, the quantities taken from them, in spite of the
        // attempts to change the product.
        EXPECT_EQ(counted(c.type, id, c.source, c.counter), "3; 2");
    }
}

TEST_F(SourcedLines, OfAReturnKeepTheirBatchWhateverIsPickedOverThem) {
    const Clerk clerk = draft(*this, return_type);
    audited(receipt_type);  // two more batches of B1
    audited(receipt_type);
    const std::string taken = goods(clerk, return_type);
    clerk.lines().move_to(2, col::product_id);
    clerk.lines().press_button(col::product_id);
    choose(runtime(), win::w_base_product_select, col::product_id, {"B1"});
    EXPECT_FALSE(runtime().find_open(win::w_base_batchno_select));  // its own product asks for no batch

    clerk.enter({{"B1"}});
    clerk.lines().move_to(2, col::qty);
    told();
    choose(runtime(), win::w_base_batchno_select);
    EXPECT_EQ(told(), Texts{std::string{sourced_goods_kept}});
    // The other batch still comes, into the line that was waiting for one.
    const std::string other_batch = clerk.lines().row(3).text(col::batchno);
    // An empty text is contained in every string, so a line left without a batch is looked up as
    // "none" to make the check fail.
    EXPECT_THAT(books("SELECT batchno FROM Tbatch_stock WHERE product_id = 'B1' AND batchno <> ?",
                      {clerk.lines().row(2).text(col::batchno)}),
                testing::HasSubstr(other_batch.empty() ? "none" : other_batch));
    EXPECT_EQ(clerk.lines().row_count(), 3);
    clerk.lines().move_to(3, col::qty);
    // With the extra line gone the draft must equal what was first taken, and its audit counts on
    // the sources as usual.
    clerk.lines().delete_row();
    EXPECT_EQ(goods(clerk, return_type), taken);
    const std::string id = finish(clerk);
    EXPECT_EQ(counted(return_type, id, receipt_type, col::back_qty), "3; 2");
}

TEST_F(Editing, APickersAnswerLeavesTheCursorOnTheFirstLineThatItBrought) {
    const std::string order = audit(order_type, {{"P1", "2"}, {"P2", "3"}});
    const Clerk receipt = enter(receipt_type, {{"B1", "1", "5"}});
    // The focus starts in the header, so the cursor can stand in the lines afterwards only if the
    // picker's answer put it there.
    receipt.header().window().set_focus(receipt.header());
    receipt.pick("cb_order", {order});
    EXPECT_EQ(cells(receipt.lines(), {col::product_id}), "B1; P1; P2");
    EXPECT_EQ(cursor(receipt), "dw_detail 2 qty");

    const Clerk clerk = enter(order_type, {{"P1"}});
    clerk.lines().insert_row();
    clerk.lines().press_button(col::product_id);
    const Clerk picker{runtime().find_open(win::w_base_product_select)};
    // Everything but B1 is selected; rows that do not match are explicitly deselected.
    for (const Row product : picker.window().control<Grid>("dw_list").rows())
        product.select(product.text(col::product_id) != "B1");
    picker.press("cb_select");
    EXPECT_EQ(cells(clerk.lines(), {col::product_id}), "P1; P1; P2");
    EXPECT_EQ(cursor(clerk), "dw_detail 2 qty");
}

TEST_F(Editing, TheHeaderFollowsADeletedLineWhileTheClerkIsStillInTheLines) {
    for (const DocumentType* type : document_types) {
        const Clerk entry = enter(*type, {{"P1", "2", "5"}, {"P2", "3", "1.5"}, {"P1", "1", "7"}});
        entry.lines().move_to(1, col::qty);
        // The total was 10 + 4.5 + 7 = 21.5. The cursor does not leave the lines after the
        // deletion, so the header has to come down to 11.5 by itself.
        entry.lines().delete_row();
        EXPECT_EQ(cells(entry.header(), {col::amt}), "11.5") << type->word;
        finish(entry, "cb_save");

        // A stored document's lines are deleted from the books, and the header goes with them down to 0.
        const Clerk auditor = Clerk::at(workstation, *type, WindowKind::audit);
        // The second of the stored lines is the one worth 7, so 3 × 1.5 = 4.5 remains.
        auditor.lines().move_to(2, col::qty);
        auditor.lines().delete_row();
        EXPECT_EQ(cells(auditor.header(), {col::amt}), "4.5") << type->word;
        // No move is needed before this, as the cursor has fallen onto the one line left.
        auditor.lines().delete_row();
        EXPECT_EQ(cells(auditor.header(), {col::amt}), "0") << type->word;
        press(auditor, "cb_exit", Answer::no);
    }
}

TEST_F(Editing, APickersSearchKeepsTheVendorThatItWasOpenedFor) {
    for (const DocumentType* type : {&order_type, &receipt_type}) {
        // Both vendors get a document of either type, so there is something of V2's to find if the
        // search forgot the vendor.
        audit(*type, {{"P1", "1"}});
        audit(*type, {{"P1", "1"}}, "V2");
    }
    const Clerk pickers[] = {
        Clerk{runtime().open(win::w_iorder_select, {.stringparm = "V1"})},
        Clerk{runtime().open(win::w_import_select, {.stringarr = {"V1", "bimport"}})},
    };
    for (const Clerk& picker : pickers) {
        // Queued before the button is pressed, because the search dialog is modal and press() does
        // not return until it is closed. It is confirmed with its conditions untouched.
        screen.in_dialogs.emplace_back([](Window& dialog) { dialog.control<Button>("cb_ok").click(); });
        picker.press("cb_query");
        EXPECT_EQ(cells(picker.header(), {col::vendor_id}), "V1") << picker.window().name();
    }
}

}  // namespace
}  // namespace buydesk::test
