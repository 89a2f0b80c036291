/*
 * Builds chains of linked documents, lets a test watch or break single database calls, and takes
 * snapshots of tables and windows to compare. A tap sits between a Database and its real
 * connection, and sees the SQL before the connection does. After each test the books are checked
 * for balance.
 */
#include "tests/support/trade.h"

#include "soak/balance.h"

namespace buydesk::test {
namespace {

class TappedConnection final : public Connection {
public:
    TappedConnection(std::unique_ptr<Connection> real, const Tap& tap) : real_(std::move(real)), tap_(tap) {}

    void begin() override { after_tap("BEGIN").begin(); }
    void commit() override { after_tap("COMMIT").commit(); }
    // The tap is left out because it may throw, and an exception leaving a noexcept function ends
    // the program.
    void rollback() noexcept override { real_->rollback(); }
    std::size_t run(const Request& request) override { return after_tap(request.sql).run(request); }
    std::size_t run_together(std::span<const Request> requests) override {
        // The tap sees all the requests before the first is sent, so if it throws at the third,
        // none of them runs.
        for (const Request& request : requests) after_tap(request.sql);
        return real_->run_together(requests);
    }

private:
    Connection& after_tap(std::string_view sql) {
        if (tap_) tap_(sql);
        return *real_;
    }

    std::unique_ptr<Connection> real_;
    const Tap& tap_;
};

}  // namespace

Database tapped(Database database, const Tap& tap) {
    database.connection = std::make_unique<TappedConnection>(std::move(database.connection), tap);
    return database;
}

void Trade::TearDown() {
    // A new connection has no tap and sees only what was committed.
    Transaction sqlca{open_database(location()).connection};
    EXPECT_THAT(imbalances(sqlca), testing::IsEmpty());
}

// Sources are made by recursion through audited, at the test's own seat even when the draft is for
// another. An invoice takes a receipt, which takes an order, and a return, which takes a second
// receipt and order: five audited documents before its window opens.
Clerk Trade::draft(Seat& seat, const DocumentType& type) {
    if (&type == &order_type) return seat.enter(type, {{"P1", "3", "1.1"}, {"B1", "2", "12"}});

    const std::string source = audited(&type == &receipt_type ? order_type : receipt_type);
    const std::string returned = &type == &invoice_type ? audited(return_type) : "";
    Clerk clerk = seat.enter(type);
    EXPECT_EQ(clerk.pick(&type == &return_type ? "cb_import" : "cb_order", {source}), Outcome::done);
    if (!returned.empty()) clerk.pick("cb_bimport", {returned});
    return clerk;
}

std::string Trade::everything() {
    Texts tables{"Tbatch_stock", "Tpay_account", "Tpayment", "Toperlog", "Tvendor", "Tvendorprice"};
    for (const DocumentType* type : document_types) {
        tables.emplace_back(type->header_table);
        tables.emplace_back(type->line_table);
    }
    std::string all;
    // The sort keeps rows in a steady order, so that two snapshots can be compared as text.
    for (const std::string& table : tables)
        all += concat(table, ": ", books(concat("SELECT * FROM ", table, " ORDER BY 1, 2, 3")), "\n");
    return all;
}

void close_windows(Seat& seat) {
    constexpr std::size_t enough = 5;
    // Each question on closing gets No. This covers up to five; a sixth would throw. Leftover
    // answers and the messages are then dropped, so the next press starts afresh.
    seat.screen.answers.assign(enough, Answer::no);
    EXPECT_EQ(seat.runtime().close_all(), Outcome::done);
    seat.screen.answers.clear();
    seat.told();
}

Clerk paying(Seat& seat, const std::string& receipt_id) {
    seat.view(receipt_type, receipt_id).press("cb_pay");
    // The button opens the payment window by itself, so it is looked up among the open windows by
    // name.
    return Clerk{seat.runtime().find_open(win::w_pay_delete)};
}

std::string on_screen(const Clerk& clerk) {
    std::string all;
    for (Control* control : clerk.window().layout | std::views::transform(&Band::left) | std::views::join) {
        auto* grid = dynamic_cast<Grid*>(control);
        // Rows count from 1. A control that is not a grid leaves the pointer null, and the loop
        // ends at once.
        for (int row = 1; grid && row <= grid->row_count(); ++row) {
            for (const Column& column : grid->object().columns | std::views::filter(&Column::is_shown))
                all += concat(grid->row(row).text(column.name), "|");
            all += '\n';
        }
    }
    return all;
}

}  // namespace buydesk::test
