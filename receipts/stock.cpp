/*
 * Keeps quantity and average price of each lot in a depot. A Stock reads and locks the rows of its
 * lines when it is constructed and indexes them by lot; take_in and take_out then change them in
 * memory, line by line, and write them together at the end. A later line therefore sees what an
 * earlier one did to the same lot, and a refusal halfway leaves the rows unwritten.
 */
#include "receipts/stock.h"

#include <functional>
#include <set>

namespace buydesk {
namespace {

// The placeholders in where are filled by position from keys_of, so the order of product, depot
// and batch must agree in both.
DataObject stock_rows() {
    using enum ColumnType;
    return {.name = "stock",
            .columns = {{.name = col::depot_id},
                        {.name = col::batchno},
                        {.name = col::product_id},
                        {.name = col::qty, .type = quantity},
                        {.name = col::price, .type = price},
                        {.name = col::product_no},
                        {.name = col::validday_date, .type = date},
                        {.name = col::remark}},
            .from = "Tbatch_stock",
            .where = "product_id = ? AND depot_id = ? AND batchno = ?",
            .table = "Tbatch_stock",
            .key = {col::product_id, col::depot_id, col::batchno}};
}

/// In key order, so that two writers that want the same rows cannot each hold what the other waits for.
std::vector<Arguments> keys_of(const std::string& depot_id, Grid& lines) {
    // The set also merges lines of the same lot, so that its row is asked for once.
    std::set<Lot> lots;
    for (const Row line : lines.rows()) lots.insert(lot_of(line));
    std::vector<Arguments> keys;
    keys.reserve(lots.size());
    for (const Lot& lot : lots) keys.push_back({lot.product_id, depot_id, lot.batchno});
    return keys;
}

const std::shared_ptr<const DataObject>& stock_object() {
    static const auto object = std::make_shared<const DataObject>(stock_rows());
    return object;
}

/// Reads the rows of `keys` into `rows`, locked.
Request locked_read(RowSet& rows, std::span<const Arguments> keys) {
    static const std::string sql = stock_object()->select({}, {}).sql + " FOR UPDATE";
    return {sql, keys, [&rows](std::size_t, const Record& record) { rows.append_stored(record); }};
}

}  // namespace

// 30 at 10 and 10 at 12 make 40 at 420 / 40 = 10.50. A negative arrival undoes this: taking 10 at
// 12 off again leaves 300 / 30 = 10. At a total of zero there is no average, and the early return
// avoids the division.
Holding averaged(const Holding& stock, const Holding& arrival, int price_decimals) {
    const Decimal qty = stock.qty + arrival.qty;
    if (qty.is_zero()) return {};
    return {qty, divide(stock.value() + arrival.value(), qty, price_decimals)};
}

Holding holding_of(Row line, std::string_view price_column) {
    return {line.number(col::qty).value_or(0), line.number(price_column).value_or(0)};
}

bool is_moving_average(Row line) { return line.text(col::aboutprice) == costing::moving_average; }

// A moving-average line belongs to the common batch whatever batch number it carries.
Lot lot_of(Row line) {
    return {line.text(col::product_id),
            is_moving_average(line) ? std::string{common_batch} : line.text(col::batchno)};
}

Stock::Stock(Transaction& sqlca, std::string depot_id, Grid& lines)
    : sqlca_(sqlca), depot_id_(std::move(depot_id)), lines_(lines), rows_(stock_object()) {
    const std::vector<Arguments> keys = keys_of(depot_id_, lines_);
    sqlca_.select(locked_read(rows_, keys));
    index_rows();
}

Stock::Stock(Transaction& sqlca, Host& host, std::string depot_id, Grid& lines,
             std::span<const Request> alongside, Settings& settings)
    : sqlca_(sqlca), depot_id_(std::move(depot_id)), lines_(lines), rows_(stock_object()) {
    const std::vector<Arguments> keys = keys_of(depot_id_, lines_);
    std::vector<Request> reads{locked_read(rows_, keys)};
    reads.insert(reads.end(), alongside.begin(), alongside.end());
    // Fetches the settings, the locked stock rows and the caller's own requests in one call, so
    // rows_ can be indexed only afterwards.
    settings = host.settings_with(reads);
    index_rows();
}

void Stock::index_rows() {
    for (const Row row : rows_.all())
        lots_.emplace(Lot{row.text(col::product_id), row.text(col::batchno)}, row);
}

void Stock::take_in(const Inflow& inflow, const Settings& settings) {
    for (const Row line : lines_.rows()) {
        const Lot lot = lot_of(line);
        const Holding goods = holding_of(line, inflow.price_column);
        const auto held = find(lot);
        // A batch that is about to be opened must be new; merging it would mix the costs of two
        // batches.
        if (held && inflow.opens_batches && !is_moving_average(line)) throw Refusal{};
        if (held) {
            put(lot, averaged(*held, goods, settings.gi_price_num));
        } else {
            open(line, goods, inflow.remark);
        }
    }
    rows_.write(sqlca_);
}

void Stock::take_out(const Outflow& outflow, const Settings& settings) {
    for (const Row line : lines_.rows()) {
        const Lot lot = lot_of(line);
        const Holding goods = holding_of(line);
        const auto held = find(lot);
        // Without a remark for opening below zero, goods that have no stock row cannot be taken
        // out.
        if (!held && !outflow.opens_below_zero) throw Refusal{};
        // Unless negative stock is allowed, 8 cannot leave a lot of 5, nor anything a lot that
        // does not exist. Exactly 5 may go.
        if (!settings.gb_allow_nill && (!held || held->qty < goods.qty)) {
            const Cursor cursor =
                outflow.points_at_line ? Cursor{&lines_, line.position(), col::qty} : Cursor{};
            throw Refusal(outflow.too_little, cursor);
        }
        // A lot without a row has no average price, so the line's price stands in even under
        // of_stock.
        const Decimal cost = held && outflow.cost == Outflow::Cost::of_stock ? held->price : goods.price;
        if (!outflow.cost_column.empty()) line.set(outflow.cost_column, cost);
        if (!held) {
            open(line, {-goods.qty, cost}, *outflow.opens_below_zero);
        } else if (outflow.cost == Outflow::Cost::of_stock) {
            // Leaving at the average does not change it: 40 at 10.50 less 10 is 30 at 10.50.
            put(lot, {held->qty - goods.qty, cost});
        } else {
            // Leaving at another cost shifts the average of what remains, so it is computed anew.
            put(lot, averaged(*held, {-goods.qty, cost}, settings.gi_price_num));
        }
    }
    rows_.write(sqlca_);
}

std::optional<Holding> Stock::find(const Lot& lot) const {
    const auto found = lots_.find(lot);
    if (found == lots_.end()) return std::nullopt;
    return holding_of(found->second);
}

void Stock::put(const Lot& lot, const Holding& holding) {
    // at throws if the lot is not indexed, so callers find or open it first.
    const Row row = lots_.at(lot);
    row.set(col::qty, holding.qty);
    row.set(col::price, holding.price);
}

/// A common batch tells neither a production number nor an expiry.
void Stock::open(Row line, const Holding& holding, std::string_view remark) {
    const Lot lot = lot_of(line);
    const Row row = rows_.append();
    row.set(col::depot_id, depot_id_);
    row.set(col::batchno, lot.batchno);
    row.set(col::product_id, lot.product_id);
    row.set(col::remark, remark);
    if (!is_moving_average(line)) {
        // Read on first need, for the batch-costed lines together, so that later lines cause no
        // further query.
        if (!products_)
            products_.emplace(
                sqlca_, product_ids(lines_.rows() | std::views::filter(std::not_fn(is_moving_average))));
        const auto made = line.time(col::product_date);
        const auto shelf_life = products_->of(line).valid_day;
        row.set(col::product_no, line.value(col::product_no));
        // Made on 1 March with a shelf life of 30 days, the batch expires on 31 March. If either
        // is missing, the expiry stays empty.
        row.set(col::validday_date,
                made && shelf_life ? Value{made->date().plus_days(shelf_life->to_integer())} : Value{});
    }
    // Must come before put, which looks the row up in the index.
    lots_.emplace(lot, row);
    put(lot, holding);
}

}  // namespace buydesk
