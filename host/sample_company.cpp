/*
 * Fills empty books by writing the master data and sales directly and then working the document
 * windows through a `Clerk`, so purchases take the same path as a user's input. Each purchase goes
 * from order to receipt, perhaps a return, and invoice, and stops at its `Stage`; the id of one
 * document is what the next one picks. Any step that fails ends the whole run with `CannotOpen`.
 * `ensure_sample_company` does all this in a draft file and renames it when finished.
 */
#include "host/sample_company.h"

#include <unistd.h>

#include "framework/names.h"
#include "host/clerk.h"
#include "host/sample_records.h"
#include "host/unattended_screen.h"

namespace buydesk {
namespace {

/// How far a purchase has come.
enum class Stage {
    // The order of the values counts, since `purchase` and `enter_receipt` compare stages with `<`
    // and `>`. A new stage has to go where it falls in the course of a purchase.
    order_entered,
    ordered,
    receipt_entered,
    partly_received,
    received,
    return_entered,
    invoice_entered,
    invoiced
};

class Purchases {
public:
    explicit Purchases(const std::string& location) : workstation_(open_database(location), screen_) {}

    void enter_history() {
        using enum Stage;
        constexpr Stage latest[] = {invoice_entered, invoice_entered, return_entered,  return_entered,
                                    received,        received,        partly_received, receipt_entered,
                                    receipt_entered, ordered,         ordered,         order_entered,
                                    order_entered};
        constexpr int settled = 14;
        constexpr int count = settled + static_cast<int>(std::size(latest));
        for (int n = 0; n < count; ++n) {
            // Purchases lie four days apart. With 14 settled and 13 later ones, the first order is
            // dated 111 days ago and the last 7 days ago, and the follow-up documents also fall
            // before today.
            day_ = DateTime::now().date().plus_days(4 * (n - count) - 3);
            purchase(n, n < settled ? invoiced : latest[n - settled]);
        }
    }

private:
    void purchase(int n, Stage stage) {
        const std::vector<Record> vendors =
            workstation_.sqlca().select("SELECT DISTINCT vendor_id FROM Tvendorprice ORDER BY vendor_id");
        // Vendors take turns, and one without prices never comes up, since there would be nothing
        // to order from it.
        vendor_ = vendors[static_cast<std::size_t>(n) % vendors.size()].text(0);

        const std::string order = enter_order(n, stage > Stage::order_entered);
        if (stage < Stage::receipt_entered) return;
        const std::string receipt = enter_receipt(order, stage);
        if (stage <= Stage::received) return;
        std::string returned;
        // Of the settled purchases, those numbered 1, 5, 9 and 13 have an audited return, which
        // their invoice then takes in. At `return_entered` the return stays unaudited and no
        // invoice follows.
        if (stage == Stage::return_entered || n % 4 == 1)
            returned = enter_return(receipt, stage != Stage::return_entered);
        if (stage >= Stage::invoice_entered) enter_invoice(n, receipt, returned, stage == Stage::invoiced);
    }

    std::string enter_order(int n, bool audit) {
        const Clerk clerk = start(order_type, 0);
        expect(clerk.type(col::predate, day_.plus_days(3).to_string()));
        for (const Record& product : workstation_.sqlca().select(
                 "SELECT product_id FROM Tvendorprice WHERE vendor_id = ? ORDER BY product_id", {vendor_})) {
            const int qty = 20 * (2 + (n + 3 * clerk.lines().row_count()) % 9);
            expect(clerk.enter({{product.text(0), std::to_string(qty)}}));
        }
        return finish(clerk, audit);
    }

    std::string enter_receipt(const std::string& order, Stage stage) {
        const Clerk clerk = start(receipt_type, 3);
        expect(clerk.pick("cb_order", {order}) == Outcome::done);
        for (const Row line : clerk.lines().rows()) {
            // Goods at position 1 were made 11 days before the order, those at position 2 12 days
            // before, and so on.
            const DateTime made = day_.plus_days(-10 - line.position());
            expect(clerk.type(line.position(), col::product_date, made.to_string()));
            // Only products costed by batch get a lot number, formed from the production date
            // without its dashes and an "A".
            if (line.text(col::aboutprice) != costing::by_batch) continue;
            std::string lot = made.to_string();
            std::erase(lot, '-');
            expect(clerk.type(line.position(), col::product_no, lot + "A"));
        }
        // Below the smallest ordered quantity of 40, so part of the first line remains to be
        // received.
        if (stage == Stage::partly_received) expect(clerk.type(1, col::qty, "20"));
        return finish(clerk, stage > Stage::receipt_entered);
    }

    std::string enter_return(const std::string& receipt, bool audit) {
        const Clerk clerk = start(return_type, 5);
        expect(clerk.pick("cb_import", {receipt}) == Outcome::done);
        while (clerk.lines().row_count() > 1) clerk.lines().delete_row();
        expect(clerk.type(1, col::qty, "4") && clerk.type(1, col::remark, "包装破损"));
        return finish(clerk, audit);
    }

    void enter_invoice(int n, const std::string& receipt, const std::string& returned, bool audit) {
        const Clerk clerk = start(invoice_type, 9);
        // The step of 1,237 keeps the numbers distinct: purchase 0 has 40318265 and purchase 1 has
        // 40319502.
        expect(clerk.type(col::invoice_id, std::to_string(40'318'265 + 1'237 * n)));
        expect(clerk.pick("cb_order", {receipt}) == Outcome::done);
        if (!returned.empty()) expect(clerk.pick("cb_bimport", {returned}) == Outcome::done);
        finish(clerk, audit);
    }

    Clerk start(const DocumentType& type, int days_after_order) {
        Clerk clerk = Clerk::at(workstation_, type);
        expect(clerk.type(col::vendor_id, vendor_));
        expect(clerk.type(type.date_column, day_.plus_days(days_after_order).to_string()));
        return clerk;
    }

    // Auditing presses `cb_check` in place of `cb_save`. The outcome of leaving the window is not
    // checked.
    std::string finish(const Clerk& clerk, bool audit) {
        expect(clerk.press(audit ? "cb_check" : "cb_save") == Outcome::done);
        clerk.press("cb_exit");
        return clerk.id();
    }

    void expect(bool succeeded) const {
        if (!succeeded) throw CannotOpen(concat("无法建立示例账套：", screen_.last_message));
    }

    // Declared before `workstation_`, which is given a reference to it on construction; members
    // are built in this order and destroyed in reverse.
    UnattendedScreen screen_;
    Workstation workstation_;
    DateTime day_ = DateTime::now();
    std::string vendor_;
};

}  // namespace

void fill_with_sample_company(const std::string& location) {
    try {
        Transaction sqlca{open_database(location).connection};
        // Has to be committed before `Purchases` opens its own connection, which looks up the
        // user, vendors and prices written here.
        write_sample_records(sqlca);
        Purchases{location}.enter_history();
    } catch (const DatabaseError& error) {
        throw CannotOpen(concat("无法建立示例账套：", error.what()));
    }
}

void ensure_sample_company(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    try {
        if (fs::exists(file)) return;
        fs::create_directories(file.parent_path());
        // The process id keeps two programs starting together from filling the same draft. Being
        // in the same directory as `file`, the draft can be renamed into place in one step.
        const fs::path draft = concat(file.native(), ".", std::to_string(getpid()));
        fs::remove(draft);
        fill_with_sample_company(draft);
        if (!fs::exists(file)) fs::rename(draft, file);  // a second program may have been quicker
        // Does nothing after the rename, and clears away the draft if the other program's file was
        // kept.
        fs::remove(draft);
    } catch (const fs::filesystem_error& error) {
        throw CannotOpen(concat("无法建立示例账套：", error.what()));
    }
}

}  // namespace buydesk
