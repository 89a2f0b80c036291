#pragma once

#include <map>
#include <span>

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

/// What a new stock row tells about its goods. A common batch has neither number nor expiry.
struct BatchLabel {
    Value product_no;
    Value validday_date;
};

/// The labels for the stock rows of some lines.
class BatchLabels {
public:
    BatchLabels(Transaction& sqlca, std::span<const Row> lines);
    BatchLabel of(Row line) const;

private:
    Products products_;
};

/// Some stock rows of one depot, locked from their read to the end of the unit of work.
class Stock {
public:
    /// Reads the lots of `lines`.
    Stock(Transaction& sqlca, std::string depot_id, std::span<const Row> lines);

    std::optional<Holding> find(const Lot& lot) const;
    /// Changes a row that `find` finds.
    void put(const Lot& lot, const Holding& holding);
    void open(const Lot& lot, const Holding& holding, const BatchLabel& label, std::string_view remark);
    void write() const { rows_.write(sqlca_); }

private:
    Transaction& sqlca_;
    std::string depot_id_;
    RowSet rows_;
    std::map<Lot, Row> lots_;
};

}  // namespace buydesk
