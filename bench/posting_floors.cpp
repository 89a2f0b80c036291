/*
 * Works out the bare SQL that changes the books as a document's button does, and returns it as a
 * Floor for Site::measure to run. Each function fills a Plan from the clerk's grids and from a few
 * queries that run at once, while reads and writes are merely queued in the order of the calls.
 * Planning does alter the clerk's grids, since batch numbers, status and totals are set there for
 * the inserts to pick up. The call to audit or commit has to come last, because it packs the
 * queued batches into trips.
 */
#include "bench/posting_floors.h"

#include <algorithm>

#include "bench/company.h"
#include "receipts/stock.h"

namespace buydesk::bench {
namespace {

constexpr int price_decimals = 2;

// Turns an index from zero into a numbered parameter: mark(0) is $1 and mark(3) is $4.
std::string mark(std::size_t index) { return concat("$", std::to_string(index + 1)); }

/// Finds the user `$1` if that is an administrator or has one of the `grants`.
std::string permission(std::string_view grants) {
    // The text in grants follows FROM, so it has to begin with a table and bring its own WHERE. It
    // may use $1 again for the user and take its further values from $2 on.
    return concat("SELECT 1 FROM Tuser WHERE userid = $1 AND (is_admin = 'y' OR EXISTS (SELECT 1 FROM ",
                  grants, "))");
}

/// Collects the reads and the writes of one action on the document in a window.
class Plan {
public:
    Plan(Site& site, const Clerk& clerk, const DocumentType& type, std::string_view action)
        : site_(site), clerk_(clerk), type_(type), user_(site.workstation().host().gs_userid()) {
        // The rows act as handles on the grid: a value set through one of them is what insert
        // later reads from the grid itself.
        const auto rows = clerk.lines().rows();
        lines_.assign(rows.begin(), rows.end());
        read({permission("Tuser_right WHERE userid = $1 AND module = $2 AND action = $3"),
              {user_, type.word, action}});
        // A type without a depot needs neither the depot right nor the settings, so its plan goes
        // without these reads.
        if (!type.has_depot) return;
        read({permission("Tuser_depot WHERE userid = $1 AND depot_id = $2"), {user_, depot}});
        read({"SELECT price_num, allow_nill FROM Tsetting"});
    }

    Row header() const { return clerk_.header().row(1); }
    const std::vector<Row>& lines() const { return lines_; }

    /// Each run has to find a row.
    void read(Batch batch) { reads_.push_back(std::move(batch)); }
    void write(Batch batch) { writes_.push_back(std::move(batch)); }
    // The engine's lock clause goes at the very end, so the query passed in must be complete with
    // its WHERE.
    std::string locking(std::string_view query) const { return concat(query, site_.dialect().row_lock); }

    /// Returns the first of `count` numbers.
    std::int64_t draw(std::string_view series, std::size_t count) {
        // The counter is raised by a queued UPDATE but read right now, so the numbers hold as long
        // as nothing else draws from the series before the floor runs. A second draw on one series
        // within a plan would return the same number again. With last_number at 40 and a count of
        // 3 this returns 41, and the caller may use 41 to 43.
        write({"UPDATE Tcounter SET last_number = last_number + $1 WHERE series = $2", {count, series}});
        return site_.figure("SELECT last_number FROM Tcounter WHERE series = ?", {series}).to_integer() + 1;
    }

    void open_payable(std::string_view kind, int sign) {
        const Row row = header();
        // The draw runs while these arguments are built, so the counter's UPDATE is queued ahead
        // of this INSERT. A drawn 57 gives the id PA00000057, and with a sign of -1 a total of 120
        // is stored as -120.
        write({"INSERT INTO Tpay_account VALUES ($1, $2, $3, $4, 0, 0, $5, $6, $7, $8, $9, '')",
               {concat("PA", zero_padded(draw("PA", 1), 8)), row.value(type_.date_column),
                row.value(col::vendor_id), clerk_.lines().total(col::amt) * sign, kind, clerk_.id(),
                row.value(col::duty_person), row.value(col::oper_person), DateTime::now()}});
    }

    /// Averages the lines' goods into their lots, or with a sign of -1 out of them.
    void move_stock(int sign) {
        const Stock stock{site_.sqlca(), std::string{depot}, clerk_.lines()};
        std::vector<Arguments> keys;
        std::vector<Arguments> changed;
        std::vector<Arguments> opened;
        for (const Row line : lines_) {
            const Lot lot = lot_of(line);
            const Holding goods = holding_of(line);
            const auto held = stock.find(lot);
            // Each line is worked out against the stock as it stood before the document, so no two
            // lines may share a lot; type_document ensures this by typing different products. A
            // lot not yet in stock starts from an empty Holding. With 10 held and a line of 4, the
            // quantity becomes 14 for +1 and 6 for -1.
            const Holding after =
                averaged(held.value_or(Holding{}), {goods.qty * sign, goods.price}, price_decimals);
            (held ? changed : opened).push_back({lot.product_id, depot, lot.batchno, after.qty, after.price});
            // A lot that is yet to be inserted has no row to lock, and a read without a row would
            // break the count in least_rows.
            if (held) keys.push_back({lot.product_id, depot, lot.batchno});
        }
        // In key order, which the locks need and the indexes like.
        for (auto* runs : {&keys, &changed, &opened}) std::ranges::sort(*runs);
        // The key takes $1 to $3 in the read and in the update alike, which is why the runs carry
        // the new quantity and price behind it.
        const std::string of_lot = " WHERE product_id = $1 AND depot_id = $2 AND batchno = $3";
        read({locking("SELECT qty, price FROM Tbatch_stock" + of_lot), keys});
        write({"UPDATE Tbatch_stock SET qty = $4, price = $5" + of_lot, changed});
        write(
            {"INSERT INTO Tbatch_stock (product_id, depot_id, batchno, qty, price)"
             " VALUES ($1, $2, $3, $4, $5)",
             opened});
    }

    /// Writes the lines' `counts` into the `counters` of their receipt, and sets its `flag`.
    void count_on_receipt(const std::vector<std::string_view>& counters,
                          const std::function<Arguments(Row)>& counts, std::string_view flag) {
        // The first line can speak for all of them because the document comes from a single
        // receipt.
        const Value receipt = lines_.front().value(col::import_id);
        read({concat("SELECT line_id, product_id, batchno, qty, price, ", join(counters, ", "),
                     " FROM Timport_product WHERE import_id = $1"),
              {receipt}});
        const std::vector<Record> sources = site_.sqlca().select(
            "SELECT line_id FROM Timport_product WHERE import_id = ? ORDER BY serial_no", {receipt});
        std::vector<Arguments> runs;
        for (const Row line : lines_) {
            // Lines are matched by position: the document's second line belongs to the receipt's
            // second line by serial_no. This needs a receipt taken over whole and in order. The
            // size of runs is the index of the current line, and at throws if the document has
            // more lines than the receipt.
            const Value source = sources.at(runs.size()).text_value(0);
            runs.emplace_back(counts(line)).push_back(source);
        }
        std::vector<std::string> settings;
        for (const std::string_view counter : counters)
            settings.push_back(concat(counter, " = ", mark(settings.size())));
        // The line id was pushed behind the counts, so its mark is the one after the last counter:
        // three counters use $1 to $3 and the id is $4.
        write({concat("UPDATE Timport_product SET ", join(settings, ", "),
                      " WHERE line_id = ", mark(settings.size())),
               runs});
        // Set without comparing quantities, since a document that takes the whole receipt leaves
        // nothing open on it.
        write({concat("UPDATE Timport SET ", flag, " = 'y' WHERE import_id = $1"), {receipt}});
    }

    /// Checks the vendor and the products, and stores the document as audited.
    Floor audit() {
        std::vector<Arguments> products;
        for (const Row line : lines_) products.push_back({line.value(col::product_id)});
        read({"SELECT useflag, sname FROM Tvendor WHERE vendor_id = $1", {header().value(col::vendor_id)}});
        read({"SELECT useflag, valid_day FROM Tproduct WHERE product_id = $1", products});

        // These values must be in the header before insert copies it into a run, and commit reads
        // the amount again for the log.
        header().set(col::amt, clerk_.lines().total(col::amt));
        header().set(col::stat_flag, status::audited);
        header().set(col::revision, 1);
        insert(clerk_.header());
        insert(clerk_.lines());
        return commit("审核");
    }

    Floor commit(std::string_view log_word) {
        // The transaction begins in the same trip as the reads, so the row locks they take last
        // until the COMMIT that closes the second trip. The log entry follows in a trip of its
        // own, outside that transaction.
        Trip first = site_.dialect().begin;
        first.insert(first.end(), reads_.begin(), reads_.end());
        // Ends the writes, so nothing may be queued after it and a plan is committed once.
        write({"COMMIT"});
        const Batch log{
            "INSERT INTO Toperlog (logdate, userid, module, action, bill_id, amt, remark)"
            " VALUES ($1, $2, $3, $4, $5, $6, '')",
            {DateTime::now(), user_, type_.word, log_word, clerk_.id(), header().value(col::amt)}};
        std::size_t rows = 0;
        // One row is expected for each run, so the product read of a three-line document adds 3.
        for (const Batch& batch : reads_) rows += batch.runs.size();
        return {.warm_up = reads_, .trips = {first, writes_, {log}}, .least_rows = rows};
    }

private:
    void insert(Grid& grid) {
        std::vector<std::string_view> columns;
        std::vector<std::string> marks;
        for (const Column& column : grid.object().columns) {
            // Names and marks are skipped together, which keeps the n-th column on parameter $n
            // and in step with the values gathered below.
            if (!column.saved || column.name == col::line_id) continue;
            columns.push_back(column.name);
            marks.push_back(mark(marks.size()));
        }
        std::vector<Arguments> runs;
        for (const Row row : grid.rows()) {
            Arguments& values = runs.emplace_back();
            for (const std::string_view column : columns) values.push_back(row.value(column));
        }
        write({concat("INSERT INTO ", grid.object().table, " (", join(columns, ", "), ") VALUES (",
                      join(marks, ", "), ")"),
               runs});
    }

    Site& site_;
    const Clerk& clerk_;
    const DocumentType& type_;
    std::string user_;
    std::vector<Row> lines_;
    Trip reads_;
    Trip writes_;
};

}  // namespace

Floor receipt_audit_floor(Site& site, const Clerk& clerk) {
    Plan plan{site, clerk, receipt_type, right::audit};
    // One number is drawn for each line, though a moving-average line takes 0 and uses none. If
    // the draw returns 101 for three lines and the second is such a line, they get 101, 0 and 102,
    // padded with zeros, and 103 stays unused.
    std::int64_t next_batch = plan.draw("batch", plan.lines().size());
    std::vector<Arguments> purchases;
    for (const Row line : plan.lines()) {
        line.set(col::batchno, zero_padded(is_moving_average(line) ? 0 : next_batch++, common_batch.size()));
        // Vendor and date have to reach the line before purchases reads the vendor from it, and
        // the batch number before move_stock looks for the line's lot.
        line.copy(plan.header(), {col::vendor_id, col::importdate});
        purchases.push_back({line.value(col::product_id), line.value(col::vendor_id)});
    }
    plan.open_payable("1", +1);
    plan.move_stock(+1);
    Floor floor = plan.audit();
    // Typing the lines has looked up their last prices, in the index that storing them writes to.
    floor.warm_up.emplace_back(
        "SELECT max(importdate) FROM Timport_product WHERE product_id = $1 AND vendor_id = $2", purchases);
    return floor;
}

Floor receipt_unaudit_floor(Site& site, const Clerk& clerk) {
    Plan plan{site, clerk, receipt_type, right::unaudit};
    const Arguments id{clerk.id()};
    plan.read({"SELECT revision, stat_flag FROM Timport WHERE import_id = $1", id});
    // One tail serves both the locking read and the DELETE, so the rows locked are the rows
    // removed.
    const std::string payable = " FROM Tpay_account WHERE orgbill_id = $1 AND orgbill_type = '1'";
    plan.read({plan.locking("SELECT pay_amt, rebate_amt" + payable), id});
    plan.write({"DELETE" + payable, id});
    plan.move_stock(-1);
    plan.write({"UPDATE Timport SET stat_flag = '0', revision = revision + 1 WHERE import_id = $1", id});
    // The document is already stored and keeps its rows, so the plan ends with commit; audit would
    // insert it a second time.
    return plan.commit("取消审核");
}

Floor return_audit_floor(Site& site, const Clerk& clerk) {
    Plan plan{site, clerk, return_type, right::audit};
    plan.open_payable("2", -1);
    plan.move_stock(-1);
    plan.count_on_receipt(
        {col::back_qty}, [](Row line) { return Arguments{line.value(col::qty)}; }, col::bover_flag);
    return plan.audit();
}

Floor invoice_audit_floor(Site& site, const Clerk& clerk) {
    Plan plan{site, clerk, invoice_type, right::audit};
    const Value number = plan.header().value(col::invoice_id);
    plan.count_on_receipt(
        {col::invoice_qty, col::invoice_amt, col::invoice_id},
        [&](Row line) {
            // The order has to match the list of counters above: quantity, amount, number. The
            // captured number outlives the lambda's use, as count_on_receipt calls it before
            // returning.
            return Arguments{line.value(col::qty), line.value(col::amt), number};
        },
        col::iover_flag);
    return plan.audit();
}

}  // namespace buydesk::bench
