/*
 * Reads vendors and products from the database and turns their records into plain structs. Single
 * lookups are offered as requests that a caller can send along with others, while Products gathers
 * many products in batches and then answers from memory. One list of product columns feeds both
 * the queries and product_read, so the order of that list ties the two together.
 */
#include "framework/master_data.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "runtime/text.h"

namespace buydesk {
namespace {

// A missing flag, or one other than a lower-case "n", counts as not suspended.
bool is_suspended(std::optional<std::string_view> useflag) { return useflag == "n"; }

// A vendor's fields are read by their column names, so that a query's order and a struct's order cannot
// drift apart.

DataObject vendor_fields() {
    return {.name = "vendor",
            .columns = {{.name = col::name},
                        {.name = col::sname},
                        {.name = col::duty_person},
                        {.name = col::useflag}},
            .from = "Tvendor",
            .where = "vendor_id = ?"};
}

// A product's are taken by their place, as they come from the database: every line of a take-over
// has one. The columns are made from this one list.
namespace field {
// These values index both product_names and the array in product_read. A new field goes before
// count, with its column name at the same place in product_names; otherwise values land in the
// wrong member.
enum : std::uint8_t {
    id,
    name,
    model,
    specs,
    productarea,
    unit,
    aboutprice,
    bprice,
    valid_day,
    useflag,
    count
};
}

constexpr std::array<std::string_view, field::count> product_names{
    col::product_id, col::name,       col::model,  col::specs,     col::productarea,
    col::unit,       col::aboutprice, col::bprice, col::valid_day, col::useflag};

DataObject product_fields() {
    DataObject fields{.name = "product", .columns = {}, .from = "Tproduct", .where = "product_id = ?"};
    for (const std::string_view name : product_names) fields.columns.push_back({.name = name});
    fields.columns[field::bprice].type = ColumnType::price;
    fields.columns[field::valid_day].type = ColumnType::integer;
    return fields;
}

/// Many products are read a hundred at a time, which costs far less than a statement for each.
constexpr std::size_t products_at_once = 100;

const std::string& one_product() {
    static const std::string sql = product_fields().select({}, {}).sql;
    return sql;
}

DataObject many_products() {
    DataObject fields = product_fields();
    fields.where = concat("product_id IN (", marks(products_at_once), ")");
    return fields;
}

}  // namespace

// Gives the product columns for use in a larger query, in the order product_read expects. With the
// alias "p", the column name gets the source "p.name".
std::vector<Column> product_columns(std::string_view alias) {
    std::vector<Column> columns = product_fields().columns;
    for (Column& column : columns) column.source = concat(alias, ".", column.name);
    return columns;
}

// The request refers to key and found without copying them, so both must outlive it. When no
// record arrives, or its id is empty, found stays as the caller left it.
Request product_request(const Arguments& key, std::optional<Product>& found) {
    return {one_product(), {&key, 1}, [&found](std::size_t, const Record& record) {
                Record::Reader fields{record};
                Product product = product_read(fields);
                if (!product.id.empty()) found = std::move(product);
            }};
}

Request vendor_request(const Arguments& key, std::optional<Vendor>& found) {
    // The description and its SQL are built on the first call and shared by later ones. The SQL is
    // made from the same description that reads the record back, so the two agree on the columns.
    static const auto fields = std::make_shared<const DataObject>(vendor_fields());
    static const std::string sql = fields->select({}, {}).sql;
    return {sql, {&key, 1}, [&found](std::size_t, const Record& record) {
                RowSet read{fields};
                read.append_stored(record);
                const Row vendor = read.row(1);
                found = Vendor{.name = vendor.text(col::name),
                               .short_name = vendor.text(col::sname),
                               .duty_person = vendor.text(col::duty_person),
                               .suspended = is_suspended(vendor.value(col::useflag).held_text())};
            }};
}

std::optional<Vendor> read_vendor(Transaction& sqlca, std::string_view vendor_id) {
    const Arguments key{vendor_id};
    std::optional<Vendor> found;
    sqlca.select(vendor_request(key, found));
    return found;
}

Products::Products(Transaction& sqlca, std::span<const std::string> ids) {
    std::unordered_set<std::string_view> asked;
    std::vector<std::string_view> wanted;
    // Repeated ids are asked for once, in the order of their first appearance. The views point
    // into ids, which stays alive throughout the constructor.
    for (const std::string& id : ids) {
        if (asked.insert(id).second) wanted.push_back(id);
    }
    if (wanted.empty()) return;
    // A single product uses the short statement. From two upwards the statement with a hundred
    // marks is used, so its text stays the same whatever the number of products.
    const std::size_t at_once = wanted.size() == 1 ? 1 : products_at_once;
    std::vector<Arguments> runs;
    // With 250 different ids this makes three runs, starting at 0, 100 and 200. The last holds the
    // ids at 200 to 249 and then repeats the one at 249 fifty times; a repeated value in an IN
    // list does not repeat the row.
    for (std::size_t first = 0; first < wanted.size(); first += at_once) {
        Arguments& run = runs.emplace_back();
        // The last run repeats its last product to fill its marks.
        for (std::size_t each = first; each < first + at_once; ++each)
            run.emplace_back(wanted[std::min(each, wanted.size() - 1)]);
    }
    static const std::string many = many_products().select({}, {}).sql;
    std::vector<Product> found;
    sqlca.select({at_once == 1 ? one_product() : many, runs, [&found](std::size_t, const Record& record) {
                      Record::Reader fields{record};
                      found.push_back(product_read(fields));
                  }});
    *this = Products{std::move(found)};
}

Product product_read(Record::Reader& fields) {
    std::array<std::optional<std::string_view>, field::count> read;
    // Takes exactly field::count fields from the reader's present place, so a longer record can be
    // read on from there. A null id becomes empty text, which callers treat as no product.
    for (auto& each : read) each = fields.next();
    return {.id = std::string{read[field::id].value_or("")},
            .name = read[field::name],
            .model = read[field::model],
            .specs = read[field::specs],
            .productarea = read[field::productarea],
            .unit = read[field::unit],
            .aboutprice = read[field::aboutprice],
            .bprice = Record::number_in(read[field::bprice]),
            .valid_day = Record::number_in(read[field::valid_day]),
            .suspended = is_suspended(read[field::useflag])};
}

Products::Products(std::vector<Product> found) {
    products_.reserve(found.size());
    for (Product& product : found) {
        // Records without an id are passed over, and of several with the same id the first is
        // kept.
        if (product.id.empty() || products_.contains(product.id)) continue;
        // The key is copied first because the product, id included, is moved into the map in the
        // next statement.
        std::string id = product.id;
        products_.emplace(std::move(id), std::move(product));
    }
}

// The pointer leads into the map, so it must not be used after this object is gone or has been
// assigned anew.
const Product* Products::find(const std::string& id) const {
    const auto found = products_.find(id);
    return found == products_.end() ? nullptr : &found->second;
}

const Product& Products::of(Row line) const {
    const Product* product = find(line.text(col::product_id));
    // An unknown or empty code yields the shared missing_ entry, so callers get a valid reference;
    // find is the way to tell that a product was not found.
    return product ? *product : missing_;
}

}  // namespace buydesk
