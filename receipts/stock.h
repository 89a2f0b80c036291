#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/host.h"
#include "framework/master_data.h"

namespace buydesk {

/// The one batch in which a depot keeps a product that is costed by moving average.
inline constexpr std::string_view common_batch = "000000000000";

/// A quantity at a unit cost.
struct Holding {
    Decimal qty;
    Decimal price;

    Decimal value() const { return qty * price; }
};

/// The stock after `arrival` is averaged in; a negative arrival takes one back. An emptied row has no cost.
Holding averaged(const Holding& stock, const Holding& arrival, int price_decimals);

/// A line's quantity at the price in `price_column`.
Holding holding_of(Row line, std::string_view price_column = col::price);

bool is_moving_average(Row line);

/// Where the goods of a line lie in its depot.
struct Lot {
    std::string product_id;
    std::string batchno;

    friend auto operator<=>(const Lot&, const Lot&) = default;
};

/// The common batch for a moving-average line, whatever its `batchno` says; else the line's own batch.
Lot lot_of(Row line);

/// How goods come into a depot: a receipt that is posted, or a return that is taken back.
struct Inflow {
    /// The line's column that holds the unit cost of its goods.
    std::string_view price_column;
    /// Of a stock row that the goods open.
    std::string remark;
    /// Whether the goods of an individually costed line open a batch of their own, so that a batch number in
    /// use already stops the posting, without a word of its own.
    bool opens_batches;
};

/// How goods leave a depot: a return that is posted, or a receipt that is taken back.
struct Outflow {
    /// At the stock's own cost, which stays as it is; or at the line's price, which is averaged out of the
    /// goods that stay.
    enum class Cost { of_stock, of_line };
    Cost cost;
    /// What stops goods where stock may not go below zero and there is too little, and whether the
    /// cursor goes to the line's quantity.
    std::string_view too_little;
    bool points_at_line;
    /// The line's column that keeps the cost at which its goods left; empty for none.
    std::string_view cost_column = {};
    /// The remark of a stock row that goods without one open below zero. Without it such goods stop the
    /// posting without a word of their own: a receipt takes its goods back only out of the rows they went
    /// into.
    std::optional<std::string> opens_below_zero = {};
};

/// The stock rows that the lines of a document move in one depot, locked from their read to the end of
/// the unit of work. Each operation writes what it has changed.
class Stock {
public:
    Stock(Transaction& sqlca, std::string depot_id, Grid& lines);
    /// Reads the rows with `alongside`, reads that need none of their answers, as `Host::settings_with` does:
    /// one round trip on a server. `settings` gets the settings.
    Stock(Transaction& sqlca, Host& host, std::string depot_id, Grid& lines,
          std::span<const Request> alongside, Settings& settings);

    std::optional<Holding> find(const Lot& lot) const;
    void take_in(const Inflow& inflow, const Settings& settings);
    void take_out(const Outflow& outflow, const Settings& settings);

private:
    /// Changes a row that `find` finds.
    void put(const Lot& lot, const Holding& holding);
    void open(Row line, const Holding& holding, std::string_view remark);

    void index_rows();

    Transaction& sqlca_;
    std::string depot_id_;
    Grid& lines_;
    RowSet rows_;
    std::map<Lot, Row> lots_;
    /// The products of the lines, read when a row is first opened.
    std::optional<Products> products_;
};

}  // namespace buydesk
