/*
 * Recomputes stored totals, stock, payables, counters and completion flags from the underlying
 * document lines and payments, and returns a sentence for each mismatch. `imbalances` makes sure
 * that a unit of work is open and runs `Recount` once. Its checks turn queries into `Figures` or
 * sets of keys. Stored and recomputed figures meet in `compare` or `counted`, flags in
 * `check_flags`, and sources in `check_stands_on`. Findings collect in `findings_` in the order of
 * the checks.
 */
#include "soak/balance.h"

#include <algorithm>
#include <map>
#include <set>

#include "framework/document_type.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

/// Sums by key. A key that is not there stands at 0.
using Figures = std::map<std::string, Decimal>;

/// The FROM clause for a type's lines `l` with their headers `h`.
std::string lines_of(const DocumentType& type) {
    return concat(" FROM ", type.line_table, " l JOIN ", type.header_table, " h ON h.", type.id_column,
                  " = l.", type.id_column);
}

// Ends in a WHERE clause, so a further condition would have to follow with AND.
std::string audited_lines_of(const DocumentType& type) {
    return concat(lines_of(type), " WHERE h.stat_flag = '1'");
}

/// Keys are fields with a blank after each.
std::string key_in(const Record& row, std::size_t fields) {
    // "A1" and "P7" become "A1 P7 ". Because of the last blank, messages add "is" straight after a
    // key.
    std::string key;
    for (std::size_t field = 0; field < fields; ++field) key += concat(row.text(field), " ");
    return key;
}

// A null counts as 0.
Decimal figure_in(const Record& row, std::size_t field) { return row.number(field).value_or(0); }

Decimal at(const Figures& figures, const std::string& key) {
    const auto found = figures.find(key);
    return found == figures.end() ? 0 : found->second;
}

// Works on its own copy of `figures`. A key found only in `more` is added, so with sign -1 a
// figure of 3 there yields -3.
Figures plus(Figures figures, const Figures& more, int sign = +1) {
    for (const auto& [key, figure] : more) figures[key] += figure * sign;
    return figures;
}

/// Invoice numbers are stored run together, in no fixed order.
bool is_made_of(std::string_view stored, const std::vector<std::string>& numbers) {
    // The first test makes sure that no character is missing or left over, the second that each
    // number appears in one piece. For "A1" and "A2", "A2A1" passes, while "1A2A" has the right
    // characters but fails. Without numbers, only an empty text passes.
    return std::ranges::is_permutation(stored, join(numbers, "")) &&
           std::ranges::all_of(numbers, [&](const auto& each) { return stored.find(each) != stored.npos; });
}

class Recount {
public:
    explicit Recount(Transaction& sqlca) : sqlca_(sqlca) {}

    // Moves the list out, so it can be called only on a `Recount` that is being given up.
    std::vector<std::string> findings() && {
        for (const DocumentType* type : document_types) check_totals(*type);
        check_payables();
        check_payments();
        check_stock();
        check_arrivals();
        check_returned();
        check_invoiced(receipt_type);
        check_invoiced(return_type);
        check_sources();
        return std::move(findings_);
    }

private:
    void check_totals(const DocumentType& type) {
        const std::string_view id = type.id_column;
        compare("amt", sums("SELECT ", id, ", amt FROM ", type.header_table),
                sums("SELECT ", id, ", numeric_mul(qty, price) FROM ", type.line_table));
        // Each side gives 1 per document, so a header without lines shows as 1 against 0, and
        // lines without a header as 0 against 1.
        compare("existence", sums("SELECT ", id, ", 1 FROM ", type.header_table),
                sums("SELECT DISTINCT ", id, ", 1 FROM ", type.line_table));
    }

    void check_payables() {
        // The type is part of the key, so a receipt and a return with the same id stay apart. A
        // document entered twice shows as 2 against 1.
        compare("number of payables", sums("SELECT orgbill_id, orgbill_type, 1 FROM Tpay_account"),
                plus(sums("SELECT import_id, '1', 1 FROM Timport WHERE stat_flag = '1'"),
                     sums("SELECT bimport_id, '2', 1 FROM Tbimport WHERE stat_flag = '1'")));
        const auto owed = [this](const DocumentType& type) {
            return sums("SELECT h.", type.id_column, ", h.vendor_id, numeric_mul(qty, price)",
                        audited_lines_of(type));
        };
        // Returns are owed in negative: 5 pieces at 2 make -10. With the vendor in the key, a
        // payable under the wrong vendor shows up as two differences.
        compare("payable", sums("SELECT orgbill_id, vendor_id, amt FROM Tpay_account"),
                plus(owed(receipt_type), owed(return_type), -1));
    }

    void check_payments() {
        Figures settled;
        for (const std::string_view column : {"pay_amt", "rebate_amt"}) {
            const Figures paid = sums("SELECT account_id, ", column, " FROM Tpayment");
            compare(column, sums("SELECT account_id, ", column, " FROM Tpay_account"), paid);
            // Money paid and rebates settle an account together: 80 and 20 settle 100.
            settled = plus(std::move(settled), paid);
        }
        for (const auto& [account, owed] : sums("SELECT account_id, amt FROM Tpay_account")) {
            // Sizes are compared because the payable of a return is negative: -60 settled against
            // -50 owed is overpaid.
            if (abs(at(settled, account)) > abs(owed)) findings_.push_back(account + "is overpaid");
        }
    }

    void check_stock() {
        const auto moved = [this](const DocumentType& type) {
            return sums("SELECT depot_id, product_id, batchno, qty", audited_lines_of(type));
        };
        const Figures stock = sums("SELECT depot_id, product_id, batchno, qty FROM Tbatch_stock");
        // Stock is what audited receipts brought in less what audited returns took out, per depot,
        // product and batch.
        compare("stock", stock, plus(moved(receipt_type), moved(return_type), -1));

        // Where the setting allows negative stock, only the comparison above applies.
        if (sqlca_.select_one("SELECT 1 FROM Tsetting WHERE allow_nill = 'y'")) return;
        for (const auto& [lot, qty] : stock) {
            if (qty.is_negative()) findings_.push_back(concat("stock of ", lot, "is negative"));
        }
    }

    void check_arrivals() {
        const Figures arrived = sums("SELECT iorder_id, product_id, qty", audited_lines_of(receipt_type));
        std::set<std::string> open;
        for (const Record& line :
             sqlca_.select("SELECT iorder_id, product_id, qty, iqty FROM Tiorder_product")) {
            // Uses the recomputed arrivals, not the stored `iqty`, so a wrong counter does not
            // also distort the expected status. With 10 ordered and 6 arrived, the order is open.
            if (counted("iqty", key_in(line, 2), figure_in(line, 3), arrived) < figure_in(line, 2))
                open.insert(line.text(0));
        }
        // An order that no receipt refers to may have been completed by force, and one being corrected gets
        // its status from its own audit.
        check_flags(
            "SELECT iorder_id, stat_flag FROM Tiorder WHERE stat_flag <> '0' AND iorder_id IN (SELECT "
            "iorder_id FROM Timport_product)",
            open, "1", "2");
    }

    void check_returned() {
        const Figures returned =
            sums("SELECT import_id, product_id, batchno, qty", audited_lines_of(return_type));
        std::set<std::string> open;
        for (const Record& line :
             sqlca_.select("SELECT import_id, product_id, batchno, qty, back_qty FROM Timport_product")) {
            // One line not fully returned keeps the whole receipt at "n".
            if (counted("back_qty", key_in(line, 3), figure_in(line, 4), returned) < figure_in(line, 3))
                open.insert(line.text(0));
        }
        check_flags("SELECT import_id, bover_flag FROM Timport", open, "n", "y");
    }

    // Serves receipts and returns alike. Pass the type object itself, since a return is recognized
    // by its address.
    void check_invoiced(const DocumentType& source) {
        const auto of_invoices = [](std::string_view figure) {
            return concat("SELECT import_id, product_id, batchno, ", figure, audited_lines_of(invoice_type));
        };
        // Rebate quantities count towards what is invoiced, as rebate amounts do below.
        const Figures quantities = plus(sums(of_invoices("qty")), sums(of_invoices("rebate_qty")));
        const Figures amounts =
            plus(sums(of_invoices("numeric_mul(qty, price)")), sums(of_invoices("rebate_amt")));
        std::map<std::string, std::vector<std::string>> numbers;
        // An invoice with two lines for the same key is listed twice, so its number is expected
        // twice.
        for (const Record& line : sqlca_.select(of_invoices("invoice_id")))
            numbers[key_in(line, 3)].push_back(line.text(3));

        // A return is invoiced in negative figures.
        const auto size_of = [&](Decimal figure) { return &source == &return_type ? abs(figure) : figure; };
        std::set<std::string> open;
        for (const Record& line : sqlca_.select(
                 concat("SELECT ", source.id_column, ", product_id, batchno, qty, numeric_mul(qty, price),",
                        " invoice_qty, invoice_amt, invoice_id FROM ", source.line_table))) {
            const std::string key = key_in(line, 3);
            const Decimal qty = counted("invoice_qty", key, figure_in(line, 5), quantities);
            const Decimal amount = counted("invoice_amt", key, figure_in(line, 6), amounts);
            // Quantity and amount must both be covered. A return of 5 invoiced as -5 compares 5
            // with 5 and is complete on quantity.
            if (size_of(qty) < figure_in(line, 3) || size_of(amount) < figure_in(line, 4))
                open.insert(line.text(0));
            // For a line that was never invoiced, the lookup gives an empty list, so the stored
            // text must be empty too.
            if (!is_made_of(line.text(7), numbers[key]))
                differs("invoice_id", key, line.text(7), join(numbers[key], ""));
        }
        check_flags(concat("SELECT ", source.id_column, ", iover_flag FROM ", source.header_table), open, "n",
                    "y");
    }

    /// An audited line taken from another document must stand on a line of an audited one, whatever it
    /// counts there: lines that count nothing, or cancel out, hold their source all the same.
    void check_sources() {
        // Any status but '0' will do here, so completed orders count as sources as well.
        const std::set<std::string> orders =
            keys("SELECT l.iorder_id, l.product_id", lines_of(order_type), " WHERE h.stat_flag <> '0'");
        std::set<std::string> receipts =
            keys("SELECT l.import_id, l.product_id, l.batchno", audited_lines_of(receipt_type));
        check_stands_on(receipt_type, "", orders);
        check_stands_on(return_type, ", l.batchno", receipts);
        // Merged only after returns were checked, as a return must stand on a receipt, while an
        // invoice may stand on either.
        receipts.merge(keys("SELECT l.bimport_id, l.product_id, l.batchno", audited_lines_of(return_type)));
        check_stands_on(invoice_type, ", l.batchno", receipts);
    }

    void check_stands_on(const DocumentType& type, std::string_view batch,
                         const std::set<std::string>& sources) {
        for (const Record& line :
             sqlca_.select(concat("SELECT l.", type.id_column, ", l.", type.source_column, ", l.product_id",
                                  batch, audited_lines_of(type)))) {
            const std::string key = key_in(line, line.size());
            // Cutting off the document's own id leaves a key in the form that `keys` builds: "R1
            // O5 P7 " becomes "O5 P7 ". A line that names no source is passed over.
            if (!line.text(1).empty() && !sources.contains(key.substr(key.find(' ') + 1)))
                findings_.push_back(concat("source of ", key, "is not an audited line"));
        }
    }

    /// `sql` gives the id and the completion flag of some documents.
    void check_flags(std::string_view sql, const std::set<std::string>& open, std::string_view when_open,
                     std::string_view when_complete) {
        for (const Record& header : sqlca_.select(sql)) {
            // `open` holds bare ids, without the blank that ends a key.
            const std::string_view due = open.contains(header.text(0)) ? when_open : when_complete;
            if (header.text(1) != due) differs("completion", key_in(header, 1), header.text(1), due);
        }
    }

    /// Adds up a query's last field by all the others.
    Figures sums(const auto&... sql) {
        // Rows (A, P, 3) and (A, P, 4) give 7 under "A P ". A query whose last field is the
        // constant 1 counts its rows.
        Figures figures;
        for (const Record& row : sqlca_.select(concat(sql...)))
            figures[key_in(row, row.size() - 1)] += figure_in(row, row.size() - 1);
        return figures;
    }

    /// The rows of a query, each as a key.
    std::set<std::string> keys(const auto&... sql) {
        std::set<std::string> found;
        for (const Record& row : sqlca_.select(concat(sql...))) found.insert(key_in(row, row.size()));
        return found;
    }

    /// Checks one stored figure, and returns what it ought to be.
    Decimal counted(std::string_view what, const std::string& key, Decimal stored, const Figures& due) {
        const Decimal figure = at(due, key);
        // Callers go on with the recomputed figure, whether or not the stored one agrees.
        if (stored != figure) differs(what, key, stored.to_string(), figure.to_string());
        return figure;
    }

    void compare(std::string_view what, Figures stored, const Figures& due) {
        // Adds the keys that only `due` has, leaving others untouched, so that a figure missing
        // from the stored side is compared as 0 rather than overlooked.
        for (const auto& [key, figure] : due) stored.try_emplace(key);
        for (const auto& [key, figure] : stored) counted(what, key, figure, due);
    }

    void differs(std::string_view what, std::string_view key, std::string_view stored, std::string_view due) {
        findings_.push_back(concat(what, " of ", key, "is '", stored, "' but should be '", due, "'"));
    }

    Transaction& sqlca_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> imbalances(Transaction& sqlca) {
    std::optional<UnitOfWork> nobody_writes_meanwhile;
    // Units of work do not nest, so an open one is used as it is. Otherwise this one keeps other
    // writers out, so that all queries see the same state. It is never committed and ends in a
    // rollback.
    if (!sqlca.in_unit_of_work()) nobody_writes_meanwhile.emplace(sqlca);
    return Recount{sqlca}.findings();
}

}  // namespace buydesk
