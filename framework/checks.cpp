#include "framework/checks.h"

#include "framework/line_key.h"

namespace buydesk {

void require_field(Document& document, std::string_view column, std::string_view refusal) {
    if (document.header().text(column).empty()) throw Refusal(refusal, {&document.dw_master, 0, column});
}

void check_vendor(Document& document) {
    require_field(document, col::vendor_id, "供应商不能为空!");
    const Cursor cursor{&document.dw_master, 0, col::vendor_id};
    const auto vendor = read_vendor(document.sqlca(), document.vendor_id());
    if (!vendor) throw Refusal("供应商不存在!", cursor);
    if (vendor->suspended) throw Refusal("供应商已暂停往来！", cursor);
}

LineCheck::LineCheck(Document& document) : lines_(document.dw_product) {
    if (lines_.row_count() == 0) throw Refusal("产品明细不能为空!");
    std::vector<Arguments> products;
    for (const Row line : lines_.rows()) products.push_back({line.value(col::product_id)});
    suspended_.resize(products.size());
    costing_.resize(products.size());
    document.sqlca().select({"SELECT useflag, aboutprice FROM Tproduct WHERE product_id = ?", products,
                             [this](std::size_t line, const Record& row) {
                                 suspended_[line] = row.field(0) == "n";
                                 costing_[line] = row.text(1);
                             }});
}

void LineCheck::product(Row line) const {
    const auto& suspended = suspended_[static_cast<std::size_t>(line.position() - 1)];
    require(!line.text(col::product_id).empty(), line, col::product_id, "产品代码不能为空!");
    require(suspended.has_value(), line, col::product_id, "产品不存在!");
    require(!*suspended, line, col::product_id, "产品已暂停使用！");
}

void LineCheck::costing(Row line) const {
    const std::string kind = line.text(col::aboutprice);
    require(kind.empty() || kind == costing_[static_cast<std::size_t>(line.position() - 1)], line,
            col::product_id, "产品的计价方式已改变，请删除本行后重新输入！");
}

void LineCheck::require(bool holds, Row line, std::string_view column, std::string_view refusal) const {
    if (!holds) throw Refusal(refusal, {&lines_, line.position(), column});
}

int LineCheck::earlier_like(Row line, std::initializer_list<std::string_view> columns) {
    const auto [first, is_first] = first_lines_.emplace(key_of(line, columns), line.position());
    return is_first ? 0 : first->second;
}

void LineCheck::refuse_repeat(int earlier, Row line, std::string_view between) const {
    throw Refusal(
        concat("第", std::to_string(earlier), between, std::to_string(line.position()), "行数据重复！"),
        {&lines_, line.position(), col::product_id});
}

}  // namespace buydesk
