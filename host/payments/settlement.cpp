/*
 * Keeps the running totals in Tpay_account equal to what its rows in Tpayment add up to. Both
 * public functions lock the payable first, then insert or delete the payment, and last write the
 * new totals. They open no unit of work themselves, so the caller's commit is what makes the two
 * tables change together.
 */
#include "host/payments/settlement.h"

#include "runtime/column.h"
#include "runtime/refusal.h"
#include "runtime/row_set.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

struct Payable {
    Decimal amt;
    Settlement settled;
};

/// A payable and each of its payments name what they settle alike.
Settlement settlement_of(Row row) {
    return {.paid = row.number("pay_amt").value_or(0), .discount = row.number("rebate_amt").value_or(0)};
}

/// The amounts in `names` of the rows of `table` that `where` finds.
DataObject amounts(std::string_view table, std::string where, std::initializer_list<std::string_view> names) {
    std::vector<Column> columns;
    for (const std::string_view name : names) columns.push_back({.name = name, .type = ColumnType::amount});
    return {.name = std::string{table},
            .columns = std::move(columns),
            .from = std::string{table},
            .where = std::move(where)};
}

// The row stays locked until the unit of work ends. Without the lock, two workstations could read
// the same totals, both pass the limit, and the later write would wipe out the earlier one.
Payable lock_payable(Transaction& sqlca, const std::string& account_id) {
    const Arguments key{account_id};
    RowSet found =
        RowSet::read_each(sqlca, amounts("Tpay_account", "account_id = ?", {"amt", "pay_amt", "rebate_amt"}),
                          {&key, 1}, RowLock::for_update);
    if (found.size() == 0) throw Refusal(payable_is_gone);
    const Row payable = found.row(1);
    return {.amt = payable.number("amt").value_or(0), .settled = settlement_of(payable)};
}

// Overwrites the totals instead of adding to them, so the values must come from a read made under
// the lock.
void write_settled(Transaction& sqlca, const std::string& account_id, const Settlement& settled) {
    sqlca.execute("UPDATE Tpay_account SET pay_amt = ?, rebate_amt = ? WHERE account_id = ?",
                  {settled.paid, settled.discount, account_id});
}

}  // namespace

void record_payment(Transaction& sqlca, const std::string& account_id, const Payment& payment) {
    const auto& [paid, discount] = payment.amounts;
    const auto [amt, before] = lock_payable(sqlca, account_id);
    const Decimal open = amt - before.paid - before.discount;
    const int sign = amt.is_negative() ? -1 : 1;
    // Multiplying by the sign lets one test serve both directions. For a refund of -100 with -30
    // settled, -70 is open: a payment of -80 compares 80 with 70 and is refused, while -70 passes.
    if ((paid + discount) * sign > open * sign) {
        throw Refusal(concat("付款与折让合计不能超过未结金额 ", grouped(open, 2), "！"));
    }
    sqlca.execute(
        "INSERT INTO Tpayment (account_id, paydate, pay_amt, rebate_amt, oper_person, remark)"
        " VALUES (?, ?, ?, ?, ?, ?)",
        {account_id, payment.date, paid, discount, payment.oper_person, payment.remark});
    write_settled(sqlca, account_id, {before.paid + paid, before.discount + discount});
}

Settlement delete_payment(Transaction& sqlca, const std::string& account_id, const Value& payment_id) {
    // The lock comes before the payment is read, so of two users who delete the same payment the
    // second waits, finds no row and is refused, and the amounts are not taken off twice.
    const Settlement before = lock_payable(sqlca, account_id).settled;
    const Arguments key{payment_id, account_id};
    // The condition on `account_id` keeps a payment of another payable from being deleted and
    // taken off this one's totals.
    RowSet found = RowSet::read_each(
        sqlca, amounts("Tpayment", "payment_id = ? AND account_id = ?", {"pay_amt", "rebate_amt"}),
        {&key, 1});
    if (found.size() == 0) throw Refusal("该付款记录已被其他用户删除！");
    const Settlement deleted = settlement_of(found.row(1));
    sqlca.execute("DELETE FROM Tpayment WHERE payment_id = ?", {payment_id});
    write_settled(sqlca, account_id, {before.paid - deleted.paid, before.discount - deleted.discount});
    return deleted;
}

}  // namespace buydesk
