/*
 * Builds the postings that write a document's payable and remove it again. Both find it by
 * document id and kind code, so the code must be the same in each.
 */
#include "receipts/payables.h"

namespace buydesk {

// The sign turns the amount: 100 with a sign of -1 is owed as -100. An empty amount is written as
// 0.
Posting of_update_pay(Document& document, const PayableKind& kind) {
    const auto insert = [&document, kind] {
        const Row header = document.header();
        document.sqlca().execute(
            "INSERT INTO Tpay_account VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, '')",
            {document.host.get_table_id("PA"), header.value(document.type.date_column), document.vendor_id(),
             header.number(col::amt).value_or(0) * kind.sign, kind.code, document.id(),
             header.value(col::duty_person), header.value(col::oper_person), document.host.gd_get_today()});
    };
    return {insert, "更新应付帐款失败！", Posting::SqlErrors::logged};
}

Posting of_delete_pay(Document& document, const PayableKind& kind) {
    const auto remove = [&document, kind] {
        // Locks the row, so that no payment can be entered on it between the check below and the
        // delete.
        const auto payable = document.sqlca().select_one(
            "SELECT account_id, pay_amt, rebate_amt FROM Tpay_account"
            " WHERE orgbill_id = ? AND orgbill_type = ? FOR UPDATE",
            {document.id(), kind.code});
        if (!payable) throw Refusal{};
        if (payable->number(1).value_or(0) != 0 || payable->number(2).value_or(0) != 0) {
            throw Refusal(kind.settled_refusal);
        }
        document.sqlca().execute("DELETE FROM Tpay_account WHERE account_id = ?", {payable->text(0)});
    };
    return {remove, "删除应付帐款失败！", Posting::SqlErrors::logged};
}

}  // namespace buydesk
