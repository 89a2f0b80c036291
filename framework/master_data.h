#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "framework/names.h"
#include "runtime/row_set.h"

namespace buydesk {

struct Vendor {
    std::string name;
    std::string short_name;
    std::string duty_person;
    bool suspended = false;
};

struct Product {
    std::string id;
    Value name, model, specs, productarea, unit;
    Value aboutprice;
    /// The standard purchase price.
    std::optional<Decimal> bprice;
    /// The shelf life in days.
    std::optional<Decimal> valid_day;
    bool suspended = false;

    /// Copies the name, model, specification, origin and unit into a line, a `Row` or its `Cells`.
    template <typename Line>
    void describe(Line&& line) const {
        line.set(col::name, name);
        line.set(col::model, model);
        line.set(col::specs, specs);
        line.set(col::productarea, productarea);
        line.set(col::unit, unit);
    }
};

/// What `Products` reads of a product, each column taken from `alias`.`name`.
std::vector<Column> product_columns(std::string_view alias);
/// The product in a row that holds the columns of `product_columns`; one without an id is not on file.
Product product_in(const RowSet& rows, int position);

std::optional<Vendor> read_vendor(Transaction& sqlca, std::string_view vendor_id);

/// The products of some lines, read in one round trip.
class Products {
public:
    Products(Transaction& sqlca, std::span<const std::string> ids);
    /// The products in rows that hold the columns of `product_columns`; rows without a product are passed
    /// over.
    explicit Products(const RowSet& found);

    /// Null for a product that is not on file.
    const Product* find(const std::string& id) const;
    /// A product that is not on file has nothing but empty fields.
    const Product& of(Row line) const;

private:
    std::unordered_map<std::string, Product> products_;
    Product missing_;
};

/// The `product_id` of each of `lines`.
template <typename Rows>
std::vector<std::string> product_ids(Rows&& lines) {
    std::vector<std::string> ids;
    for (const Row line : lines) ids.push_back(line.text(col::product_id));
    return ids;
}

}  // namespace buydesk
