#include "host/payments/settlement.h"

#include "runtime/column.h"
#include "runtime/refusal.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

struct Payable {
    Decimal amt;
    Settlement settled;
};

Payable lock_payable(Transaction& sqlca, const std::string& account_id) {
    const auto row = sqlca.select_one(
        "SELECT amt, pay_amt, rebate_amt FROM Tpay_account WHERE account_id = ? FOR UPDATE", {account_id});
    if (!row) throw Refusal(payable_is_gone);
    return {row->number(0).value_or(0), {row->number(1).value_or(0), row->number(2).value_or(0)}};
}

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
    const Settlement before = lock_payable(sqlca, account_id).settled;
    const auto row =
        sqlca.select_one("SELECT pay_amt, rebate_amt FROM Tpayment WHERE payment_id = ? AND account_id = ?",
                         {payment_id, account_id});
    if (!row) throw Refusal("该付款记录已被其他用户删除！");
    const Settlement deleted{row->number(0).value(), row->number(1).value()};
    sqlca.execute("DELETE FROM Tpayment WHERE payment_id = ?", {payment_id});
    write_settled(sqlca, account_id, {before.paid - deleted.paid, before.discount - deleted.discount});
    return deleted;
}

}  // namespace buydesk
