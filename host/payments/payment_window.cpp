/*
 * Shows one payable with its payments and records or deletes a payment on it. `open` finds the
 * payable and stores its account id and whether it is a refund, which the later steps rely on.
 * `record` and `erase` both pass their change to `settle`, which runs it in a unit of work
 * together with the log entry and then reads the grids again. The entry form holds one row that
 * never comes from the database; `start_entry` renews it.
 */
#include "host/payments/payment_window.h"

#include "framework/names.h"
#include "framework/work.h"
#include "host/columns.h"
#include "runtime/runtime.h"

namespace buydesk {
namespace {

using enum ColumnType;

constexpr std::string_view module = "pay";
constexpr std::string_view paydate = "paydate";
constexpr std::string_view pay_amt = "pay_amt";
constexpr std::string_view open_amt = "open_amt";

// The query yields NULL for `open_amt`, and `retrieve` works the figure out after each read.
DataObject payable_form() {
    return {.name = "d_pay_account",
            .style = DataObject::Style::form,
            .columns = {shown("orgbill_id", "单据号", text, 12), shown(col::name, "供应商", text, 24),
                        shown("account_date", "单据日期", date, 11), shown(col::amt, "应付金额", amount, 14),
                        shown(pay_amt, "已付金额", amount, 14), shown(col::rebate_amt, "已折让", amount, 14),
                        derived(shown(open_amt, "未结金额", amount, 14), "NULL")},
            .from = "Tpay_account LEFT JOIN Tvendor USING (vendor_id)",
            .where = "account_id = ?"};
}

DataObject entry_form() {
    return {.name = "d_pay_entry",
            .style = DataObject::Style::form,
            .columns = {editable(shown(pay_amt, "本次付款", amount, 14)),
                        editable(shown(col::rebate_amt, "本次折让", amount, 14)),
                        editable(shown(paydate, "付款日期", date, 11)),
                        editable(shown(col::remark, "备注", text, 24))}};
}

}  // namespace

PaymentWindow::PaymentWindow(Runtime& runtime, Host& host)
    : Window(runtime, win::w_pay_delete),
      host_(host),
      dw_account_(add<Grid>("dw_account", payable_form())),
      dw_payments_(add<Grid>("dw_payments", object::d_import_pay)),
      dw_entry_(add<Grid>("dw_entry", entry_form())) {
    title = "付款";
    size = {980, 480};
    // The list changes only through `record` and `erase`, which keep the totals of the payable in
    // step with it.
    dw_payments_.read_only = true;
}

void PaymentWindow::open(const st_parms& parms) {
    require_right(host_, module, right::input);
    document_id_ = parms.stringparm;
    const auto payable = sqlca().select_one(
        "SELECT account_id, amt FROM Tpay_account WHERE orgbill_id = ? AND orgbill_type = ?",
        {document_id_, parms.stringarr[0]});
    if (!payable) throw Refusal(payable_is_gone);
    account_id_ = payable->text(0);
    // The sign of the payable decides how typed amounts are read from here on. A null amount
    // counts as 0 and so is no refund.
    is_refund_ = payable->number(1).value_or(0).is_negative();
    retrieve();
    start_entry();

    default_button =
        &add_button("cb_save", {"保存(&S)", "记录本次付款和折让", "Save!"}, [this] { record(); });
    layout = {
        {.left = {&dw_account_}},
        {.left = {&dw_payments_}, .stretch = 1},
        {.left = {&dw_entry_}},
        {.left = {&add<Label>("st_hint", is_refund_ ? "供应商退回的款项记为负数，输入时可不带负号。" : "")},
         .right = {default_button,
                   &add_button("cb_delete", {"删除(&D)", "删除当前的付款记录", "Custom080!"},
                               [this] { erase(); }),
                   &add_exit_button()}},
    };
    set_focus(dw_entry_);
}

// Only the amounts count as unsaved input; a changed date or remark alone is dropped without a
// question. After a yes, a refusal from `record` leaves this method just as the one for cancel
// does.
void PaymentWindow::closequery() {
    const Row entry = dw_entry_.row(1);
    if (entry.value(pay_amt).is_null() && entry.value(col::rebate_amt).is_null()) return;
    const Answer answer = runtime().ask("保存本次付款？", Answers::yes_no_cancel);
    if (answer == Answer::cancel) throw Refusal{};
    if (answer == Answer::yes) record();
}

// Fills in the open amount by hand: 1000 due, 600 paid and 50 let off leave 350. If the payable is
// gone, the list of payments is emptied too, so nothing stays there to be deleted.
void PaymentWindow::retrieve() {
    dw_account_.retrieve({account_id_});
    const auto payable = dw_account_.current();
    if (!payable) return dw_payments_.clear();
    const auto amount_in = [&](std::string_view column) { return payable->number(column).value_or(0); };
    payable->set(open_amt, amount_in(col::amt) - amount_in(pay_amt) - amount_in(col::rebate_amt));
    dw_payments_.retrieve({document_id_});
}

void PaymentWindow::start_entry() {
    dw_entry_.clear();
    dw_entry_.append().set(paydate, host_.gd_get_today().date());
}

// Empty amounts count as 0, and one of the two may be 0, but not both. For a refund the sign typed
// is ignored: 50 and -50 both give -50, the sign that `Settlement` asks for. Otherwise a negative
// amount is refused.
Settlement PaymentWindow::typed_amounts() {
    const auto amount_in = [this](std::string_view column) {
        const Decimal typed = dw_entry_.row(1).number(column).value_or(0);
        if (is_refund_) return -abs(typed);
        if (typed.is_negative()) throw Refusal("金额不能为负数！", {&dw_entry_, 0, column});
        return typed;
    };
    const Settlement amounts{amount_in(pay_amt), amount_in(col::rebate_amt)};
    if (amounts.paid.is_zero() && amounts.discount.is_zero())
        throw Refusal("请输入付款或折让金额！", {&dw_entry_, 0, pay_amt});
    return amounts;
}

void PaymentWindow::record() {
    require_right(host_, module, right::input);
    const Row entry = dw_entry_.row(1);
    const auto day = entry.time(paydate);
    if (!day) throw Refusal("付款日期不能为空！", {&dw_entry_, 0, paydate});
    // The input is checked while the payment is built, before `settle` opens a unit of work, so a
    // typing mistake neither touches the books nor makes the grids read again.
    const Payment payment{*day, typed_amounts(), host_.gs_username(), entry.value(col::remark)};

    try {
        settle("新增", [&] {
            record_payment(sqlca(), account_id_, payment);
            return payment.amounts;
        });
    } catch (const DatabaseError& error) {
        // It may be in the books, so one more press must not record it again.
        if (error.kind() == DatabaseError::Kind::outcome_unknown) start_entry();
        // After any other failure the typed entry stays in the form and can be saved again.
        throw;
    }
    // The fresh row has no amounts, so `closequery` does not ask about a payment that is already
    // saved.
    start_entry();
    runtime().tell("保存成功!");
}

void PaymentWindow::erase() {
    require_right(host_, module, right::input);
    const auto current = dw_payments_.current();
    if (!current) throw Refusal("没有可删除的付款记录！");
    // The key is copied before the question, so what is deleted does not depend on which row is
    // current once it is answered.
    const Value payment_id = current->value("payment_id");
    runtime().confirm(concat("删除第", std::to_string(current->position()), "行付款记录？"));
    settle("删除", [&] { return delete_payment(sqlca(), account_id_, payment_id); });
}

// `change` runs inside the unit of work and returns the signed amounts for the log. A refusal ends
// the unit of work before the handler runs, so `retrieve` then shows what others have changed
// meanwhile. A database error passes by without a new read.
void PaymentWindow::settle(std::string_view log_word, const std::function<Settlement()>& change) {
    try {
        UnitOfWork work{sqlca()};
        const auto [paid, discount] = change();
        // The log's amount holds only what was paid, so a discount goes into the remark: 900 paid
        // with 100 let off logs 900 and a remark that names the 100.
        const std::string remark = discount.is_zero() ? "" : concat("折让 ", discount.to_string());
        commit_logged(
            work, host_,
            {.module = module, .action = log_word, .id = document_id_, .amount = paid, .remark = remark});
    } catch (const Refusal&) {
        retrieve();
        throw;
    }
    runtime().reread([this] { retrieve(); });
}

}  // namespace buydesk
