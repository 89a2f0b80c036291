/*
 * Generates a company's books: master data, receipts with their lines and payables, then sales,
 * and last the stock and counters that follow from the receipts. Rows wait in memory, grouped by
 * statement, until a commit writes them in one transaction. Stock and batch numbers build up in
 * memory too, so they can be written only after the last receipt. All draws come from one
 * generator, so changing their number or order changes the data that follows.
 */
#include "bench/company.h"

#include <map>
#include <random>

#include "receipts/stock.h"
#include "runtime/text.h"
#include "storage/database.h"

namespace buydesk::bench {
namespace {

// In the standard history, 1'000'000 sales at 500 a day and 100'000 receipts at 50 a day both span
// 2'000 days.
constexpr int sales_a_day = 500;
constexpr int days_a_commit = 20;
constexpr int products_a_vendor = 200;
constexpr int price_decimals = 2;
constexpr std::string_view buyer = "李建国";

std::string customer_id(int number) { return concat("C", zero_padded(number, 5)); }
std::string vendor_name(int number) { return concat("第", std::to_string(number), "号供应商贸易有限公司"); }
std::string product_name(int number) { return concat("精选日用商品", std::to_string(number), "型"); }
// Models repeat: product 997 has the model of product 0, XH-0.
std::string product_model(int number) { return concat("XH-", std::to_string(number % 997)); }
// Ranges from 5.00 to 99.99. Product 300 gives 11'100 % 9'500 = 1'600, plus 500 is 2'100, hence
// 21.00.
Decimal standard_price(int number) { return divide(500 + number * 37 % 9'500, 100, price_decimals); }
bool is_costed_by_batch(int number) { return number % 10 == 9; }
std::string_view costing_of(int number) {
    return is_costed_by_batch(number) ? costing::by_batch : costing::moving_average;
}

/// Gathers rows, and writes them many to a round trip.
class Builder {
public:
    explicit Builder(const std::string& location) : sqlca_(open_database(location).connection) {}

    void add_master_data() {
        add("INSERT INTO Tdepot VALUES (?, '总仓')", {depot});
        add("UPDATE Tuser SET depot_id = ?", {depot});
        for (int n = 0; n < vendor_count; ++n) {
            add("INSERT INTO Tvendor VALUES (?, ?, ?, ?, 'y')",
                {vendor_id(n), vendor_name(n), concat("供应商", std::to_string(n)), buyer});
        }
        for (int n = 0; n < product_count; ++n) {
            add("INSERT INTO Tproduct"
                " VALUES (?, ?, ?, '500g×12', '杭州', '箱', ?, ?, 365, 'y', '板', 40, ?, ?)",
                {product_id(n), product_name(n), product_model(n), standard_price(n), costing_of(n),
                 concat("大类", std::to_string(n % 12)), concat("小类", std::to_string(n % 120))});
        }
        for (int n = 0; n < customer_count; ++n) {
            add("INSERT INTO Tcustomer VALUES (?, ?)",
                {customer_id(n), concat("第", std::to_string(n), "号客户连锁超市")});
        }
    }

    void add_receipt(int number) {
        // One vendor delivers every twentieth receipt, so that some histories are long.
        const int vendor = number % 20 == 0 ? 0 : below(vendor_count);
        const std::string id = receipt_id(number);
        const DateTime day = trading_day(number / receipts_a_day);

        // The lines are held back because the receipt's own row, which they refer to, must be
        // added first and needs their total.
        std::vector<Arguments> lines;
        Decimal amount;
        constexpr int products_a_line = products_a_vendor / lines_a_receipt;
        for (int line = 0; line < lines_a_receipt; ++line) {
            const int product =
                (vendor * 10 + line * products_a_line + below(products_a_line)) % product_count;
            // A percentage from 90 to 100 of the standard price: 21.00 at 90 is bought for 18.90.
            const int rebate = 90 + below(11);
            const Holding goods{1 + below(200),
                                divide(standard_price(product) * rebate, 100, price_decimals)};
            amount += goods.value();
            // The order must match the marks of the Timport_product insert below. Taking the goods
            // into stock here also yields the line's batch number.
            lines.push_back({id, line + 1, product_id(product), product_name(product), product_model(product),
                             costing_of(product), goods.qty, goods.price, standard_price(product), rebate,
                             take_into_stock(product, goods), day, vendor_id(vendor), day});
        }

        add("INSERT INTO Timport (import_id, vendor_id, name, depot_id, duty_person, oper_person, importdate,"
            " createdate, amt, stat_flag, revision) VALUES (?, ?, ?, ?, ?, '管理员', ?, ?, ?, '1', 1)",
            {id, vendor_id(vendor), vendor_name(vendor), depot, buyer, day, day, amount});
        for (Arguments& line : lines) {
            add("INSERT INTO Timport_product (import_id, serial_no, product_id, name, model, specs,"
                " productarea, unit, aboutprice, qty, price, bprice, rebate, batchno, product_date,"
                " vendor_id, importdate)"
                " VALUES (?, ?, ?, ?, ?, '500g×12', '杭州', '箱', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                std::move(line));
        }
        add("INSERT INTO Tpay_account VALUES (?, ?, ?, ?, 0, 0, '1', ?, ?, '管理员', ?, '')",
            {concat("PA", zero_padded(number + 1, 8)), day, vendor_id(vendor), amount, id, buyer, day});
    }

    void add_sale(int number) {
        const int customer = below(customer_count);
        const int product = below(product_count);
        // Sales cost the standard price and bring in 105 to 134 percent of it. They do not reduce
        // the stock gathered from the receipts.
        const Holding cost{1 + below(60), standard_price(product)};
        add("INSERT INTO Tsale (saledate, customer_id, product_id, qty, amt, camt) VALUES (?, ?, ?, ?, ?, ?)",
            {trading_day(number / sales_a_day), customer_id(customer), product_id(product), cost.qty,
             divide(cost.value() * (105 + below(30)), 100, price_decimals), cost.value()});
    }

    void add_stock_and_counters(int receipts) {
        for (const auto& [lot, held] : stock_) {
            add("INSERT INTO Tbatch_stock VALUES (?, ?, ?, ?, ?, NULL, NULL, '')",
                {depot, lot.batchno, lot.product_id, held.qty, held.price});
        }
        // Receipts and payables are numbered from 1 without gaps, so the number of receipts is
        // also the last number used in both series.
        add("INSERT INTO Tcounter VALUES ('CG', ?), ('PA', ?), ('batch', ?)", {receipts, receipts, batches_});
    }

    void commit() {
        UnitOfWork work{sqlca_};
        for (const auto& [sql, runs] : pending_) sqlca_.execute({sql, runs});
        work.commit();
        pending_.clear();
    }

private:
    struct Pending {
        // Only a view, so the SQL must live until the commit, as the literals passed here do.
        std::string_view sql;
        std::vector<Arguments> runs;
    };

    /// Statements run in the order of their first use, so a row comes after those that it refers to.
    void add(std::string_view sql, Arguments arguments) {
        const auto known = std::ranges::find(pending_, sql, &Pending::sql);
        Pending& pending = known != pending_.end() ? *known : pending_.emplace_back(Pending{sql, {}});
        pending.runs.push_back(std::move(arguments));
    }

    /// Returns the batch number.
    std::string take_into_stock(int product, const Holding& goods) {
        // Goods costed by batch get a new number, and so a lot of their own, on each receipt line.
        // All others of a product share the common batch and are averaged into one lot.
        std::string batchno = is_costed_by_batch(product) ? zero_padded(++batches_, common_batch.size())
                                                          : std::string{common_batch};
        Holding& held = stock_[{product_id(product), batchno}];
        held = averaged(held, goods, price_decimals);
        return batchno;
    }

    // Gives 0 to limit - 1; the limit must be positive.
    int below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }

    Transaction sqlca_;
    std::vector<Pending> pending_;
    // Being sorted, it writes the stock in the same order every time.
    std::map<Lot, Holding> stock_;
    int batches_ = 0;
    // Left at its default seed, so that every build draws the same numbers.
    std::minstd_rand random_;
};

}  // namespace

std::string vendor_id(int number) { return concat("V", zero_padded(number, 4)); }
std::string product_id(int number) { return concat("P", zero_padded(number, 5)); }
std::string receipt_id(int number) { return concat("CG", zero_padded(number + 1, 8)); }
// Day 0 is 1 January 2020 and day 31 is 1 February; weekends count too.
DateTime trading_day(int number) { return DateTime::from_date(2020, 1, 1).value().plus_days(number); }

void build_company(const std::string& location, const History& history) {
    Builder builder{location};
    builder.add_master_data();
    for (int n = 0; n < history.receipts; ++n) {
        // Commits every 1'000 receipts, before the next is added. At 0 it writes the master data,
        // and the first commit among the sales writes the receipts still waiting.
        if (n % (receipts_a_day * days_a_commit) == 0) builder.commit();
        builder.add_receipt(n);
    }
    for (int n = 0; n < history.sales; ++n) {
        if (n % (sales_a_day * days_a_commit) == 0) builder.commit();
        builder.add_sale(n);
    }
    builder.add_stock_and_counters(history.receipts);
    builder.commit();
}

}  // namespace buydesk::bench
