/*
 * Posts new documents either by pressing the window's button or by running the matching floor, and
 * checks the books in the same way for both. An Action ties a button to its floor and to the
 * traces it must leave, and post measures the job before comparing stock, payable, log and stored
 * lines with the clerk's grid. Returns and invoices first audit a receipt of their own and take it
 * over, and are then also checked against that receipt's counters. Making the document and
 * checking it stay outside the returned cost.
 */
#include "bench/postings.h"

#include "bench/company.h"
#include "bench/posting_floors.h"
#include "framework/names.h"

namespace buydesk::bench {
namespace {

/// An action on a document, and what it has to leave in the books whichever side does it.
struct Action {
    const DocumentType& type;
    std::string_view button;
    // Builds the statements without running them; it gets the same clerk whose button would be
    // pressed.
    Floor (*floor)(Site&, const Clerk&);
    std::string_view status;
    // Has to equal the word that the floor passes to commit, because post looks for exactly one
    // log row with it.
    std::string_view log_word;
    /// How many times the document's quantity is added to the stock, and its amount is owed.
    int stock_sign;
    int payable_sign;
};

constexpr Action receipt_audit{receipt_type, "cb_check", receipt_audit_floor, status::audited, "审核",
                               +1,           +1};
// The payable's sign is 0 because its row is deleted, and figure returns 0 when no row is found.
constexpr Action receipt_unaudit{receipt_type, "cb_red", receipt_unaudit_floor, status::entered, "取消审核",
                                 -1,           0};
constexpr Action return_audit{return_type, "cb_check", return_audit_floor, status::audited, "审核", -1, -1};
// An invoice neither moves stock nor opens a payable, so both signs are 0 and the checks expect no
// change.
constexpr Action invoice_audit{invoice_type, "cb_check", invoice_audit_floor, status::audited, "审核", 0, 0};

Decimal stock_of_products(Site& site, Grid& lines) {
    Decimal stock;
    // The sum covers every depot and batch of a product, so a product on two lines would be
    // counted twice; the lines here hold different products.
    for (const Row line : lines.rows())
        stock += site.figure("SELECT sum(qty) FROM Tbatch_stock WHERE product_id = ?",
                             {line.value(col::product_id)});
    return stock;
}

double post(Site& site, Side side, const Clerk& clerk, const Action& action) {
    Grid& lines = clerk.lines();
    // Has to be read before the job, as the check below compares the difference with the
    // document's quantity. Going from 50 to 38 fits a return of 12, whose sign is -1.
    const Decimal stock_before = stock_of_products(site, lines);
    // Set anew for each posting, since close_windows leaves the answer at no.
    site.screen().answer = Answer::yes;
    const double cost = side == Side::ours ? site.measure([&] { clerk.press(action.button); })
                                           : site.measure(action.floor(site, clerk));

    const DocumentType& type = action.type;
    const std::string id = clerk.id();
    const std::string stored_lines =
        concat("SELECT count(*) FROM ", type.header_table, " JOIN ", type.line_table, " USING (",
               type.id_column, ") WHERE ", type.id_column, " = ? AND stat_flag = ?");
    // The join repeats the header for each line, so one count proves both the header's status and
    // the number of lines.
    site.verify(site.figure(stored_lines, {id, action.status}) == lines.row_count(),
                "the document is stored");
    site.verify(stock_of_products(site, lines) - stock_before == lines.total(col::qty) * action.stock_sign,
                "the stock follows the document");
    site.verify(site.figure("SELECT amt FROM Tpay_account WHERE orgbill_id = ?", {id}) ==
                    lines.total(col::amt) * action.payable_sign,
                "the payable follows the document");
    site.verify(site.figure("SELECT count(*) FROM Toperlog WHERE bill_id = ? AND action = ?",
                            {id, action.log_word}) == 1,
                "the action is logged");
    // After a floor the window still holds a document that it has not saved itself; closing drops
    // it.
    site.close_windows();
    return cost;
}

std::string any_vendor(Site& site) { return vendor_id(site.random_below(vendor_count)); }

/// A new document that has taken over all of a new receipt.
Clerk following_receipt(Site& site, const DocumentType& type, std::string_view picker_button, int lines) {
    const std::string vendor = any_vendor(site);
    const std::string receipt = site.finish(site.type_document(receipt_type, vendor, lines));
    Clerk clerk = site.start(type, vendor);
    clerk.pick(picker_button, {receipt});
    site.verify(clerk.lines().row_count() == lines, "the receipt is taken over");
    return clerk;
}

/// As `post`, for a document that has to complete its receipt's `counter` and `flag`.
double post_on_receipt(Site& site, Side side, const Clerk& clerk, const Action& action,
                       std::string_view counter, std::string_view flag) {
    // Receipt and quantity are taken now because post closes the clerk's window before it returns.
    const Value receipt = clerk.lines().row(1).value(col::import_id);
    const Decimal qty = clerk.lines().total(col::qty);
    const double cost = post(site, side, clerk, action);
    const std::string counted =
        concat("SELECT sum(", counter, ") FROM Timport JOIN Timport_product USING (import_id)",
               " WHERE import_id = ? AND ", flag, " = 'y'");
    site.verify(site.figure(counted, {receipt}) == qty, "the receipt is completed");
    return cost;
}

}  // namespace

double audit_receipt(Site& site, Side side, int lines) {
    return post(site, side, site.type_document(receipt_type, any_vendor(site), lines), receipt_audit);
}

double unaudit_receipt(Site& site, Side side, int lines) {
    const std::string id = site.finish(site.type_document(receipt_type, any_vendor(site), lines));
    return post(site, side, Clerk::viewing(site.workstation(), receipt_type, id), receipt_unaudit);
}

double audit_return(Site& site, Side side, int lines) {
    const Clerk clerk = following_receipt(site, return_type, "cb_import", lines);
    return post_on_receipt(site, side, clerk, return_audit, col::back_qty, col::bover_flag);
}

double audit_invoice(Site& site, Side side, int lines) {
    const Clerk clerk = following_receipt(site, invoice_type, "cb_order", lines);
    // The document's own id serves as the invoice number, so the header has a value for the floor
    // to copy to the receipt lines.
    site.verify(clerk.type(col::invoice_id, clerk.id()), "the invoice number is accepted");
    return post_on_receipt(site, side, clerk, invoice_audit, col::invoice_qty, col::iover_flag);
}

}  // namespace buydesk::bench
