#include "framework/master_data.h"

#include <unordered_set>

namespace buydesk {
namespace {

bool is_suspended(std::optional<std::string_view> useflag) { return useflag == "n"; }

}  // namespace

void Product::describe(Row line) const {
    line.set(col::name, name);
    line.set(col::model, model);
    line.set(col::specs, specs);
    line.set(col::productarea, productarea);
    line.set(col::unit, unit);
}

std::optional<Vendor> read_vendor(Transaction& sqlca, std::string_view vendor_id) {
    const auto row = sqlca.select_one(
        "SELECT name, sname, duty_person, useflag FROM Tvendor WHERE vendor_id = ?", {vendor_id});
    if (!row) return std::nullopt;
    return Vendor{row->text(0), row->text(1), row->text(2), is_suspended(row->field(3))};
}

Products::Products(Transaction& sqlca, std::span<const std::string> ids) {
    std::unordered_set<std::string_view> asked;
    std::vector<Arguments> runs;
    for (const std::string& id : ids) {
        if (asked.insert(id).second) runs.push_back({id});
    }
    const auto keep = [&](std::size_t run, const Record& row) {
        const std::string id = runs[run].front().text();
        products_.emplace(id, Product{id, row.text_value(0), row.text_value(1), row.text_value(2),
                                      row.text_value(3), row.text_value(4), row.text_value(5), row.number(6),
                                      row.number(7), is_suspended(row.field(8))});
    };
    sqlca.select(
        {"SELECT name, model, specs, productarea, unit, aboutprice, bprice, valid_day, useflag"
         " FROM Tproduct WHERE product_id = ?",
         runs, keep});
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
