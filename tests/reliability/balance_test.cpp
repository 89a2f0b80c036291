// The other tests rest on the recount, so it must be seen to find each kind of damage.

#include "soak/balance.h"

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using Balance = Trade;

// Starts from a complete chain up to an audited invoice, so that orders, receipts, returns,
// invoices, payables and stock all have rows to damage.
TEST_F(Balance, EachKindOfDamageIsFound) {
    audited(invoice_type);
    // Used for two cases, because this one row must give two findings: the payable's own pay_amt
    // no longer matches its payments, and 99 is more than is owed.
    const std::string_view paid =
        "INSERT INTO Tpayment (account_id, paydate, pay_amt, rebate_amt)"
        " VALUES ('PA00000001', '2026-03-01', 99, 0)";
    // A finding is given only up to the prefix of the document number, which is enough to tell the
    // table concerned.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"UPDATE Tiorder SET amt = 27.31", "amt of CD"},
        {"DELETE FROM Tcinvoice_product", "existence of CF"},
        {"DELETE FROM Tpay_account WHERE orgbill_type = '2'", "number of payables of CB"},
        {"UPDATE Timport SET stat_flag = '0'", "number of payables of CG"},
        {"UPDATE Tpay_account SET amt = 27.3", "payable of CB"},
        {"UPDATE Tpay_account SET rebate_amt = 1", "rebate_amt of PA"},
        {paid, "pay_amt of PA"},
        {paid, "is overpaid"},
        {"DELETE FROM Tbatch_stock WHERE product_id = 'B1'", "stock of D1 B1"},
        {"UPDATE Tbatch_stock SET qty = -1", "is negative"},
        {"UPDATE Tiorder_product SET iqty = 6", "iqty of CD"},
        {"UPDATE Tiorder SET stat_flag = '1'", "completion of CD"},
        {"UPDATE Timport_product SET back_qty = 0", "back_qty of CG"},
        {"UPDATE Timport SET bover_flag = 'y'", "completion of CG"},
        {"UPDATE Timport_product SET invoice_qty = 0", "invoice_qty of CG"},
        {"UPDATE Tbimport_product SET invoice_amt = 0", "invoice_amt of CB"},
        {"UPDATE Timport_product SET invoice_id = invoice_id || invoice_id", "invoice_id of CG"},
        {"UPDATE Tbimport SET iover_flag = 'n'", "completion of CB"},
        // Sources must be audited and there, even where the counts on them happen to agree.
        {"UPDATE Tiorder SET stat_flag = '0'", "source of CG"},
        {"UPDATE Timport SET stat_flag = '0' WHERE import_id IN (SELECT import_id FROM Tcinvoice_product)",
         "source of CF"},
        {"UPDATE Tbimport_product SET import_id = 'CG'", "source of CB"},
        {"UPDATE Tbimport_product SET batchno = 'X'", "source of CF"},
    };
    for (const auto& [damage, finding] : cases) {
        // Nothing commits this unit of work, so its end takes the damage back and the next case
        // starts from balanced books.
        const UnitOfWork rolled_back{workstation.sqlca()};
        workstation.sqlca().execute(damage);
        // One statement may upset several counts at once, so the expected finding need only be
        // among those reported.
        EXPECT_THAT(imbalances(workstation.sqlca()), Contains(testing::HasSubstr(std::string{finding})))
            << damage;
    }
}

}  // namespace
}  // namespace buydesk::test
