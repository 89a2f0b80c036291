/*
 * Plays a purchasing clerk who enters, changes, audits, reverses, completes and pays documents at
 * random through the application's windows. prepare draws a document type and an action until one
 * can be carried out, and leaves the window with just the writing button to press; finish presses
 * it, notes a refusal and closes the windows. An errand works on windows that stay open between
 * the two calls, so nothing may close them before finish. The choices depend on the seed and also
 * on the books, which other workstations are changing.
 */
#include "soak/random_clerk.h"

#include <algorithm>

#include "framework/names.h"
#include "framework/tally.h"

namespace buydesk {
namespace {

constexpr std::array depots{"D1", "D2"};
constexpr std::array vendors{"V1", "V2"};
// Costed by moving average; the rest of products, B1 and B2, are costed by batch. A name added
// here must stand in products too, or no record is written for it.
constexpr std::array averaged_products{"A1", "A2", "A3"};
constexpr std::array products{"A1", "A2", "A3", "B1", "B2"};

// Figures that binary floating point or careless rounding gets wrong.
constexpr std::array quantities{"1", "3", "7", "0.1", "0.3", "2.5", "33.333333", "0.000001", "1000"};
constexpr std::array prices{"0", "0.005", "0.07", "1.1", "2.675", "19.99", "0.333333", "12345.678901"};

// The duty_person of documents meant to be picked from; change and complete pass these by.
constexpr std::string_view keeper_of_sources = "来源";

constexpr std::string_view is_entered = "stat_flag = '0'";
constexpr std::string_view is_audited = "stat_flag = '1'";

std::string name_of(const DocumentType& type, std::string_view verb) { return concat(type.word, " ", verb); }

/// Entered documents of `type` that were audited before.
std::string taken_back(const DocumentType& type) {
    // The log tells these from documents that were never audited, since both have the same
    // stat_flag now.
    return concat(is_entered, " AND ", type.id_column, " IN (SELECT bill_id FROM Toperlog WHERE module = '",
                  type.word, "' AND action = '取消审核')");
}

/// Audited documents of `type` that audited invoices were entered from, but on which nothing is counted:
/// what was invoiced on them adds up to nothing.
std::string invoiced_to_nothing(const DocumentType& type) {
    // For example, one invoice of 7 and another of -7 on the same receipt line leave its counts at
    // 0. The type must have at least one counted column, or the innermost WHERE would be left
    // without a condition.
    const DocumentType& invoice = invoice_type;
    std::vector<std::string> counts;
    for (const std::string_view column : counted_columns(type))
        counts.push_back(concat("numeric_cmp(", column, ", 0) <> 0"));
    // Three tests in one: the document is audited, an audited invoice line names it as source, and
    // none of its own lines has a count other than zero.
    return concat(is_audited, " AND ", type.id_column, " IN (SELECT l.", invoice.source_column, " FROM ",
                  invoice.line_table, " l JOIN ", invoice.header_table, " h ON h.", invoice.id_column,
                  " = l.", invoice.id_column, " WHERE h.", is_audited, ") AND ", type.id_column,
                  " NOT IN (SELECT ", type.id_column, " FROM ", type.line_table, " WHERE ",
                  join(counts, " OR "), ")");
}

}  // namespace

void write_soak_records(Transaction& sqlca) {
    UnitOfWork work{sqlca};
    // A row in any one of the three tables is enough to refuse the books.
    if (sqlca.select_one("SELECT 1 FROM Tdepot UNION SELECT 1 FROM Tvendor UNION SELECT 1 FROM Tproduct"))
        throw CannotOpen("the books are not empty");
    for (const char* id : depots) sqlca.execute("INSERT INTO Tdepot VALUES (?, ?)", {id, id});
    for (const char* id : vendors)
        sqlca.execute("INSERT INTO Tvendor (vendor_id, name) VALUES (?, ?)", {id, id});
    for (const std::string_view id : products) {
        // id is a string_view, so it is compared by its text; two plain const char* would be
        // compared by address.
        const bool is_averaged = std::ranges::count(averaged_products, id) != 0;
        sqlca.execute(
            "INSERT INTO Tproduct (product_id, name, bprice, aboutprice, valid_day) VALUES (?, ?, 3, ?, 30)",
            {id, id, is_averaged ? costing::moving_average : costing::by_batch});
    }
    work.commit();
}

// screen_ is declared before workstation_ and so is already built when it is passed on here.
RandomClerk::RandomClerk(Database database, unsigned seed)
    : workstation_(std::move(database), screen_), random_(seed) {}

// A failed try may leave windows open, so they are closed before the next. The loop gets somewhere
// even on empty books, because create, drawn 30 times in 100, finds something to do without any
// earlier document.
RandomClerk::Errand RandomClerk::prepare() {
    for (;;) {
        if (auto errand = try_to_prepare()) return std::move(*errand);
        close_windows();
    }
}

// The message is cleared first so that one shown during prepare is not taken for the refusal, and
// the answer is set to yes so that a question asked by the button does not hold the action back.
std::optional<std::string> RandomClerk::finish(const Errand& errand) {
    screen_.first_message.clear();
    screen_.answer = Answer::yes;
    std::optional<std::string> refusal;
    // A stop without a message still needs some text: an empty refusal would be counted as a
    // commit by Outcomes.
    if (errand.clerk.press(errand.button) == Outcome::stopped)
        refusal = screen_.first_message.empty() ? "(no message)" : screen_.first_message;
    close_windows();
    return refusal;
}

std::optional<RandomClerk::Errand> RandomClerk::try_to_prepare() {
    // document_types holds pointers to the type objects themselves, which is why types can be told
    // apart by address here and below.
    const DocumentType& type = *any_of(document_types);
    // Out of 100: 30 create, 12 change, 18 audit, 16 unaudit, 9 delete. The last 15 depend on the
    // type: those with a depot are settled, orders are completed, and for the others prepare draws
    // again. A quarter of a receipt's share goes to dropping a new invoice.
    const int dice = below(100);
    if (dice < 30) return create(type);
    if (dice < 42) return change(type);
    if (dice < 60) return audit(type);
    if (dice < 76) return reverse(type, "unaudit", "cb_red");
    if (dice < 85) return reverse(type, "delete", "cb_delete");
    if (&type == &receipt_type && one_in(4)) return drop_new_invoice();
    if (type.has_depot) return settle(type);
    return &type == &order_type ? complete() : std::nullopt;
}

// The vendor is typed before the sources are taken, because take_sources looks for documents of
// the vendor in the header.
RandomClerk::Errand RandomClerk::create(const DocumentType& type) {
    const Clerk clerk = Clerk::at(workstation_, type);
    clerk.type(col::vendor_id, any_of(vendors));
    // Three documents in four go to D1, which crowds the stock there.
    if (type.has_depot) clerk.type(col::depot_id, one_in(4) ? depots[1] : depots[0]);
    if (&type == &invoice_type) {
        clerk.type(col::invoice_id, clerk.id());
    } else if (one_in(2)) {
        clerk.type(col::duty_person, std::string{keeper_of_sources});
    }

    // One document in four takes no sources and consists of typed lines alone.
    if (!one_in(4)) take_sources(clerk, type);
    // Read after the sources are taken: with a product in the first line, 0 or 1 more lines are
    // tried, and with none there, 1 or 2, so that the document is not left empty.
    const bool is_blank = clerk.lines().row(1).text(col::product_id).empty();
    for (int count = below(2) + (is_blank ? 1 : 0); count > 0; --count) {
        // A typed return line has no batch unless its product is averaged.
        const char* product = &type == &return_type ? any_of(averaged_products) : any_of(products);
        // find gives 0 when no line has the product; one that is already there is skipped rather
        // than entered twice.
        if (clerk.lines().find(col::product_id, product) == 0)
            clerk.enter({{product, any_of(quantities), any_of(prices)}});
    }
    // Comes after all lines are in, since it turns round the quantities that are there at the
    // time.
    if (&type == &invoice_type && one_in(5)) credit(clerk);
    if (one_in(2)) edit(clerk);
    return one_in(2) ? Errand{name_of(type, "enter"), clerk, "cb_save"}
                     : Errand{name_of(type, "enter+audit"), clerk, "cb_check"};
}

// Only playthings are changed, because imbalances does not hold for books in which a document was
// changed while others referred to it. Invoices have no such mark, so any entered one may be
// taken.
std::optional<RandomClerk::Errand> RandomClerk::change(const DocumentType& type) {
    const auto clerk = view_one(type, Purpose::plaything, is_entered);
    if (!clerk) return std::nullopt;
    edit(*clerk);
    return Errand{name_of(type, "change"), *clerk, "cb_save"};
}

std::optional<RandomClerk::Errand> RandomClerk::audit(const DocumentType& type) {
    // A document taken back to be corrected is soon audited again.
    std::optional<Clerk> clerk;
    // When no document was taken back, the next line falls back on any entered one.
    if (one_in(3)) clerk = view_one(type, Purpose::either, taken_back(type));
    if (!clerk) clerk = view_one(type, Purpose::either, is_entered);
    if (!clerk) return std::nullopt;
    if (one_in(3)) edit(*clerk);
    return Errand{name_of(type, "audit"), *clerk, "cb_check"};
}

std::optional<RandomClerk::Errand> RandomClerk::reverse(const DocumentType& type, std::string_view verb,
                                                        std::string_view button) {
    // Half of the deletions go for an entered document and the rest for an audited one; unaudit
    // goes for audited ones alone.
    const bool takes_entered = button == "cb_delete" && one_in(2);
    // A receipt or a return whose invoices cancel out looks as if nothing stood on it.
    std::optional<Clerk> clerk;
    // Drawn on purpose half the time, as such documents would seldom turn up by chance among the
    // latest three. It is asked for receipts and returns only, the types that invoices are entered
    // from.
    if (!takes_entered && (&type == &receipt_type || &type == &return_type) && one_in(2))
        clerk = view_one(type, Purpose::either, invoiced_to_nothing(type));
    if (!clerk) clerk = view_one(type, Purpose::either, takes_entered ? is_entered : is_audited);
    if (!clerk) return std::nullopt;
    if (one_in(5)) edit(*clerk);  // which must not reach the reversal
    return Errand{name_of(type, verb), *clerk, button};
}

std::optional<RandomClerk::Errand> RandomClerk::complete() {
    // Takes any order past entry, not just those whose flag is still '1'.
    const auto clerk = view_one(order_type, Purpose::plaything, "stat_flag <> '0'");
    if (!clerk) return std::nullopt;
    return Errand{name_of(order_type, "complete"), *clerk, "cb_break"};
}

// Opens the payment window from an audited document and prepares either a payment or the deletion
// of one. The payment window has no dw_master, so the errand names no document.
std::optional<RandomClerk::Errand> RandomClerk::settle(const DocumentType& type) {
    const auto viewer = view_one(type, Purpose::either, is_audited);
    if (!viewer) return std::nullopt;
    viewer->press("cb_pay");
    const auto window = workstation_.runtime().find_open(win::w_pay_delete);
    if (!window) return std::nullopt;

    const Clerk payer{window};
    // With payments on record, two errands in three delete one; without any, the errand is a
    // payment.
    if (window->control<Grid>("dw_payments").row_count() > 0 && !one_in(3))
        return Errand{name_of(type, "unpay"), payer, "cb_delete"};
    // One time in three the document's whole amount is offered, even if part of it is already
    // paid; soak counts the refusal of too high an amount as ordinary.
    const std::string amount = one_in(3) ? viewer->header().current()->text(col::amt) : any_of(quantities);
    type_into(window->control<Grid>("dw_entry"), 1, one_in(4) ? col::rebate_amt : "pay_amt", amount);
    return Errand{name_of(type, "pay"), payer, "cb_save"};
}

/// The invoice that a receipt's button makes when it has none, deleted before it is saved.
std::optional<RandomClerk::Errand> RandomClerk::drop_new_invoice() {
    const auto viewer = view_one(receipt_type, Purpose::either, is_audited);
    if (!viewer) return std::nullopt;
    viewer->press("cb_invoice");
    const auto window = workstation_.runtime().find_open(invoice_type.window(WindowKind::view));
    if (!window) return std::nullopt;
    const Clerk invoice{window};
    // The button may also bring up an invoice that already exists. That one is left alone, and
    // prepare closes its window and draws again.
    if (!invoice.header().current() || !invoice.header().current()->is_new()) return std::nullopt;
    return Errand{name_of(invoice_type, "drop new"), invoice, "cb_delete"};
}

// Orders feed receipts, receipts feed returns, and both receipts and returns feed invoices. The
// candidates are audited source documents of the same vendor.
void RandomClerk::take_sources(const Clerk& clerk, const DocumentType& type) {
    const auto take = [&](const DocumentType& source, std::string_view button) {
        const std::vector<std::string> ids =
            latest(source, Purpose::source, "stat_flag = '1' AND vendor_id = ?",
                   {clerk.header().current()->value(col::vendor_id)});
        if (ids.empty()) return;
        // One time in four a second document is named, which may be the first one again.
        clerk.pick(button, {any_of(ids), one_in(4) ? any_of(ids) : ""});
    };
    if (&type == &receipt_type) take(order_type, "cb_order");
    if (&type == &return_type) take(receipt_type, "cb_import");
    if (&type != &invoice_type) return;
    take(receipt_type, "cb_order");
    if (one_in(2)) take(return_type, "cb_bimport");
}

/// A credit note takes back the goods of an invoice: the vendor's, or one that cancels another entered
/// from the same sources.
void RandomClerk::credit(const Clerk& clerk) {
    for (int line = 1; line <= clerk.lines().row_count(); ++line) {
        // A line without a quantity is left as it is; 2.5 becomes -2.5.
        if (const auto qty = clerk.lines().row(line).number(col::qty))
            clerk.type(line, col::qty, (-*qty).to_string());
    }
}

// Makes one change: of 10 throws, 4 set a quantity, 3 a price and 2 delete a line, while the last
// sets a rebate quantity on an invoice or adds a line elsewhere. A document with a single line
// keeps it, and its two deleting throws go to that last case.
void RandomClerk::edit(const Clerk& clerk) {
    Grid& lines = clerk.lines();
    // Needs at least one line, as below(0) would ask for a number from 0 to -1. view_one therefore
    // gives back no document without lines.
    const int line = 1 + below(lines.row_count());
    const int dice = below(10);
    if (dice < 4) {
        clerk.type(line, col::qty,
                   lines.object().table == invoice_type.line_table ? invoiced_qty() : any_of(quantities));
    } else if (dice < 7) {
        clerk.type(line, col::price, any_of(prices));
    } else if (dice < 9 && lines.row_count() > 1) {
        // delete_row is told no line, so the cursor has to be moved to the chosen one first.
        lines.move_to(line, col::qty);
        lines.delete_row();
    } else if (lines.object().table == invoice_type.line_table) {
        clerk.type(line, col::rebate_qty, any_of(quantities));
    } else if (const char* product = any_of(averaged_products); lines.find(col::product_id, product) == 0) {
        clerk.enter({{product, any_of(quantities), any_of(prices)}});
    }
}

/// An invoice line may credit goods, or name them without charging any.
std::string RandomClerk::invoiced_qty() {
    // One in 6 is zero. A third of the rest are negative, which makes 5 in 18 overall.
    if (one_in(6)) return "0";
    std::string qty = any_of(quantities);
    return one_in(3) ? concat("-", qty) : qty;
}

// Empty when nothing matches, when the chosen document has no lines or when its window does not
// open; callers then give up or try a wider condition.
std::optional<Clerk> RandomClerk::view_one(const DocumentType& type, Purpose purpose,
                                           std::string_view condition) {
    const std::vector<std::string> ids = latest(type, purpose, condition);
    if (ids.empty()) return std::nullopt;
    try {
        const Clerk clerk = Clerk::viewing(workstation_, type, any_of(ids));
        return clerk.lines().row_count() == 0 ? std::nullopt : std::optional{clerk};
    } catch (const WindowDidNotOpen&) {
        return std::nullopt;  // another workstation has just deleted it
    }
}

// The condition is joined to the rest by AND without brackets, so an OR in it must be bracketed by
// the caller.
std::vector<std::string> RandomClerk::latest(const DocumentType& type, Purpose purpose,
                                             std::string_view condition, Arguments arguments) {
    std::string sql = concat("SELECT ", type.id_column, " FROM ", type.header_table, " WHERE ", condition);
    // create gives invoices no mark in duty_person, so the purpose is ignored for them.
    if (purpose != Purpose::either && &type != &invoice_type) {
        sql += purpose == Purpose::source ? " AND duty_person = ?" : " AND duty_person <> ?";
        // Goes last, since its placeholder follows those in the condition, such as the vendor's in
        // take_sources.
        arguments.emplace_back(keeper_of_sources);
    }
    std::vector<std::string> ids;
    for (const Record& row : workstation_.sqlca().select(sql + " ORDER BY 1 DESC LIMIT 3", arguments))
        ids.push_back(row.text(0));
    return ids;
}

void RandomClerk::close_windows() {
    // Set before closing, so that a question raised by unsaved input is answered no. finish sets
    // it back to yes for its button.
    screen_.answer = Answer::no;
    workstation_.runtime().close_all();
}

}  // namespace buydesk
