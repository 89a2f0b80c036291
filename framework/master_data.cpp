#include "framework/master_data.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/text.h"

namespace buydesk {
namespace {

bool is_suspended(const Value& useflag) { return useflag.held_text() == "n"; }

// Fields are read by their column names, so that a query's order and a struct's order cannot drift apart.

DataObject vendor_fields() {
    return {.name = "vendor",
            .columns = {{.name = col::name},
                        {.name = col::sname},
                        {.name = col::duty_person},
                        {.name = col::useflag}},
            .from = "Tvendor",
            .where = "vendor_id = ?"};
}

DataObject product_fields() {
    using enum ColumnType;
    return {.name = "product",
            .columns = {{.name = col::product_id},
                        {.name = col::name},
                        {.name = col::model},
                        {.name = col::specs},
                        {.name = col::productarea},
                        {.name = col::unit},
                        {.name = col::aboutprice},
                        {.name = col::bprice, .type = price},
                        {.name = col::valid_day, .type = integer},
                        {.name = col::useflag}},
            .from = "Tproduct",
            .where = "product_id = ?"};
}

/// Many products are read a hundred at a time, which costs far less than a statement for each.
constexpr std::size_t products_at_once = 100;

std::shared_ptr<const DataObject> many_products() {
    DataObject fields = product_fields();
    fields.where = concat("product_id IN (", marks(products_at_once), ")");
    return std::make_shared<const DataObject>(std::move(fields));
}

}  // namespace

std::vector<Column> product_columns(std::string_view alias) {
    std::vector<Column> columns = product_fields().columns;
    for (Column& column : columns) column.source = concat(alias, ".", column.name);
    return columns;
}

std::optional<Vendor> read_vendor(Transaction& sqlca, std::string_view vendor_id) {
    const Arguments key{vendor_id};
    static const auto fields = std::make_shared<const DataObject>(vendor_fields());
    RowSet found = RowSet::read_each(sqlca, fields, {&key, 1});
    if (found.size() == 0) return std::nullopt;
    const Row vendor = found.row(1);
    return Vendor{.name = vendor.text(col::name),
                  .short_name = vendor.text(col::sname),
                  .duty_person = vendor.text(col::duty_person),
                  .suspended = is_suspended(vendor.value(col::useflag))};
}

Products::Products(Transaction& sqlca, std::span<const std::string> ids) {
    std::unordered_set<std::string_view> asked;
    std::vector<std::string_view> wanted;
    for (const std::string& id : ids) {
        if (asked.insert(id).second) wanted.push_back(id);
    }
    if (wanted.empty()) return;
    const std::size_t at_once = wanted.size() == 1 ? 1 : products_at_once;
    std::vector<Arguments> runs;
    for (std::size_t first = 0; first < wanted.size(); first += at_once) {
        Arguments& run = runs.emplace_back();
        // The last run repeats its last product to fill its marks.
        for (std::size_t each = first; each < first + at_once; ++each)
            run.emplace_back(wanted[std::min(each, wanted.size() - 1)]);
    }
    static const auto one = std::make_shared<const DataObject>(product_fields());
    static const auto many = many_products();
    RowSet found = RowSet::read_each(sqlca, at_once == 1 ? one : many, runs);
    *this = Products{found};
}

Product product_in(const RowSet& rows, int position) {
    const DataObject& object = rows.object();
    std::vector<Value> fields = rows.values(position);
    const auto take = [&](std::string_view column) { return std::move(fields[object.index_of(column)]); };
    std::string id = take(col::product_id).text();
    return {.id = std::move(id),
            .name = take(col::name),
            .model = take(col::model),
            .specs = take(col::specs),
            .productarea = take(col::productarea),
            .unit = take(col::unit),
            .aboutprice = take(col::aboutprice),
            .bprice = take(col::bprice).number(),
            .valid_day = take(col::valid_day).number(),
            .suspended = is_suspended(take(col::useflag))};
}

Products::Products(const RowSet& found) {
    products_.reserve(static_cast<std::size_t>(found.size()));
    for (int row = 1; row <= found.size(); ++row) {
        Product product = product_in(found, row);
        if (product.id.empty() || products_.contains(product.id)) continue;
        std::string id = product.id;
        products_.emplace(std::move(id), std::move(product));
    }
}

const Product* Products::find(const std::string& id) const {
    const auto found = products_.find(id);
    return found == products_.end() ? nullptr : &found->second;
}

const Product& Products::of(Row line) const {
    const Product* product = find(line.text(col::product_id));
    return product ? *product : missing_;
}

}  // namespace buydesk
