#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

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
    void describe(Line&& line) const& {
        for (const auto& [column, field] : description()) line.set(column, this->*field);
    }
    /// As above, moving them out of a product that is going away.
    template <typename Line>
    void describe(Line&& line) && {
        for (const auto& [column, field] : description()) line.set(column, std::move(this->*field));
    }

private:
    static constexpr std::array<std::pair<std::string_view, Value Product::*>, 5> description() {
        return std::array{std::pair{col::name, &Product::name}, std::pair{col::model, &Product::model},
                          std::pair{col::specs, &Product::specs},
                          std::pair{col::productarea, &Product::productarea},
                          std::pair{col::unit, &Product::unit}};
    }
};

/// What `Products` reads of a product, each column taken from `alias`.`name`.
std::vector<Column> product_columns(std::string_view alias);
/// The product in the fields that `product_columns` reads, taken from `fields` one after another; one
/// without an id is not on file. Unreadable figures fail here.
Product product_read(Record::Reader& fields);

/// The read of one product, to be sent with others: `found` gets the product, and stays empty when it is not
/// on file. `key` holds the product's id, and both must outlive the read.
Request product_request(const Arguments& key, std::optional<Product>& found);

/// The read of a vendor, to be sent with others, as `product_request`.
Request vendor_request(const Arguments& key, std::optional<Vendor>& found);
std::optional<Vendor> read_vendor(Transaction& sqlca, std::string_view vendor_id);

/// The products of some lines, read in one round trip.
class Products {
public:
    Products(Transaction& sqlca, std::span<const std::string> ids);
    /// Products without an id are passed over, and a product found twice is kept once.
    explicit Products(std::vector<Product> found);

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
