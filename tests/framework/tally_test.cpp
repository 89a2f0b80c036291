/*
 * Checks that a document cannot be unaudited or deleted while later documents count on it, and
 * that a posting counts only on audited sources. The documents form a chain: receipts draw on
 * orders, returns on receipts, and invoices on receipts and returns. Each test builds part of that
 * chain, tries to take back or post a document, and compares the message with the expected one.
 * Where something is refused, a snapshot of the books taken before must equal one taken after. A
 * second seat stands for another workstation that changes a source in between.
 */
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using Counts = Trade;

TEST_F(Counts, ASourceIsNotTakenBackWhileLaterDocumentsCountOnIt) {
    // The invoice counts on CG00000001 and CB00000001; that return on CG00000002; each receipt on its order.
    const std::string invoice = audited(invoice_type);
    press(view(order_type, "CD00000001"), "cb_break", Answer::yes);  // released, so it could be unaudited
    const struct {
        const DocumentType& type;
        std::string id;
        std::string_view counted, first;
    } sources[] = {
        {order_type, "CD00000001", "到货", "采购单"},
        {receipt_type, "CG00000001", "退货或开票", "退货单、进项发票"},
        {receipt_type, "CG00000002", "退货或开票", "退货单、进项发票"},
        {return_type, "CB00000001", "开票", "进项发票"},
    };
    // Taken after the order was released, since that writes too. From here to the comparison after
    // the loops each attempt is refused, so nothing in the books may differ.
    const std::string before = everything();
    for (const auto& source : sources) {
        for (const auto& [button, action] :
             {std::pair{"cb_red", "取消审核"}, std::pair{"cb_delete", "删除"}}) {
            SCOPED_TRACE(concat(source.id, " ", button));
            // Before the question: what may not be done is not asked about.
            const Clerk clerk = view(source.type, source.id);
            // The only text told is the refusal. Had the question been raised, it would stand
            // first in the list, although an answer to it was supplied.
            EXPECT_EQ(press(clerk, button, Answer::yes),
                      Texts{concat("该", source.type.noun, "已有", source.counted, "，不能", action,
                                   "！请先取消审核相关的", source.first, "。")});
            clerk.press("cb_exit");
        }
    }
    EXPECT_EQ(everything(), before);

    // Once what counts on them is taken back, in the same order, they are.
    EXPECT_EQ(take_back(invoice_type, invoice), Texts{"取消审核成功！"});
    // The order matters: the return CB00000001 counts on CG00000002 and has to go before it. The
    // purchase order comes last, once neither receipt counts on it any more.
    for (const std::string id : {"CB00000001", "CG00000002", "CG00000001"}) {
        const DocumentType& type = id.starts_with("CB") ? return_type : receipt_type;
        EXPECT_EQ(take_back(type, id), Texts{"取消审核成功！"}) << id;
    }
    EXPECT_EQ(take_back(order_type, "CD00000001", "cb_delete"), Texts{"保存成功!"});
}

// The invoiced quantities cancel out, as -3 and 3 do, so the sums kept on the source's lines are
// back at zero. A check that looked only at those sums would let the source go while audited
// invoices still name it.
TEST_F(Counts, ASourceIsKeptWhileAnAuditedDocumentNamesItThoughItsFiguresAddUpToNothing) {
    const struct {
        std::string_view name;
        const DocumentType& type;
        std::string_view picker;
        std::vector<std::string_view> invoiced;  // the quantity of each invoice, audited in turn
    } roads[] = {
        {"a receipt under a credit and its invoice", receipt_type, "cb_order", {"-3", "3"}},
        {"a receipt under a line of nothing", receipt_type, "cb_order", {"0"}},
        {"a return under an invoice and its credit", return_type, "cb_bimport", {"1", "-1"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const std::string receipt = audit(receipt_type, {{"P1", "3", "10"}});
        // The row holds a reference to the type, so comparing addresses tells which road this is.
        // A return needs goods to send back, so the receipt is audited first in either case, and
        // for the third road the return becomes the source.
        const std::string source =
            &road.type == &receipt_type ? receipt : audit(return_type, {{"P1", "3", "10"}});
        for (const std::string_view qty : road.invoiced) {
            const Clerk invoice = enter(invoice_type);
            // The invoice number is made of the source and the quantity, so the two invoices of
            // one source get different numbers, ending in "/-3" and "/3" for instance.
            invoice.type(col::invoice_id, concat(source, "/", qty));
            EXPECT_EQ(invoice.pick(road.picker, {source}), Outcome::done);
            invoice.type(1, col::qty, std::string{qty});
            finish(invoice);
        }
        // Makes sure of the situation under test: both sums on the source are zero before it is
        // tried to take it back.
        EXPECT_EQ(books(concat("SELECT invoice_qty, invoice_amt FROM ", road.type.line_table, " WHERE ",
                               road.type.id_column, " = ?"),
                        {source}),
                  "0|0");

        const std::string before = everything();
        for (const auto& [button, action] :
             {std::pair{"cb_red", "取消审核"}, std::pair{"cb_delete", "删除"}}) {
            const Clerk clerk = view(road.type, source);
            EXPECT_EQ(press(clerk, button, Answer::yes),
                      Texts{concat("该", road.type.noun, "已有", road.type.counted.what, "，不能", action,
                                   "！请先取消审核相关的", road.type.counted.by, "。")})
                << button;
            clerk.press("cb_exit");
        }
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(Counts, ADocumentReversedInRedKeepsItsSourcesSinceWhatItCountedStaysOnThem) {
    audited(invoice_type);  // on CG00000001 and CB00000001, and nothing else counts on them
    const std::pair<const DocumentType&, std::string> sources[] = {{receipt_type, "CG00000001"},
                                                                   {return_type, "CB00000001"}};
    for (const std::string_view red : invoice_type.red_reversed) {
        change({concat("UPDATE Tcinvoice SET stat_flag = '", red, "'")});  // by another module
        // Taken anew for each flag, because the update just above changes the books itself. Only
        // what the attempts below do may be compared.
        const std::string before = everything();
        for (const auto& [type, id] : sources) {
            for (const auto& [button, action] :
                 {std::pair{"cb_red", "取消审核"}, std::pair{"cb_delete", "删除"}}) {
                SCOPED_TRACE(concat(red, " ", id, " ", button));
                const Clerk clerk = view(type, id);
                EXPECT_EQ(press(clerk, button, Answer::yes),
                          Texts{concat("该", type.noun, "已有", type.counted.what, "，不能", action,
                                       "！请先取消审核相关的", type.counted.by, "。")});
                clerk.press("cb_exit");
            }
        }
        EXPECT_EQ(everything(), before);
    }
    change({"UPDATE Tcinvoice SET stat_flag = '1'"});  // so that the books recount
}

// When the question appears, the return is still a draft and nothing speaks against taking the
// receipt back. The return is audited before the answer takes effect, so the check has to be made
// again after the question.
TEST_F(Counts, ASourceIsKeptWhenALaterDocumentCountsOnItWhileTheQuestionIsUp) {
    for (const auto& [button, action] : {std::pair{"cb_red", "取消审核"}, std::pair{"cb_delete", "删除"}}) {
        SCOPED_TRACE(button);
        Seat other = another_seat();
        const Clerk back = draft(other, return_type);
        // The draft says which receipt it draws on, so the test takes back just the one that the
        // other seat is about to count on.
        const std::string receipt = back.lines().row(1).text(col::import_id);
        bool audited_meanwhile = false;
        screen.while_waiting = [&] {
            // The hook may run more than once while the question is up. The exchange lets only its
            // first run audit the return.
            if (!std::exchange(audited_meanwhile, true)) {
                EXPECT_EQ(other.press(back, "cb_check"), saved);
            }
        };
        EXPECT_EQ(
            take_back(receipt_type, receipt, button),
            Texts{concat("该采购单已有退货或开票，不能", action, "！请先取消审核相关的退货单、进项发票。")});
        // The receipt is still audited and carries the returned quantities 2 and 3 on its lines,
        // so the posting of the other seat stands whole.
        EXPECT_EQ(books("SELECT stat_flag, back_qty FROM Timport JOIN Timport_product USING (import_id)"
                        " WHERE import_id = ? ORDER BY product_id",
                        {receipt}),
                  "1|2; 1|3");
        // The hook refers to variables of this round, so it has to go before they do.
        screen.while_waiting = {};
        close_windows(other);
    }
}

// The draft is made first, and its source is changed at another seat before the draft is audited.
// A source that was unaudited must stop the posting, while an order completed by force is still
// audited and lets its receipt through.
TEST_F(Counts, APostingCountsOnlyOnAuditedSources) {
    const struct {
        std::string_view name;
        const DocumentType& type;
        int line;  // whose source another workstation takes back or completes meanwhile
        std::string_view button;
        std::string_view failure;  // of the count; none where the posting goes through
    } roads[] = {
        {"a receipt from an order unaudited", receipt_type, 1, "cb_red", "更新采购订单失败！"},
        {"a receipt from an order completed by force", receipt_type, 1, "cb_break", ""},
        {"a return from a receipt unaudited", return_type, 1, "cb_red", "更新采购单退货数量失败！"},
        {"an invoice from a receipt unaudited", invoice_type, 1, "cb_red", "更新采购单开票数量、金额失败！"},
        {"an invoice from a return unaudited", invoice_type, 3, "cb_red", "更新采购单开票数量、金额失败！"},
    };
    change({"UPDATE Tsetting SET allow_nill = 'y'"});  // so that a return gets as far as its count
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        Seat other = another_seat();
        const Clerk clerk = draft(*this, road.type);
        const std::string source = clerk.lines().row(road.line).text(road.type.source_column);
        const DocumentType& source_type = source.starts_with("CD")   ? order_type
                                          : source.starts_with("CG") ? receipt_type
                                                                     : return_type;
        other.press(other.view(source_type, source), road.button, Answer::yes);
        close_windows(other);

        const std::string before = everything();
        const std::string line = std::to_string(road.line);
        if (road.failure.empty()) {
            EXPECT_EQ(press(clerk, "cb_check"), saved);
        } else {
            // Two messages: which line has the unaudited source, then which count failed. The
            // cursor has to end on that same line, and the unchanged books show that nothing of
            // the posting was kept.
            EXPECT_EQ(press(clerk, "cb_check"),
                      (Texts{concat("第", line, "行的源单据未审核，不能审核！"), std::string{road.failure}}));
            EXPECT_EQ(cursor(clerk), concat("dw_detail ", line, " product_id"));
            EXPECT_EQ(everything(), before);
        }
        // Closed so that the next road begins with windows of its own and not with this draft.
        close_windows(*this);
    }
}

}  // namespace
}  // namespace buydesk::test
